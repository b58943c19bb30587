/*
 * Writes the layouts of the balance sheet, the income statement and the direct cash flow as rows
 * of FStmt, FStmtLin, FStmtLAc and FStmtLTo. A builder of TCustomFS first calls NewStatement,
 * which sets the statement ID and restarts the line counter FSeq. InsertLine then stores a line
 * under the current FSeq, and AddTotal links the detail lines of a span of sequence numbers to the
 * total it has just written, so the order of calls decides what a total covers. The EnsureDefault
 * functions run a builder in a transaction of their own, holding the company row, when no matching
 * default layout exists.
 */
#include "reports/financial/CustomFSUnit.h"
#include "core/ProjectResourceString.h"
#include "reports/financial/FinancialReportText.h"
#include "rtl/SysUtils.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtWidgets/QProgressBar>

#include <chrono>
#include <thread>

// The words of the layouts. The English wording is the default; the language tables may put
// a translation in place, and the tests always compare texts of one language.
namespace CustomFSText {
// A text added to this list must also join CustomFSUnitTexts below, or the message tables do not
// reach it. Some of these words do more than label a line: TotalTypeOf recognises the main totals
// by comparing a line's text with them.
constinit TResString STR_FS_ASSETS{"STR_FS_ASSETS", "ASSETS"};
constinit TResString STR_FS_LIABILITIES{"STR_FS_LIABILITIES", "LIABILITIES"};
constinit TResString STR_FS_AND{"STR_FS_AND", "and"};
constinit TResString STR_FS_EQUITIES{"STR_FS_EQUITIES", "EQUITIES"};
constinit TResString STR_FS_TOTAL{"STR_FS_TOTAL", "Total"};
constinit TResString STR_FS_CURRENTASSETS{"STR_FS_CURRENTASSETS", "CURRENT ASSETS"};
constinit TResString STR_FS_CASHBANK{"STR_FS_CASHBANK", "Cash and Bank"};
constinit TResString STR_FS_ACCOUNTRECEIVABLE{"STR_FS_ACCOUNTRECEIVABLE", "Account Receivable"};
constinit TResString STR_FS_INVENTORY{"STR_FS_INVENTORY", "Inventory"};
constinit TResString STR_FS_OTHERCURRENTASSETS{"STR_FS_OTHERCURRENTASSETS", "Other Current Assets"};
constinit TResString STR_FS_FIXEDASSETS{"STR_FS_FIXEDASSETS", "FIXED ASSETS"};
constinit TResString STR_FS_HISTORICALVALUE{"STR_FS_HISTORICALVALUE", "Historical Value"};
constinit TResString STR_FS_ACCUMDEPRECIATION{"STR_FS_ACCUMDEPRECIATION", "Accumulated Depreciation"};
constinit TResString STR_FS_CURRENTLIABILITIES{"STR_FS_CURRENTLIABILITIES", "Current Liabilities"};
constinit TResString STR_FS_ACCOUNTPAYABLES{"STR_FS_ACCOUNTPAYABLES", "Account Payables"};
constinit TResString STR_FS_OTHERCURRENTLIABILITIES{"STR_FS_OTHERCURRENTLIABILITIES", "Other Current Liabilities"};
constinit TResString STR_FS_LONGTERMLIABILITIES{"STR_FS_LONGTERMLIABILITIES", "Long Term Liabilities"};
constinit TResString STR_FS_CURRENTEARNING{"STR_FS_CURRENTEARNING", "Current Earning of The Year"};
constinit TResString STR_FS_OPERATINGREVENUE{"STR_FS_OPERATINGREVENUE", "OPERATING REVENUE"};
constinit TResString STR_FS_COGS{"STR_FS_COGS", "Cost of Goods Sold"};
constinit TResString STR_FS_GROSSPROFIT{"STR_FS_GROSSPROFIT", "Gross Profit"};
constinit TResString STR_FS_OPERATINGEXPENSES{"STR_FS_OPERATINGEXPENSES", "Operating Expenses"};
constinit TResString STR_FS_INCOMEFROMOPERATION{"STR_FS_INCOMEFROMOPERATION", "Income From Operation"};
constinit TResString STR_FS_OTHERINCOMEEXPENSES{"STR_FS_OTHERINCOMEEXPENSES", "Other Income and Expenses"};
constinit TResString STR_FS_OTHERINCOME{"STR_FS_OTHERINCOME", "Other Income"};
constinit TResString STR_FS_OTHEREXPENSES{"STR_FS_OTHEREXPENSES", "Other Expenses"};
constinit TResString STR_FS_NETPROFITLOSS{"STR_FS_NETPROFITLOSS", "Net Profit/Loss"};
constinit TResString STR_FS_BEFORETAX{"STR_FS_BEFORETAX", "Before Tax"};
constinit TResString STR_FS_AFTERTAX{"STR_FS_AFTERTAX", "After Tax"};
constinit TResString STR_FS_CASHFLOWDIRECT{"STR_FS_CASHFLOWDIRECT", "Statment Cash Flows Direct"};
constinit TResString STR_FS_CF_OPERATING{"STR_FS_CF_OPERATING", "Cash Flows from Operating Activities"};
constinit TResString STR_FS_CF_CASHFROMSALES{"STR_FS_CF_CASHFROMSALES", "Cash from Sales"};
constinit TResString STR_FS_CF_CASHTOCOGS{"STR_FS_CF_CASHTOCOGS", "Cash to COGS"};
constinit TResString STR_FS_CF_OPERATINGPROFIT{"STR_FS_CF_OPERATINGPROFIT",
                                              "Operating Profit(Loss) before changes in operating assets and liabilities"};
constinit TResString STR_FS_CF_OPASSETS{"STR_FS_CF_OPASSETS", "Decrease (increase) in operating assets"};
constinit TResString STR_FS_CF_OPLIABILITIES{"STR_FS_CF_OPLIABILITIES", "Increase (decrease) in operating liabilities"};
constinit TResString STR_FS_CF_NETOPERATING{"STR_FS_CF_NETOPERATING", "Net Cash (used in) / Provided by operating activities"};
constinit TResString STR_FS_CF_INVESTING{"STR_FS_CF_INVESTING", "Cash Flows from Investing Activities"};
constinit TResString STR_FS_CF_NETINVESTING{"STR_FS_CF_NETINVESTING", "Net cash provided by / (used in) investing activities"};
constinit TResString STR_FS_CF_FINANCING{"STR_FS_CF_FINANCING", "Cash Flows from financing Activities"};
constinit TResString STR_FS_CF_NETFINANCING{"STR_FS_CF_NETFINANCING", "Net Cash provided by / (used in) financing activities"};
constinit TResString STR_FS_CF_NETPERIOD{"STR_FS_CF_NETPERIOD", "Net Cash provided / (used in) in this period"};
constinit TResString STR_FS_CF_BEGIN{"STR_FS_CF_BEGIN", "Cash & equivalent at the Beginning of Period"};
constinit TResString STR_FS_CF_END{"STR_FS_CF_END", "Cash & equivalent at the End of period"};
// GetColumnFormatName builds the stored ColumnFormat from these three and two shared texts, and
// NeedsDefault searches by that same name, so their wording is part of a lookup key.
constinit TResString STR_FS_COMPAREMONTH{"STR_FS_COMPAREMONTH", "Compare Month"};
constinit TResString STR_FS_COMPAREYEAR{"STR_FS_COMPAREYEAR", "Compare Year"};
constinit TResString STR_FS_COMPAREBUDGET{"STR_FS_COMPAREBUDGET", "Compare Budget"};

// The message tables translate these texts.
const TResStringGroup CustomFSUnitTexts{&STR_FS_ASSETS, &STR_FS_LIABILITIES, &STR_FS_AND, &STR_FS_EQUITIES,
    &STR_FS_TOTAL, &STR_FS_CURRENTASSETS, &STR_FS_CASHBANK, &STR_FS_ACCOUNTRECEIVABLE, &STR_FS_INVENTORY,
    &STR_FS_OTHERCURRENTASSETS, &STR_FS_FIXEDASSETS, &STR_FS_HISTORICALVALUE, &STR_FS_ACCUMDEPRECIATION,
    &STR_FS_CURRENTLIABILITIES, &STR_FS_ACCOUNTPAYABLES, &STR_FS_OTHERCURRENTLIABILITIES,
    &STR_FS_LONGTERMLIABILITIES, &STR_FS_CURRENTEARNING, &STR_FS_OPERATINGREVENUE, &STR_FS_COGS,
    &STR_FS_GROSSPROFIT, &STR_FS_OPERATINGEXPENSES, &STR_FS_INCOMEFROMOPERATION, &STR_FS_OTHERINCOMEEXPENSES,
    &STR_FS_OTHERINCOME, &STR_FS_OTHEREXPENSES, &STR_FS_NETPROFITLOSS, &STR_FS_BEFORETAX, &STR_FS_AFTERTAX,
    &STR_FS_CASHFLOWDIRECT, &STR_FS_CF_OPERATING, &STR_FS_CF_CASHFROMSALES, &STR_FS_CF_CASHTOCOGS,
    &STR_FS_CF_OPERATINGPROFIT, &STR_FS_CF_OPASSETS, &STR_FS_CF_OPLIABILITIES, &STR_FS_CF_NETOPERATING,
    &STR_FS_CF_INVESTING, &STR_FS_CF_NETINVESTING, &STR_FS_CF_FINANCING, &STR_FS_CF_NETFINANCING,
    &STR_FS_CF_NETPERIOD, &STR_FS_CF_BEGIN, &STR_FS_CF_END, &STR_FS_COMPAREMONTH, &STR_FS_COMPAREYEAR,
    &STR_FS_COMPAREBUDGET};
} // namespace CustomFSText

