// A report shaped like the report generator's output (a before-print procedure on every memo
// with the drill tag and cursor lines, a negative highlight, FormatFloat and IIF texts, group
// headers and footers keeping running totals through CalcSum, column header on page one, page
// numbers) prepared over 10,000 and 100,000 accounts of a company's chart of accounts, beside
// a plain query loop through the program's statement layer (TIBSQL, not the client library
// bare) that reads and formats the same rows. One run: a warm-up, then the sides
// alternate; the medians give three ratios:
//   prepare 10,000 rows / raw loop over them          (target: at most 25)
//   prepare 100,000 rows / prepare 10,000 rows        (target: at most 10.5)
//   memory growth per row from 10,000 to 100,000 rows: the heap a prepared report holds when
//   preparing ends, report and rows included (target: at most 1 KB)
//
// BENCH_REPORT_ROUNDS=<n> sets the number of alternating rounds (default 7).
#include "ReportBench.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "rtl/Format.h"
#include "rtl/Heap.h"

#include <QtWidgets/QApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int SmallRows = 10000;
constexpr int LargeRows = 100000;
constexpr int Types = 50;

const char* const Query = "SELECT FIRST %1 A.GLACCOUNT AS PRIMARYKEYVALUE_1, A.GLACCOUNT AS COLUMNVALUE_1, "
                          "A.ACCOUNTNAME AS COLUMNVALUE_2, CAST(MOD(A.CURRENCYID, 997) * 12.34 - 4000 AS NUMERIC(15,2)) AS COLUMNVALUE_3, "
                          "A.ACCOUNTTYPE AS COLUMNVALUE_4 FROM GLACCNT A ORDER BY A.GLACCOUNT";

QString Sql(int rows)
{
    return QString::fromLatin1(Query).arg(rows);
}

// The accounts the report reads, LargeRows of them.
struct Company : TReportBenchCompany {
    Company() { InsertBenchAccounts(*this, LargeRows, Types); }
};

QString Esc(const QString& t)
{
    return t.toHtmlEscaped();
}

const QString Curr = QStringLiteral("Report.Variables['CurrFormat']");
const QString Div = QStringLiteral("Report.Variables['NumDivider']");

QString Field(int n)
{
    return QStringLiteral("<ReportQuery.\"COLUMNVALUE_%1\">").arg(n);
}

// The before-print procedure of a column memo: the module-drill tag for the key column, then
// the drill cursor block every column memo gets; and its double-click procedure.
QString MemoProcedure(const QString& name, bool drill)
{
    return QStringLiteral("procedure %1OnBeforePrint(Sender: TfrxComponent);\nbegin\n").arg(name)
        + (drill ? QStringLiteral("TfrxMemoView(Sender).TagStr := '<RELATEDPAGE><DRILLTYPE>MODULEDRILL</DRILLTYPE><PAGENAME>TfrmGLAccount</PAGENAME>"
                                  "<RELATIONID>'+TfrxIBXQuery(ReportMasterData.DataSet).FieldByName('PRIMARYKEYVALUE_1').AsString+'</RELATIONID></RELATEDPAGE>';\n")
                 : QString())
        + QStringLiteral(
               "if Pos('MODULEDRILL', TfrxView(Sender).TagStr) > 0 then begin\n  TfrxMemoView(Sender).Cursor := 213;\n"
               "end else if Pos('REPORTDRILL', TfrxView(Sender).TagStr) > 0 then begin\n  TfrxMemoView(Sender).Cursor := 214;\n"
               "end else begin\n  TfrxMemoView(Sender).Cursor := crDefault;\nend;\nend;\n"
               "procedure %1OnPreviewDblClick(Sender: TfrxView; Button: TMouseButton; Shift: Integer; var Modified: Boolean);\n"
               "begin\n  DrillMemo(TfrxView(Sender).TagStr);\nend;\n")
        .arg(name);
}

QString Memo(const QString& name, double left, double width, const QString& text, bool events, bool highlight = false)
{
    QString a = QStringLiteral("<TfrxMemoView Name=\"%1\" Left=\"%2\" Top=\"0\" Width=\"%3\" Height=\"16\" Memo.Text=\"%4\"")
                    .arg(name)
                    .arg(left)
                    .arg(width)
                    .arg(Esc(text));
    if (events)
        a += QStringLiteral(" OnBeforePrint=\"%1OnBeforePrint\" OnPreviewDblClick=\"%1OnPreviewDblClick\"").arg(name);
    if (highlight)
        a += QStringLiteral(" Highlight.Condition=\"%1\" Highlight.Font.Color=\"255\"")
                 .arg(Esc(QStringLiteral("(Pos('-',Value) > 0) or (Pos('(',Value) > 0)")));
    return a + QStringLiteral("/>");
}