using namespace CustomFSText;
namespace CustomFSDetail {}
using namespace CustomFSDetail;

namespace CustomFSDetail {

// The values of FStmtLin.LineType. The query in AddTotalSources spells 'Detail' and 'ListDetail'
// out in its SQL, so a change here has to be made there as well.
const QString kHeading = QStringLiteral("Heading");
const QString kDetail = QStringLiteral("Detail");
const QString kListDetail = QStringLiteral("ListDetail");
const QString kTotal = QStringLiteral("Total");

// Builders title their totals through this function and TotalTypeOf compares against its result; a
// total worded in another way would be stored without its TotalType.
QString TotalOf(const QString& text)
{
    return STR_FS_TOTAL.Text() + QLatin1Char(' ') + text;
}

// With the default wording this gives "LIABILITIES and EQUITIES"; TotalOf then makes "Total
// LIABILITIES and EQUITIES", the one text that yields type 4.
QString CombinedHeading()
{
    return STR_FS_LIABILITIES.Text() + QLatin1Char(' ') + STR_FS_AND.Text() + QLatin1Char(' ') + STR_FS_EQUITIES.Text();
}

// 1 assets and operating revenue, 2 liabilities, 3 equities, 4 both together; 0 for none.
int TotalTypeOf(const QString& text)
{
    // The tests run from top to bottom and the first match wins, which matters if a translation
    // gives two of these words the same text. Both the bare heading and its total match for
    // assets, liabilities and equities, while operating revenue matches by its total alone.
    if (text == STR_FS_ASSETS.Text() || text == TotalOf(STR_FS_ASSETS) || text == TotalOf(STR_FS_OPERATINGREVENUE))
        return 1;
    if (text == STR_FS_LIABILITIES.Text() || text == TotalOf(STR_FS_LIABILITIES))
        return 2;
    if (text == STR_FS_EQUITIES.Text() || text == TotalOf(STR_FS_EQUITIES))
        return 3;
    if (text == TotalOf(CombinedHeading()))
        return 4;
    return 0;
}

// The new statement runs in the model's transaction and therefore sees lines inserted there but
// not yet committed. The database and transaction are copied at the time of the call, so the model
// must have both set before.
std::unique_ptr<TIBSQL> SiblingStatement(const TIBSQL& model)
{
    auto q = std::make_unique<TIBSQL>();
    q->SetDatabase(model.Database());
    q->SetTransaction(model.Transaction());
    return q;
}

// Whether an account (its columns behind the prefix) sits below a parent. An account stored
// without a SubAccount flag (imported, or written by another program) is read as the
// statement procedures read the chart: below the parent it names, else a top-level account.
QString SubAccount(const QString& prefix)
{
    // Every %1 is replaced by the prefix: "c." gives c.SubAccount and c.ParentAccount, an empty
    // prefix the bare column names. For flags of 0, 1 or null this condition and TopLevelAccount
    // exclude each other, so an account is read either as a root or as a child.
    return QStringLiteral("(%1SubAccount = 1 or (%1SubAccount is null and coalesce(%1ParentAccount, '') <> ''))").arg(prefix);
}

QString TopLevelAccount(const QString& prefix)
{
    return QStringLiteral("(%1SubAccount = 0 or (%1SubAccount is null and coalesce(%1ParentAccount, '') = ''))").arg(prefix);
}

} // namespace CustomFSDetail

// Indexes 1 to 5 name the profit and loss formats and 6 to 10 the balance formats, each with the
// same five schemes in the same order. Index 8 gives the balance word and (8 - 1) % 5 = 2, the
// "Compare Month" scheme; an index outside 1 to 10 gives an empty name.
QString GetColumnFormatName(int formatIndex)
{
    using namespace ProjectResourceString;
    if (formatIndex < 1 || formatIndex > 10)
        return QString();
    const QString kind = formatIndex <= 5 ? STR_FSTMT_PROFITLOSS.Text() : STR_BALANCE.Text();
    const TResString* schemes[] = {&STR_FSTMT_STANDARD, &STR_MULTIPERIOD, &STR_FS_COMPAREMONTH, &STR_FS_COMPAREYEAR,
                                   &STR_FS_COMPAREBUDGET};
    return kind + QStringLiteral(": ") + schemes[(formatIndex - 1) % 5]->Text();
}