QString LayoutXml(int rows)
{
    QString script = QStringLiteral("procedure ReportColumnHeaderOnBeforePrint(Sender: TfrxComponent);\nbegin\n"
                                    "TfrxColumnHeader(Sender).Visible := <PAGE#> = 1;\nend;\n"
                                    "procedure GroupHeader1OnBeforePrint(Sender: TfrxComponent);\nbegin\nCalcSum(1, '', 0);\nend;\n"
                                    "procedure GroupHeader1Column4OnBeforePrint(Sender: TfrxComponent);\nbegin\n"
                                    "CalcSum(3, 'GroupHeader1Column4', TfrxIBXQuery(ReportMasterData.DataSet).FieldByName('COLUMNVALUE_3').AsVariant);\nend;\n"
                                    "procedure GroupFooter1OnBeforePrint(Sender: TfrxComponent);\nbegin\nCalcSum(2, '', 0);\nend;\n");
    for (int c = 1; c <= 3; ++c)
        script += MemoProcedure(QStringLiteral("Column%1").arg(c), c == 1);
    script += QStringLiteral("begin\nCalcSum(0, '', 0);\n\nend.");
    const QString amount = QStringLiteral("[FormatFloat(%1,IIF(%2 <> NULL, %2, 0)/%3)]").arg(Curr, Field(3), Div);
    const QString page =
        QStringLiteral("<TfrxReportPage Name=\"ReportPage\">"
                       "<TfrxPageHeader Name=\"PageHeader1\" Top=\"1\" Height=\"20\">%1</TfrxPageHeader>"
                       "<TfrxColumnHeader Name=\"ReportColumnHeader\" Top=\"2\" Height=\"18\" OnBeforePrint=\"ReportColumnHeaderOnBeforePrint\">%2</TfrxColumnHeader>"
                       "<TfrxGroupHeader Name=\"GroupHeader1\" Top=\"3\" Height=\"18\" Condition=\"%3\" OnBeforePrint=\"GroupHeader1OnBeforePrint\">%4</TfrxGroupHeader>"
                       "<TfrxMasterData Name=\"ReportMasterData\" Top=\"4\" Height=\"16\" DataSetName=\"ReportQuery\">%5</TfrxMasterData>"
                       "<TfrxGroupFooter Name=\"GroupFooter1\" Top=\"5\" Height=\"18\" OnBeforePrint=\"GroupFooter1OnBeforePrint\">%6</TfrxGroupFooter>"
                       "<TfrxPageFooter Name=\"PageFooter1\" Top=\"6\" Height=\"18\">%7</TfrxPageFooter>"
                       "</TfrxReportPage>")
            .arg(Memo(QStringLiteral("Title"), 0, 300, QStringLiteral("Chart of accounts"), false),
                 Memo(QStringLiteral("Title1"), 0, 100, QStringLiteral("Account"), false),
                 Esc(Field(4)),
                 Memo(QStringLiteral("GroupHeader1Column4"), 0, 200, QStringLiteral("Type [%1]").arg(Field(4)), false)
                     .replace(QLatin1String("/>"), QLatin1String(" OnBeforePrint=\"GroupHeader1Column4OnBeforePrint\"/>")),
                 Memo(QStringLiteral("Column1"), 0, 80, QStringLiteral("[%1]").arg(Field(1)), true)
                     + Memo(QStringLiteral("Column2"), 90, 200, QStringLiteral("[%1]").arg(Field(2)), true)
                     + Memo(QStringLiteral("Column3"), 300, 100, amount, true, true),
                 Memo(QStringLiteral("Footer1Column3"), 300, 100,
                      QStringLiteral("[FormatFloat(%1,<SUM(%2,0,0)>/%3)]").arg(Curr, Field(3), Div), false, true),
                 Memo(QStringLiteral("PageNo"), 0, 200, QStringLiteral("Page [<Page#>] of [<TotalPages#>]"), false));
    return QStringLiteral("<?xml version=\"1.0\"?>\n<KestrovaReport Version=\"1\"><Script>%1</Script><Variables>"
                          "<Variable Name=\"CurrFormat\" Type=\"string\" Value=\"#,##0.00\"/>"
                          "<Variable Name=\"NumDivider\" Type=\"integer\" Value=\"1\"/></Variables><Functions>"
                          "<Function Declaration=\"Procedure DrillMemo(TagStr : String)\"/>"
                          "<Function Declaration=\"Function CalcSum( iType : Integer; iAlias: String; iValue: Currency): Currency\"/>"
                          "</Functions><TfrxDataPage Name=\"Data\"><TfrxNvIBDatabase Name=\"NvxDatabase\"/>"
                          "<TfrxIBXQuery Name=\"ReportQuery\" Database=\"NvxDatabase\" SQL=\"%2\"/></TfrxDataPage>%3</KestrovaReport>")
        .arg(Esc(script), Esc(Sql(rows)), page);
}