// Both arguments must be non-null, and idQuery must already have its database and transaction,
// because the two working statements copy them here. The passed statements stay with the caller:
// EnsureDefaultLayoutOnce keeps them on its stack, and they have to outlive this object.
TCustomFS::TCustomFS(TIBSQL* idQuery, TIBSQL* insertQuery)
    : FIDQuery(idQuery), FInsertQuery(insertQuery), FQuery1(SiblingStatement(*idQuery)), FQuery2(SiblingStatement(*idQuery))
{
}

TCustomFS::~TCustomFS() = default;

// Default layouts store their account-type lines as ListDetail, the others as Detail.
// AddTotalSources accepts both, so the choice does not alter what a total adds up.
QString TCustomFS::GetDetailLineType() const
{
    return FIsDefault != 0 ? kListDetail : kDetail;
}

// The progress bar is optional; without one the builders run the same way.
void TCustomFS::StepProgress()
{
    if (FProgressBar)
        FProgressBar->setValue(FProgressBar->value() + 1);
}

// Takes the first column of the first row as the new ID, or 0 when the query returns no row.
// FIDQuery is closed before and after, so nothing may still be reading from it when a line or
// statement is created.
int TCustomFS::NewID(const QString& sql)
{
    FIDQuery->Close();
    FIDQuery->SetSQLText(sql);
    FIDQuery->ExecQuery();
    const int id = FIDQuery->Eof() ? 0 : FIDQuery->Fields(0).AsInteger();
    FIDQuery->Close();
    return id;
}

// Has to run before any line is inserted, since InsertLine and the total functions read FStmtID.
// The flag from FIsDefault and the title must be set earlier, as they are stored here.
int TCustomFS::NewStatement(const QString& title, int formatIndex)
{
    FStmtID = NewID(QStringLiteral("Select FStmtID from GetFStmtID"));
    // Sequence numbers restart at 1 for each statement, which is why the builders pass 1 as the
    // first sequence of a total that covers everything written so far.
    FSeq = 1;
    FSeqEntered = 1;
    FInsertQuery->Close();
    FInsertQuery->SetSQLText(QStringLiteral("Insert into FStmt (StmtID, StmtTitle, ColumnFormat, FormatIndex, IsDefault) "
                                            "values (:StmtID, :StmtTitle, :ColumnFormat, :FormatIndex, :IsDefault)"));
    FInsertQuery->ParamByName(QStringLiteral("StmtID")).SetAsInteger(FStmtID);
    FInsertQuery->ParamByName(QStringLiteral("StmtTitle")).SetAsString(title);
    FInsertQuery->ParamByName(QStringLiteral("ColumnFormat")).SetAsString(GetColumnFormatName(formatIndex));
    FInsertQuery->ParamByName(QStringLiteral("FormatIndex")).SetAsInteger(formatIndex);
    FInsertQuery->ParamByName(QStringLiteral("IsDefault")).SetAsInteger(FIsDefault);
    FInsertQuery->ExecQuery();
    FInsertQuery->Close();
    return FStmtID;
}

// Stores one line at the current FSeq and returns its ID. The lineNo is the nesting level (0
// outermost), not a position; the position is FSeq. For detail lines accountType has special
// values: -1 stores an account row naming neither account nor type, -2 stores none, so that the
// caller can add its own. Headings and totals get no account row whatever is passed.
int TCustomFS::InsertLine(int lineNo, const QString& account, const QString& lineType, const QString& text, int accountType)
{
    const int lineID = NewID(QStringLiteral("select FStmtLin from GetFStmtLinID"));
    FInsertQuery->Close();
    FInsertQuery->SetSQLText(QStringLiteral(
        "Insert into FStmtLin (StmtLinID,StmtID,Seq, LineNo, LineHeading,LineType, TotalType) values "
        "(:StmtLinID,:StmtID,:Seq,:LineNo,:LineHeading,:LineType,:TotalType)"));
    FInsertQuery->ParamByName(QStringLiteral("StmtLinID")).SetAsInteger(lineID);
    FInsertQuery->ParamByName(QStringLiteral("StmtID")).SetAsInteger(FStmtID);
    FInsertQuery->ParamByName(QStringLiteral("Seq")).SetAsInteger(FSeq);
    FInsertQuery->ParamByName(QStringLiteral("LineNo")).SetAsInteger(lineNo);
    // Only the stored heading is cut to 256 characters; TotalTypeOf below still compares the whole
    // text.
    FInsertQuery->ParamByName(QStringLiteral("LineHeading")).SetAsString(text.left(256));
    FInsertQuery->ParamByName(QStringLiteral("LineType")).SetAsString(lineType);
    // Lines that are none of the main totals or headings keep TotalType null rather than 0.
    const int totalType = TotalTypeOf(text);
    if (totalType > 0)
        FInsertQuery->ParamByName(QStringLiteral("TotalType")).SetAsInteger(totalType);
    else
        FInsertQuery->ParamByName(QStringLiteral("TotalType")).Clear();
    FInsertQuery->ExecQuery();
    FInsertQuery->Close();

    // A given account takes precedence over the type. Without one, a real type is linked only
    // while FAccountDetail is off; with it on, the accounts get lines of their own and this line
    // stays without a row unless the caller adds one, as BuildBalanceSheet does for the other
    // assets.
    if (lineType == kDetail || lineType == kListDetail) {
        if (!account.isEmpty()) {
            InsertLineAccountRange(lineID, 1, account, QString());
        } else if ((!FAccountDetail && accountType >= 0) || accountType == -1) {
            FInsertQuery->SetSQLText(accountType >= 0
                ? QStringLiteral("insert into FStmtLAc (StmtLinID, Seq, AccountType) values (:LinID, 1, :AccountType)")
                : QStringLiteral("insert into FStmtLAc (StmtLinID, Seq) values (:LinID, 1)"));
            FInsertQuery->ParamByName(QStringLiteral("LinID")).SetAsInteger(lineID);
            if (accountType >= 0)
                FInsertQuery->ParamByName(QStringLiteral("AccountType")).SetAsInteger(accountType);
            FInsertQuery->ExecQuery();
            FInsertQuery->Close();
        }
    }
    // From here on the line just written has sequence FSeq - 1, which the arithmetic in AddTotal
    // counts on.
    ++FSeq;
    return lineID;
}

// Links a span of accounts to a line. An empty start adds nothing, and a span of a single account
// is stored with AccountTo null, whether the end is empty or repeats the start.
void TCustomFS::InsertLineAccountRange(int lineID, int seq, const QString& from, const QString& to)
{
    if (from.isEmpty())
        return;
    FInsertQuery->Close();
    FInsertQuery->SetSQLText(QStringLiteral(
        "insert into FStmtLAc (StmtLinID, Seq, AccountFrom,AccountTo) values (:LinID, :Seq, :AccFrom,:AccTo)"));
    FInsertQuery->ParamByName(QStringLiteral("LinID")).SetAsInteger(lineID);
    FInsertQuery->ParamByName(QStringLiteral("Seq")).SetAsInteger(seq);
    FInsertQuery->ParamByName(QStringLiteral("AccFrom")).SetAsString(from);
    if (to.isEmpty() || to == from)
        FInsertQuery->ParamByName(QStringLiteral("AccTo")).Clear();
    else
        FInsertQuery->ParamByName(QStringLiteral("AccTo")).SetAsString(to);
    FInsertQuery->ExecQuery();
    FInsertQuery->Close();
}

// Links the detail lines between the two sequence numbers, both included, to the newest line of
// the statement. Subtotals inside the span are left out by their line type, so an outer total
// takes each detail line once and does not add a subtotal on top of it.
void TCustomFS::AddTotalSources(int firstSeq, int lastSeq)
{
    FQuery1->Close();
    // The total is found as the highest line ID, so it must be the last line inserted, and the ID
    // source has to hand out rising numbers. The aggregate returns one row in any case, so no end
    // test is needed.
    FQuery1->SetSQLText(QStringLiteral("select max(StmtLinID) from FStmtLin Where StmtID = :StmtID"));
    FQuery1->ParamByName(QStringLiteral("StmtID")).SetAsInteger(FStmtID);
    FQuery1->ExecQuery();
    const int totalLine = FQuery1->Fields(0).AsInteger();
    FQuery1->Close();
    FQuery1->SetSQLText(QStringLiteral(
        "select StmtLinID from FStmtLin where StmtID = :StmtID and Seq between :First and :Last and "
        "LineType in ('Detail', 'ListDetail') order by Seq"));
    FQuery1->ParamByName(QStringLiteral("StmtID")).SetAsInteger(FStmtID);
    FQuery1->ParamByName(QStringLiteral("First")).SetAsInteger(firstSeq);
    FQuery1->ParamByName(QStringLiteral("Last")).SetAsInteger(lastSeq);
    FQuery1->ExecQuery();
    for (; !FQuery1->Eof(); FQuery1->Next())
        AddToTotal(FQuery1->Fields(0).AsInteger(), totalLine);
    FQuery1->Close();
}

// Despite the column name TotalLineSeq, the value stored there is the ID of the total line, not
// its sequence number. SeqEntered keeps counting over all the totals of the statement.
void TCustomFS::AddToTotal(int lineID, int totalLineID)
{
    FInsertQuery->Close();
    FInsertQuery->SetSQLText(QStringLiteral(
        "Insert into FStmtLTo (StmtLinID,TotalLineSeq,SeqEntered)values (:LinID, :TotalLine, :SeqEntered)"));
    FInsertQuery->ParamByName(QStringLiteral("LinID")).SetAsInteger(lineID);
    FInsertQuery->ParamByName(QStringLiteral("TotalLine")).SetAsInteger(totalLineID);
    FInsertQuery->ParamByName(QStringLiteral("SeqEntered")).SetAsInteger(FSeqEntered++);
    FInsertQuery->ExecQuery();
    FInsertQuery->Close();
}

// Writes the total first and then collects its sources, because AddTotalSources looks for the
// newest line. If the span starts at 3 and the total lands on 5, FSeq is 6 afterwards and FSeq - 2
// = 4 ends the span just before the total.
void TCustomFS::AddTotal(const QString& text, int lineNo, int firstSeq)
{
    InsertLine(lineNo, QString(), kTotal, text, -1);
    AddTotalSources(firstSeq, FSeq - 2);
}

// Writes heading, details and total for one account type. Without account detail there is a single
// line carrying the heading text and the type; at sequence 3 that makes heading 3, detail 4 and
// total 5. Of the group values only 3 changes anything here: it adds the current earning.
void TCustomFS::AddAccountTypeBlock(int accountType, int group, const QString& heading, const QString& total, int lineNo)
{
    const int start = FSeq;
    InsertLine(lineNo, QString(), kHeading, heading, -1);
    if (FAccountDetail)
        AddAccountsOfType(accountType, lineNo + 1);
    else
        InsertLine(lineNo + 1, QString(), GetDetailLineType(), heading, accountType);
    if (group == 3) {
        // The type -2 keeps InsertLine from storing an account row, as the five profit and loss
        // types need several rows, added right after. The line comes before the total, so the
        // equities include the current earning.
        const int line = InsertLine(lineNo + 1, QString(), kDetail, STR_FS_CURRENTEARNING.Text(), -2);
        if (FAccountDetail)
            AddCurrentEarningRanges(line);
        else
            AddCurrentEarningTypes(line);
    }
    AddTotal(total, lineNo, start);
}

// Throws when a sub-account of this type has parents that run in a circle. With A below B and B
// below A, the walk from A visits A, then B, and meets A again. The tree builder starts from
// top-level accounts and would not reach such a ring by itself, so the test has to come first.
void TCustomFS::CheckParentChains(int accountType)
{
    // A sub-account's parents must lead up to a top-level account: accounts whose parents lead
    // back to themselves belong to no account tree, and a layout without them would not balance.
    struct Entry { QString parent; bool sub; int type; };
    QHash<QString, Entry> chart;
    QStringList order;
    FQuery2->Close();
    // The whole chart is read, not just the wanted type, because the walk upwards follows parents
    // of any type.
    FQuery2->SetSQLText(QStringLiteral("select GLAccount, ParentAccount, SubAccount, AccountType from GLAccnt order by GLAccount"));
    for (FQuery2->ExecQuery(); !FQuery2->Eof(); FQuery2->Next()) {
        const QString account = FQuery2->Fields(0).AsString();
        const QString parent = FQuery2->Fields(1).AsString();
        // Reads a null flag in the same way as the SQL of SubAccount and TopLevelAccount: a named
        // parent makes it a sub-account. These three places have to agree.
        const bool sub = FQuery2->Fields(2).IsNull() ? !parent.trimmed().isEmpty() : FQuery2->Fields(2).AsInteger() == 1;
        chart.insert(account, {parent, sub, FQuery2->Fields(3).AsInteger()});
        order << account;
    }
    FQuery2->Close();
    for (const QString& start : order) {
        const Entry& first = chart[start];
        if (!first.sub || first.type != accountType)
            continue;
        QSet<QString> seen;
        // The walk ends at an account that is not a sub-account or at a parent that is not in the
        // chart. Testing contains first also keeps the operator[] of QHash from inserting an empty
        // entry for an unknown account.
        for (QString at = start; chart.contains(at) && chart[at].sub; at = chart[at].parent) {
            if (seen.contains(at))
                throw Exception(FinancialReportText::ACCOUNT_CYCLE.Text().arg(at));
            seen.insert(at);
        }
    }
}

// Writes the tree of each top-level account of the type, in account order. A type without accounts
// adds no line, leaving the block with its heading and total.
void TCustomFS::AddAccountsOfType(int accountType, int lineNo)
{
    CheckParentChains(accountType);
    // Read the whole list first: the tree below reuses the statements.
    QList<QPair<QString, QString>> accounts;
    FQuery2->Close();
    FQuery2->SetSQLText(QStringLiteral("select GLAccount,AccountName from GLAccnt where (AccountType = :AccountType) and ") +
                        TopLevelAccount(QString()) + QStringLiteral(" order by GLAccount, AccountName"));
    FQuery2->ParamByName(QStringLiteral("AccountType")).SetAsInteger(accountType);
    for (FQuery2->ExecQuery(); !FQuery2->Eof(); FQuery2->Next())
        accounts.append({FQuery2->Fields(0).AsString(), FQuery2->Fields(1).AsString()});
    FQuery2->Close();
    for (const auto& a : accounts)
    {
        // Each root gets a fresh chain, so the test for repeated accounts concerns one path down
        // and not accounts seen under another root.
        QStringList chain;
        AddAccountTree(a.first, a.second, accountType, lineNo, chain);
    }
}