// Prepares the report over `rows` accounts; returns the pages made. With `heldKb`, the heap
// the prepared report and its data hold when preparing ends (before the report is freed).
int Prepare(Company& c, int rows, double* heldKb = nullptr)
{
    const double before = heldKb ? HeapInUseKb() : 0;
    TfrxReport r;
    r.LoadFromString(LayoutXml(rows));
    qobject_cast<TfrxIBXDatabase*>(r.FindObject(QStringLiteral("NvxDatabase")))->SetDatabase(c.Db.get(), c.Tr.get());
    TNvxAggregate sums;
    r.OnUserFunction = [&sums](const QString& name, QVariantList& args) -> QVariant {
        if (name != QLatin1String("CALCSUM"))
            return {};
        switch (args.value(0).toInt()) {
        case 0: sums.Reset(); break;
        case 1: sums.OpenLevel(); break;
        case 2: sums.CloseLevel(); break;
        case 3: sums.Add(args.value(1).toString(), frxVarToCurrency(args.value(2))); break;
        default: return QVariant::fromValue(sums.InnerTotal(args.value(1).toString()));
        }
        return {};
    };
    r.PrepareReport();
    if (heldKb)
        *heldKb = HeapInUseKb() - before;
    return r.PreparedPages().Count();
}

// The raw side: the same statement read row by row, each amount formatted as the memo shows
// it, the texts of the other columns taken, and the group totals summed.
qsizetype RawLoop(Company& c, int rows)
{
    TIBSQL q;
    q.SetDatabase(c.Db.get());
    q.SetTransaction(c.Tr.get());
    q.SetSQLText(Sql(rows));
    q.ExecQuery();
    const QString format = QStringLiteral("#,##0.00");
    qsizetype chars = 0;
    Currency total;
    int group = -1;
    while (!q.Eof()) {
        const int g = q.Fields(4).AsInteger();
        if (g != group) {
            group = g;
            total = Currency();
        }
        const Currency amount = q.Fields(3).AsCurrency();
        total += amount;
        chars += q.Fields(0).AsString().size() + q.Fields(2).AsString().size()
            + FormatCurrUnits(format, amount.Raw(), FormatSettings()).size();
        q.Next();
    }
    q.Close();
    return chars + total.Raw() % 2;
}

} // namespace

int main(int argc, char** argv)
{
    ConfigureProcessHeap();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = std::max(1, qEnvironmentVariableIntValue("BENCH_REPORT_ROUNDS") > 0 ? qEnvironmentVariableIntValue("BENCH_REPORT_ROUNDS") : 7);
    Company c;
    // Warm-up: the statement, the fonts, the script's caches.
    RawLoop(c, SmallRows);
    const int pages = Prepare(c, SmallRows);
    std::vector<double> raw, rawLarge, small, large, smallMem, largeMem;
    qsizetype sink = 0;
    for (int i = 0; i < rounds; ++i) {
        raw.push_back(TimeMs([&] { sink += RawLoop(c, SmallRows); }));
        small.push_back(TimeMs([&] { sink += Prepare(c, SmallRows); }));
        if (i < 3) {
            rawLarge.push_back(TimeMs([&] { sink += RawLoop(c, LargeRows); }));
            double held = 0;
            large.push_back(TimeMs([&] { sink += Prepare(c, LargeRows, &held); }));
            largeMem.push_back(held);
            sink += Prepare(c, SmallRows, &held);
            smallMem.push_back(held);
        }
    }
    const double rawMs = Median(raw), smallMs = Median(small), largeMs = Median(large);
    const double perRowKb = (Median(largeMem) - Median(smallMem)) / double(LargeRows - SmallRows);
    std::printf("generated-report benchmark (%d rounds, %d pages for %d rows, checksum %lld)\n", rounds, pages, SmallRows,
                static_cast<long long>(sink % 1000));
    std::printf("  plain TIBSQL loop, %d rows:   %9.1f ms\n", SmallRows, rawMs);
    std::printf("  plain TIBSQL loop, %d rows:  %9.1f ms\n", LargeRows, Median(rawLarge));
    std::printf("  prepare, %d rows:          %9.1f ms\n", SmallRows, smallMs);
    std::printf("  prepare, %d rows:         %9.1f ms\n", LargeRows, largeMs);
    std::printf("  prepare %d / plain TIBSQL loop:  %6.2fx (at most 25)\n", SmallRows, smallMs / rawMs);
    std::printf("  prepare %d / prepare %d:   %6.2fx (at most 10.5)\n", LargeRows, SmallRows, largeMs / smallMs);
    std::printf("  memory growth per row:               %6.3f KB (at most 1)\n", perRowKb);
    return 0;
}