// Writes an account without children as one detail line, and one with children as heading,
// children and total, going one level deeper for each generation. The heading row is stored after
// the children but under a sequence number reserved before them. An account with children gets no
// detail line of its own.
void TCustomFS::AddAccountTree(const QString& account, const QString& name, int accountType, int lineNo, QStringList& chain)
{
    // The accounts from the top-level one down to this one: an account met again on its own
    // chain would nest without end.
    if (chain.contains(account))
        throw Exception(FinancialReportText::ACCOUNT_CYCLE.Text().arg(account));
    chain << account;
    struct Child { QString account, name; int children; };
    QList<Child> children;
    // Each call uses its own statement and reads its children completely before writing, so the
    // recursion does not disturb a cursor further up.
    auto q = SiblingStatement(*FIDQuery);
    // The subquery counts each child's own children by the same rules as the outer query; a count
    // of 0 lets the loop write the child directly without another call.
    q->SetSQLText(QStringLiteral("select a.GLAccount, a.AccountName, (select count(*) from GLAccnt c where "
                                 "c.AccountType = a.AccountType and ") +
                  SubAccount(QStringLiteral("c.")) +
                  QStringLiteral(" and c.ParentAccount = a.GLAccount) from GLAccnt a where a.AccountType = :AccountType and ") +
                  SubAccount(QStringLiteral("a.")) + QStringLiteral(" and a.ParentAccount = :Parent order by a.GLAccount, a.AccountName"));
    q->ParamByName(QStringLiteral("AccountType")).SetAsInteger(accountType);
    q->ParamByName(QStringLiteral("Parent")).SetAsString(account);
    for (q->ExecQuery(); !q->Eof(); q->Next())
        children.append({q->Fields(0).AsString(), q->Fields(1).AsString(), q->Fields(2).AsInteger()});
    q->Close();

    // Children without children are written by the loop below, so this branch serves a top-level
    // account, whose chain the caller then drops.
    if (children.isEmpty()) {
        InsertLine(lineNo, account, kDetail, name, accountType);
        return;
    }
    // Keeps a place for the heading. With FSeq at 5 the heading gets 5 and two plain children get
    // 6 and 7.
    const int heading = FSeq++;
    for (const Child& c : children) {
        if (c.children == 0)
            InsertLine(lineNo + 1, c.account, kDetail, c.name, accountType);
        else
            AddAccountTree(c.account, c.name, accountType, lineNo + 1, chain);
    }
    // The account leaves the chain once its subtree is written, so that its siblings are checked
    // against their own ancestors only.
    chain.removeLast();
    if (HasLinesAfterSeq(heading)) {
        // FSeq goes back to the reserved number just for the heading and is then restored, or the
        // next line would reuse a child's number. In the example above it goes from 8 to 5 and
        // back to 8; the total takes 8 and covers 5 to 7. The total must be inserted after the
        // heading, as AddTotalSources takes the highest line ID.
        const int saved = FSeq;
        FSeq = heading;
        InsertLine(lineNo, QString(), kHeading, name, -1);
        FSeq = saved;
        AddTotal(TotalOf(name), lineNo, heading);
    } else {
        // Nothing was written below the heading, so its number is given back and the sequence
        // stays without a gap.
        --FSeq;
    }
}

// Counts lines of the current statement behind the given sequence number, the ones not yet
// committed included, since FQuery1 shares the transaction of the ID statement.
bool TCustomFS::HasLinesAfterSeq(int seq)
{
    FQuery1->Close();
    FQuery1->SetSQLText(QStringLiteral("select count(*) from FStmtLin where StmtID = :StmtID and Seq > :Seq"));
    FQuery1->ParamByName(QStringLiteral("StmtID")).SetAsInteger(FStmtID);
    FQuery1->ParamByName(QStringLiteral("Seq")).SetAsInteger(seq);
    FQuery1->ExecQuery();
    const bool has = FQuery1->Fields(0).AsInteger() > 0;
    FQuery1->Close();
    return has;
}

// Used without account detail: one row per profit and loss type, 17 to 21, with type - 16 giving
// the row numbers 1 to 5. The statement text is set once and only the parameters change in the
// loop.
void TCustomFS::AddCurrentEarningTypes(int lineID)
{
    FInsertQuery->Close();
    FInsertQuery->SetSQLText(QStringLiteral("insert into FStmtLAc (StmtLinID, Seq, AccountType) values (:LinID, :Seq, :AccountType)"));
    for (int type = 17; type <= 21; ++type) {
        FInsertQuery->ParamByName(QStringLiteral("LinID")).SetAsInteger(lineID);
        FInsertQuery->ParamByName(QStringLiteral("Seq")).SetAsInteger(type - 16);
        FInsertQuery->ParamByName(QStringLiteral("AccountType")).SetAsInteger(type);
        FInsertQuery->ExecQuery();
        FInsertQuery->Close();
    }
}

// Used with account detail: covers the accounts of types 17 to 21 by ranges that leave out
// accounts of other types lying between them. With 400, 500, 600 and 700 of these types and 550 of
// another, the rows become 400 to 500 and 600 to 700. Order is the database's order of account
// numbers, so all the limits are found by SQL and not compared here.
void TCustomFS::AddCurrentEarningRanges(int lineID)
{
    // Runs a query for one value and returns a null string when there is none. A null argument
    // means that the SQL has no such parameter, hence the test with isNull and not isEmpty. It
    // reuses FQuery1, so no loop over that statement may be open during a call.
    auto scalar = [this](const QString& sql, const QString& a, const QString& b) {
        FQuery1->Close();
        FQuery1->SetSQLText(sql);
        if (!a.isNull())
            FQuery1->ParamByName(QStringLiteral("A")).SetAsString(a);
        if (!b.isNull())
            FQuery1->ParamByName(QStringLiteral("B")).SetAsString(b);
        FQuery1->ExecQuery();
        const QString v = FQuery1->Eof() || FQuery1->Fields(0).IsNull() ? QString() : FQuery1->Fields(0).AsString();
        FQuery1->Close();
        return v;
    };
    const QString pl = QStringLiteral("AccountType between 17 and 21");
    const QString lo = scalar(QStringLiteral("select min(GLAccount) from GLAccnt where ") + pl, QString(), QString());
    const QString hi = scalar(QStringLiteral("select max(GLAccount) from GLAccnt where ") + pl, QString(), QString());
    // Without any profit and loss account the line stays in the layout but gets no account rows.
    if (lo.isEmpty())
        return;
    QStringList gaps;
    FQuery1->Close();
    FQuery1->SetSQLText(QStringLiteral("select GLAccount from GLAccnt where GLAccount between :A and :B and "
                                       "not (AccountType between 17 and 21) order by GLAccount"));
    FQuery1->ParamByName(QStringLiteral("A")).SetAsString(lo);
    FQuery1->ParamByName(QStringLiteral("B")).SetAsString(hi);
    for (FQuery1->ExecQuery(); !FQuery1->Eof(); FQuery1->Next())
        gaps << FQuery1->Fields(0).AsString();
    FQuery1->Close();
    // With no foreign account in between, one range from lowest to highest is enough.
    if (gaps.isEmpty()) {
        InsertLineAccountRange(lineID, 1, lo, hi);
        return;
    }
    int seq = 1;
    // The lowest account lies before the first gap, as a gap is between lo and hi and of another
    // type; this range therefore holds at least lo.
    InsertLineAccountRange(lineID, seq++, lo,
                           scalar(QStringLiteral("select max(GLAccount) from GLAccnt where ") + pl + QStringLiteral(" and GLAccount < :A"),
                                  gaps.first(), QString()));
    // Looks between each pair of neighbouring gaps. Where two gaps follow each other directly, no
    // account is found and the pair is skipped without using up a row number.
    for (int k = 1; k < gaps.size(); ++k) {
        const QString between = QStringLiteral(" and GLAccount > :A and GLAccount < :B");
        const QString from = scalar(QStringLiteral("select min(GLAccount) from GLAccnt where ") + pl + between, gaps[k - 1], gaps[k]);
        if (from.isEmpty())
            continue;
        const QString to = scalar(QStringLiteral("select max(GLAccount) from GLAccnt where ") + pl + between, gaps[k - 1], gaps[k]);
        InsertLineAccountRange(lineID, seq++, from, to);
    }
    // The last range starts behind the final gap and ends at hi.
    const QString last = scalar(QStringLiteral("select min(GLAccount) from GLAccnt where ") + pl + QStringLiteral(" and GLAccount > :A"),
                                gaps.last(), QString());
    if (!last.isEmpty())
        InsertLineAccountRange(lineID, seq, last, hi);
}

// Builds the balance sheet from account types 6 to 16, with types 17 to 21 entering through the
// current earning. Each total takes its span from a sequence number remembered before its first
// heading, so a section has to be written completely between the two.
void TCustomFS::BuildBalanceSheet(int formatIndex)
{
    using ProjectResourceString::STR_OTHER_ASSETS;
    NewStatement(FBalanceSheetTitle, formatIndex);
    InsertLine(0, QString(), kHeading, STR_FS_ASSETS, -1);
    StepProgress();

    int start = FSeq;
    InsertLine(1, QString(), kHeading, STR_FS_CURRENTASSETS, -1);
    AddAccountTypeBlock(7, 1, STR_FS_CASHBANK, TotalOf(STR_FS_CASHBANK), 2);
    AddAccountTypeBlock(8, 1, STR_FS_ACCOUNTRECEIVABLE, TotalOf(STR_FS_ACCOUNTRECEIVABLE), 2);
    AddAccountTypeBlock(9, 1, STR_FS_INVENTORY, TotalOf(STR_FS_INVENTORY), 2);
    AddAccountTypeBlock(10, 1, STR_FS_OTHERCURRENTASSETS, TotalOf(STR_FS_OTHERCURRENTASSETS), 2);
    AddTotal(TotalOf(STR_FS_CURRENTASSETS), 1, start);
    StepProgress();

    start = FSeq;
    InsertLine(1, QString(), kHeading, STR_FS_FIXEDASSETS, -1);
    AddAccountTypeBlock(11, 1, STR_FS_HISTORICALVALUE, TotalOf(STR_FS_HISTORICALVALUE), 2);
    AddAccountTypeBlock(12, 1, STR_FS_ACCUMDEPRECIATION, TotalOf(STR_FS_ACCUMDEPRECIATION), 2);
    AddTotal(TotalOf(STR_FS_FIXEDASSETS), 1, start);
    StepProgress();

    start = FSeq;
    const QString otherAssets = STR_OTHER_ASSETS.Text();
    InsertLine(1, QString(), kHeading, otherAssets.toUpper(), -1);
    // The ID is kept because, with account detail on, InsertLine stores no account row for a line
    // that has a type but no account.
    const int otherAssetsLine = InsertLine(2, QString(), GetDetailLineType(), otherAssets, 6);
    // Per account the line still adds up the other-asset accounts, or the statement would not
    // balance whenever the company has one.
    if (FAccountDetail) {
        FInsertQuery->Close();
        FInsertQuery->SetSQLText(QStringLiteral("insert into FStmtLAc (StmtLinID, Seq, AccountType) values (:LinID, 1, 6)"));
        FInsertQuery->ParamByName(QStringLiteral("LinID")).SetAsInteger(otherAssetsLine);
        FInsertQuery->ExecQuery();
        FInsertQuery->Close();
    }
    AddTotal(TotalOf(otherAssets.toUpper()), 1, start);
    StepProgress();

    // Starts at 1 and so takes every asset detail line. Without account detail the total stands at
    // sequence 27 and covers 1 to 26; it has to be written before the first liability line.
    AddTotal(TotalOf(STR_FS_ASSETS), 0, 1);
    StepProgress();

    // Two starting points are kept: combined for the grand total and liabilities for the total of
    // the liabilities. The current liabilities can use the second as well, because only headings
    // stand between it and their first block.
    const int combined = FSeq;
    InsertLine(0, QString(), kHeading, CombinedHeading(), -1);
    const int liabilities = FSeq;
    InsertLine(1, QString(), kHeading, STR_FS_LIABILITIES, -1);
    InsertLine(2, QString(), kHeading, STR_FS_CURRENTLIABILITIES, -1);
    AddAccountTypeBlock(13, 2, STR_FS_ACCOUNTPAYABLES, TotalOf(STR_FS_ACCOUNTPAYABLES), 3);
    AddAccountTypeBlock(14, 2, STR_FS_OTHERCURRENTLIABILITIES, TotalOf(STR_FS_OTHERCURRENTLIABILITIES), 3);
    AddTotal(TotalOf(STR_FS_CURRENTLIABILITIES), 2, liabilities);
    StepProgress();

    AddAccountTypeBlock(15, 1, STR_FS_LONGTERMLIABILITIES, TotalOf(STR_FS_LONGTERMLIABILITIES), 2);
    AddTotal(TotalOf(STR_FS_LIABILITIES), 1, liabilities);
    StepProgress();

    // Group 3 adds the current earning to this block, and the grand total below then picks it up
    // together with the liabilities and equities.
    AddAccountTypeBlock(16, 3, STR_FS_EQUITIES, TotalOf(STR_FS_EQUITIES), 1);
    StepProgress();

    AddTotal(TotalOf(CombinedHeading()), 0, combined);
    StepProgress();
}

// Builds the income statement as a series of running totals: gross profit, income from operation
// and net profit all start at sequence 1 and differ only in how many blocks come before them.
// Moving a block across one of these totals changes its figure. No signs are stored with the
// links.
void TCustomFS::BuildIncomeStatement(int formatIndex)
{
    NewStatement(FIncomeStatementTitle, formatIndex);
    AddAccountTypeBlock(17, 4, STR_FS_OPERATINGREVENUE, TotalOf(STR_FS_OPERATINGREVENUE), 0);
    AddAccountTypeBlock(18, 4, STR_FS_COGS, TotalOf(STR_FS_COGS), 0);
    AddTotal(STR_FS_GROSSPROFIT.Text().toUpper(), 0, 1);
    AddAccountTypeBlock(19, 4, STR_FS_OPERATINGEXPENSES, TotalOf(STR_FS_OPERATINGEXPENSES), 0);
    AddTotal(STR_FS_INCOMEFROMOPERATION.Text().toUpper(), 0, 1);
    StepProgress();

    // The section total starts here and takes only other income and other expenses, while the net
    // profit that follows goes back to 1.
    const int other = FSeq;
    InsertLine(0, QString(), kHeading, STR_FS_OTHERINCOMEEXPENSES, -1);
    AddAccountTypeBlock(21, 5, STR_FS_OTHERINCOME, TotalOf(STR_FS_OTHERINCOME), 1);
    AddAccountTypeBlock(20, 5, STR_FS_OTHEREXPENSES, TotalOf(STR_FS_OTHEREXPENSES), 1);
    AddTotal(TotalOf(STR_FS_OTHERINCOMEEXPENSES), 0, other);
    const QString netProfit = STR_FS_NETPROFITLOSS.Text().toUpper();
    AddTotal(netProfit + QStringLiteral(" (") + STR_FS_BEFORETAX.Text() + QLatin1Char(')'), 0, 1);

    // The tax line comes after the total before tax and ahead of the one after tax, which is all
    // that separates the two figures: without account detail the first covers 1 to 19, the second
    // 1 to 21 with the tax line at 21.
    if (FIsDefault != 0) {
        // The income-tax default account as the company's preferences name it.
        FQuery1->Close();
        FQuery1->SetSQLText(QStringLiteral("select d.GLAccount, g.AccountName from DefAccnt d left join GLAccnt g on "
                                           "g.GLAccount = d.GLAccount where d.Name = 'INCOME_TAX'"));
        FQuery1->ExecQuery();
        QString account, name;
        if (!FQuery1->Eof()) {
            account = FQuery1->Fields(0).AsString();
            name = FQuery1->Fields(1).AsString();
        }
        FQuery1->Close();
        // With no tax account in DefAccnt the line is still written, with an empty text, and the
        // type -2 leaves it without an account row.
        InsertLine(0, account, kDetail, name, -2);
        AddTotal(netProfit + QStringLiteral(" (") + STR_FS_AFTERTAX.Text() + QLatin1Char(')'), 0, 1);
    }
    StepProgress();
}

// Builds the direct cash flow from one ListDetail line per account type plus two Detail lines for
// sales and cost of goods sold, which have no account or type. Type 7 is not listed as a line. The
// types are linked only while FAccountDetail is off, as EnsureDefaultLayoutOnce sets it.
void TCustomFS::BuildCashFlowDirect(int formatIndex)
{
    using ProjectResourceString::STR_OTHER_ASSETS;
    const int id = NewStatement(STR_FS_CASHFLOWDIRECT, formatIndex);
    // A line per account type, titled by the type's name in the clerk's language.
    static const TResString* const typeNames[] = {
        &ProjectResourceString::ACCOUNTNAME_OTHER_ASSET,    &ProjectResourceString::ACCOUNTNAME_BANK,
        &ProjectResourceString::ACCOUNTNAME_AR,             &ProjectResourceString::ACCOUNTNAME_INVENTORY,
        &ProjectResourceString::ACCOUNTNAME_OTR_CURR_ASSET, &ProjectResourceString::ACCOUNTNAME_FA,
        &ProjectResourceString::ACCOUNTNAME_ACCDEP,         &ProjectResourceString::ACCOUNTNAME_AP,
        &ProjectResourceString::ACCOUNTNAME_OTR_CURR_LIA,   &ProjectResourceString::ACCOUNTNAME_LONG_TERM_LIA,
        &ProjectResourceString::ACCOUNTNAME_EQUITY,         &ProjectResourceString::ACCOUNTNAME_REVENUE,
        &ProjectResourceString::ACCOUNTNAME_COGS,           &ProjectResourceString::ACCOUNTNAME_EXPENSE,
        &ProjectResourceString::ACCOUNTNAME_OTR_EXPENSE,    &ProjectResourceString::ACCOUNTNAME_OTR_INCOME};
    // The name table starts at type 6, so the index is type - 6: type 17 takes entry 11, the
    // revenue name. The table has 16 entries, and only types 6 to 21 may be passed; the order of
    // the entries must stay that of the type numbers.
    auto list = [this](int lineNo, int type) { InsertLine(lineNo, QString(), kListDetail, typeNames[type - 6]->Text(), type); };
    InsertLine(0, QString(), kHeading, STR_FS_CF_OPERATING, -1);
    InsertLine(1, QString(), kDetail, STR_FS_CF_CASHFROMSALES, -1);
    list(1, 17);
    list(1, 21);
    InsertLine(1, QString(), kDetail, STR_FS_CF_CASHTOCOGS, -1);
    list(1, 18);
    list(1, 19);
    list(1, 20);
    AddTotal(STR_FS_CF_OPERATINGPROFIT, 1, 1);

    int start = FSeq;
    InsertLine(1, QString(), kHeading, STR_FS_CF_OPASSETS, -1);
    list(2, 8);
    list(2, 9);
    list(2, 10);
    list(2, 12);
    AddTotal(TotalOf(STR_FS_CF_OPASSETS), 1, start);

    start = FSeq;
    InsertLine(1, QString(), kHeading, STR_FS_CF_OPLIABILITIES, -1);
    list(2, 13);
    list(2, 14);
    AddTotal(TotalOf(STR_FS_CF_OPLIABILITIES), 1, start);
    // Covers everything from sequence 1 and thus the operating profit lines as well as the changes
    // in assets and liabilities, each once.
    AddTotal(STR_FS_CF_NETOPERATING, 0, 1);
    StepProgress();

    // Investing and financing start their own spans here and below, so their totals leave out the
    // operating lines; the net cash of the period then goes back to 1 for all three.
    start = FSeq;
    InsertLine(0, QString(), kHeading, STR_FS_CF_INVESTING, -1);
    list(1, 11);
    InsertLine(1, QString(), kListDetail, STR_OTHER_ASSETS, 6);
    AddTotal(STR_FS_CF_NETINVESTING, 0, start);

    start = FSeq;
    InsertLine(0, QString(), kHeading, STR_FS_CF_FINANCING, -1);
    list(1, 16);
    list(1, 15);
    AddTotal(STR_FS_CF_NETFINANCING, 0, start);
    AddTotal(STR_FS_CF_NETPERIOD, 0, 1);
    // The closing line adds the opening one: the statement adds the opening cash to it alone,
    // wherever the lines are moved.
    const int opening = InsertLine(0, QString(), kTotal, STR_FS_CF_BEGIN, -1);
    const int closing = InsertLine(0, QString(), kTotal, STR_FS_CF_END, -1);
    // Has to follow the insertion of the closing line, the newest one by then. The opening line
    // stands at 30 and the closing one at 31, so FSeq is 32 and the span is 1 to 30; the opening
    // line falls within it but is no detail line, hence the explicit link that follows.
    AddTotalSources(1, FSeq - 2);
    AddToTotal(opening, closing);

    if (id > 0) {
        FIDQuery->Close();
        // NewStatement stored the flag from FIsDefault; the value 3 marks a cash-flow default. The
        // balance sheet default has the same format index 6 and format name, so this flag is what
        // keeps the two lookups apart.
        FIDQuery->SetSQLText(QStringLiteral("Update FSTMT set IsDefault=3 where STMTID=:StmtID"));
        FIDQuery->ParamByName(QStringLiteral("StmtID")).SetAsInteger(id);
        FIDQuery->ExecQuery();
        FIDQuery->Close();
    }
    StepProgress();
}

// Tells whether no layout has the given flag, a format index within the range and the name of the
// given format. The name is compared in upper case as text, so it has to be made by
// GetColumnFormatName, as it is when NewStatement stores it.
bool TCustomFS::NeedsDefault(int isDefault, int fromIndex, int toIndex, int nameIndex)
{
    FIDQuery->Close();
    FIDQuery->SetSQLText(QStringLiteral("select first 1 StmtID from FStmt where IsDefault = :IsDefault and FormatIndex between "
                                        ":FromIndex and :ToIndex and upper(ColumnFormat) = :Name"));
    FIDQuery->ParamByName(QStringLiteral("IsDefault")).SetAsInteger(isDefault);
    FIDQuery->ParamByName(QStringLiteral("FromIndex")).SetAsInteger(fromIndex);
    FIDQuery->ParamByName(QStringLiteral("ToIndex")).SetAsInteger(toIndex);
    FIDQuery->ParamByName(QStringLiteral("Name")).SetAsString(GetColumnFormatName(nameIndex).toUpper());
    FIDQuery->ExecQuery();
    const int id = FIDQuery->Eof() ? 0 : FIDQuery->Fields(0).AsInteger();
    FIDQuery->Close();
    return id == 0;
}

// The index ranges follow GetColumnFormatName, and the index used for the name is the one
// EnsureDefaultLayoutOnce builds with: 6 for the balance sheet and the cash flow, 1 for the income
// statement.
bool TCustomFS::NeedsDefaultBalanceSheet() { return NeedsDefault(1, 6, 10, 6); }
bool TCustomFS::NeedsDefaultIncomeStatement() { return NeedsDefault(1, 1, 5, 1); }
bool TCustomFS::NeedsDefaultCashFlowDirect() { return NeedsDefault(3, 6, 6, 6); }

namespace CustomFSDetail {

enum class TDefaultLayout { BalanceSheet, IncomeStatement, CashFlowDirect };

// Passed from EnsureDefaultLayoutOnce to its retry loop only. It is no Exception, so a handler for
// database errors does not take it for one.
struct ELayoutLockBusy {};

// Two sessions that find no default at the same moment would both write one: each first takes
// the company row, so the second waits until the first has committed and then finds its layout.
// A held row is tried again for a while before the conflict is passed on.
bool TakeLayoutLock(TIBSQL& q)
{
    q.Close();
    // The clause "with lock" holds the row until the transaction ends. As the caller's transaction
    // is set to nowait, a row held elsewhere raises an error at once instead of blocking, and the
    // waiting is left to the retry loop.
    q.SetSQLText(QStringLiteral("select first 1 CompanyNo from Company with lock"));
    try {
        q.ExecQuery();
        q.Close();
        return true;
    } catch (const Exception&) {
        q.Close();
        return false;
    }
}

void EnsureDefaultLayoutOnce(TIBDatabase* database, TDefaultLayout kind, bool lastTry);

// Each try runs in a new transaction, so no lock or snapshot is kept during the pause. With 100
// tries and 50 ms between them the waiting adds up to roughly five seconds at most. Errors other
// than a busy row leave the loop at once.
void EnsureDefaultLayout(TIBDatabase* database, TDefaultLayout kind)
{
    constexpr int Tries = 100;
    for (int i = 1; i <= Tries; ++i) {
        try {
            EnsureDefaultLayoutOnce(database, kind, i == Tries);
            return;
        } catch (const ELayoutLockBusy&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
}

// Takes the row, looks for the layout and builds it in one transaction, so a layout is stored with
// all its lines or not at all. The lookup has to come after the lock, or two sessions could both
// find nothing.
void EnsureDefaultLayoutOnce(TIBDatabase* database, TDefaultLayout kind, bool lastTry)
{
    // Declared before the statements and the builder, so it is destroyed after them.
    TIBTransaction tr;
    // With read_committed the lookup sees a layout another session committed while this one was
    // trying for the row; a snapshot taken at the start could miss it.
    tr.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    tr.SetDefaultDatabase(database);
    TIBSQL idQuery, insertQuery;
    for (TIBSQL* q : {&idQuery, &insertQuery}) {
        q->SetDatabase(database);
        q->SetTransaction(&tr);
    }
    tr.StartTransaction();
    if (!TakeLayoutLock(idQuery) && !lastTry) {
        tr.Rollback();
        throw ELayoutLockBusy();
    }
    try {
        TCustomFS fs(&idQuery, &insertQuery);
        // These settings have to precede the build: the detail mode makes one line per account
        // type, and the flag and titles are written by NewStatement.
        fs.SetAccountDetail(false);
        fs.SetIsDefault(1);
        fs.SetBalanceSheetTitle(ProjectResourceString::STR_BALANCESHEET);
        fs.SetIncomeStatementTitle(FinancialReportText::INCOME_STATEMENT_TITLE);
        switch (kind) {
        case TDefaultLayout::BalanceSheet:
            if (fs.NeedsDefaultBalanceSheet())
                fs.BuildBalanceSheet(6);
            break;
        case TDefaultLayout::IncomeStatement:
            if (fs.NeedsDefaultIncomeStatement())
                fs.BuildIncomeStatement(1);
            break;
        case TDefaultLayout::CashFlowDirect:
            if (fs.NeedsDefaultCashFlowDirect())
                fs.BuildCashFlowDirect(6);
            break;
        }
        // Commits even when the layout was already there, which ends the transaction and gives the
        // company row free.
        tr.Commit();
    } catch (...) {
        // The commit itself may have failed or ended the transaction, so its state is asked before
        // rolling back. The error then goes on to the caller.
        if (tr.InTransaction())
            tr.Rollback();
        throw;
    }
}

} // namespace CustomFSDetail

// These three work in a transaction of their own and commit it; rows the caller has written but
// not committed elsewhere are not seen. When the default exists, a call stores nothing and can be
// repeated.
void EnsureDefaultBalanceSheet(TIBDatabase* database) { EnsureDefaultLayout(database, TDefaultLayout::BalanceSheet); }
void EnsureDefaultIncomeStatement(TIBDatabase* database) { EnsureDefaultLayout(database, TDefaultLayout::IncomeStatement); }
void EnsureDefaultCashFlowDirect(TIBDatabase* database) { EnsureDefaultLayout(database, TDefaultLayout::CashFlowDirect); }
