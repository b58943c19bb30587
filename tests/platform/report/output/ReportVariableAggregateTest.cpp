// Dictionary variables as layouts use them: a variable whose value is an aggregate counts for
// the band of the memo that names it, through other variables too, and a page counter written
// bare inside a larger expression is read. A printed memo reaches a total over a list through
// "[Total]", the variable holding the sum over the list's data band, as the printed-form
// templates write them.

#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "fb/IBSQL.h"
#include "report/Report.h"

#include <QtCore/QMap>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Both tests below build their memos here, so memos differ only in parent, name, left edge and
// text. The name matters because printed texts are later collected by it. With a width of 150,
// left edges of 0, 200, 400 and 600 leave a gap of 50 between neighbours in one band.
TfrxMemoView* Memo(TfrxComponent* parent, const QString& name, double left, const QString& text)
{
    auto* m = new TfrxMemoView(parent);
    m->SetName(name);
    m->SetLeft(left);
    m->SetWidth(150);
    m->SetHeight(18);
    m->SetText(text);
    return m;
}

class ReportVariableAggregateTest : public CompanyTest {};

// Runs the whole path from a database query to the prepared pages. The data band prints one amount
// per row, while the footer and the summary print totals of that band reached only through
// variables. No memo here contains Sum itself, so the engine has to find the aggregate by
// following variable names.
TEST_F(ReportVariableAggregateTest, AggregatesNamedThroughVariablesAndBarePageCounters)
{
    // The ids become amounts 100, 200 and 300, for example (9702 - 9700) * 100 = 200. The first
    // arg call fills both %1 places, so the id also ends up in the currency name.
    for (int id : {9701, 9702, 9703})
        ExecCommit(QStringLiteral("insert into Currency (CurrencyID, CurrencyName, ExchangeRate) values (%1, 'C%1', %2)")
                       .arg(id)
                       .arg((id - 9700) * 100));
    TfrxReport r;
    // The report database gets the fixture's own database and transaction objects, and the query
    // is then attached to it.
    auto* db = new TfrxNvIBDatabase(r.DataPage());
    db->SetName(QStringLiteral("NvxDatabase"));
    db->SetDatabase(Db.get(), Tr.get());
    auto* q = new TfrxIBXQuery(r.DataPage());
    q->SetName(QStringLiteral("Q"));
    q->SetDatabase(db);
    // The alias AMOUNT is the field name the Amount variable asks for. The id range keeps out
    // other currencies, which would change the sums, and the order by fixes the sequence 100, 200,
    // 300 compared at the end.
    q->SetSQLText(QStringLiteral("select CurrencyID ID, cast(ExchangeRate as numeric(15,2)) AMOUNT from Currency where "
                                 "CurrencyID between 9701 and 9703 order by CurrencyID"));
    TfrxReportPage* page = r.AddReportPage(QStringLiteral("Page1"));
    auto* md = new TfrxMasterData(page);
    md->SetName(QStringLiteral("MasterData1"));
    md->SetTop(10);
    md->SetHeight(20);
    md->SetDataSetName(QStringLiteral("Q"));
    // The memo texts name variables that are added further down. It is enough that these exist
    // when PrepareReport runs.
    Memo(md, QStringLiteral("MemoAmount"), 0, QStringLiteral("[Amount]"));
    auto* footer = new TfrxFooter(page);
    footer->SetName(QStringLiteral("Footer1"));
    footer->SetTop(40);
    footer->SetHeight(20);
    Memo(footer, QStringLiteral("MemoTotal"), 0, QStringLiteral("[Total]"));
    Memo(footer, QStringLiteral("MemoDoubled"), 200, QStringLiteral("[Doubled]"));
    Memo(footer, QStringLiteral("MemoParity"), 400, QStringLiteral("[Parity]"));
    // A counter's name inside a quoted text is text, printed as written.
    Memo(footer, QStringLiteral("MemoQuoted"), 600, QStringLiteral("[if(Page# = 1, 'Page# of TotalPages#', 'x')]"));
    // A band naming the total only through another variable.
    auto* summary = new TfrxReportSummary(page);
    summary->SetName(QStringLiteral("ReportSummary1"));
    summary->SetTop(70);
    summary->SetHeight(20);
    Memo(summary, QStringLiteral("MemoSummaryDoubled"), 0, QStringLiteral("[Doubled]"));
    TfrxVariables* v = r.Variables();
    v->Add(QStringLiteral("Amount"), QStringLiteral("<Q.\"AMOUNT\">"));
    // Sum takes the variable Amount, itself a query field, and the band to add over: 100 + 200 +
    // 300 = 600.
    v->Add(QStringLiteral("Total"), QStringLiteral("[Sum([Amount], MasterData1)]"));
    // A variable naming a variable that holds the aggregate.
    v->Add(QStringLiteral("Doubled"), QStringLiteral("[[Total] * 2]"));
    // Page# has no brackets of its own here. On page 1 it gives 1 mod 2 = 1, so the text is 'odd'.
    v->Add(QStringLiteral("Parity"), QStringLiteral("[if((Page# mod 2)=1,'odd','even')]"));
    ASSERT_NO_THROW(r.PrepareReport());
    // Texts are appended per memo name in print order, so the lists also check how often a memo
    // printed: three times in the data band, once in the footer and once in the summary.
    QMap<QString, QStringList> printed;
    for (const TfrxPreparedPage& p : r.PreparedPages().Pages())
        for (const TfrxPreparedItem& it : p.Items)
            if (it.Kind == TfrxItemKind::Text)
                printed[it.Style->Name] << it.Text;
    EXPECT_EQ(printed.value(QStringLiteral("MemoAmount")), (QStringList{QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300")}));
    EXPECT_EQ(printed.value(QStringLiteral("MemoTotal")), QStringList{QStringLiteral("600")});
    // Two steps of variables: Doubled reads Total, Total reads the sum, and 600 * 2 = 1200.
    EXPECT_EQ(printed.value(QStringLiteral("MemoDoubled")), QStringList{QStringLiteral("1200")});
    EXPECT_EQ(printed.value(QStringLiteral("MemoParity")), QStringList{QStringLiteral("odd")});
    EXPECT_EQ(printed.value(QStringLiteral("MemoSummaryDoubled")), QStringList{QStringLiteral("1200")});
    EXPECT_EQ(printed.value(QStringLiteral("MemoQuoted")), QStringList{QStringLiteral("Page# of TotalPages#")});
}

// Checks the same idea without a database, with rows held in memory and a Total that guards
// against a null sum. The empty list is the important case, since no data row is there to feed the
// aggregate.
TEST(ReportVariableAggregate, MemoPrintsASumHeldInAVariableAndInAVariableOfAVariable)
{
    struct Case {
        QList<double> Amounts;
        QString Total, Double;
    };
    // The first list gives 10 + 32.5 + 0.25 = 42.75 and twice that is 85.5. The second has no
    // rows, and both memos must print 0 rather than an empty text.
    const Case cases[] = {
        {{10, 32.5, 0.25}, QStringLiteral("42.75"), QStringLiteral("85.5")},
        {{}, QStringLiteral("0"), QStringLiteral("0")},
    };
    for (const Case& c : cases) {
        // A new report per case keeps the rows and variables of one case out of the next.
        TfrxReport r;
        auto* ds = new TfrxUserDataSet(r.DataPage());
        ds->SetName(QStringLiteral("L"));
        ds->SetFields({QStringLiteral("AMOUNT")});
        for (double a : c.Amounts)
            ds->AddRow({a});
        TfrxReportPage* page = r.AddReportPage(QStringLiteral("Page1"));
        auto* data = new TfrxMasterData(page);
        data->SetName(QStringLiteral("MasterData1"));
        data->SetTop(10);
        data->SetHeight(20);
        data->SetDataSetName(QStringLiteral("L"));
        Memo(data, QStringLiteral("Line"), 0, QStringLiteral("[<L.\"AMOUNT\">]"));
        auto* summary = new TfrxReportSummary(page);
        summary->SetName(QStringLiteral("Summary1"));
        summary->SetTop(40);
        summary->SetHeight(20);
        Memo(summary, QStringLiteral("TotalMemo"), 0, QStringLiteral("[Total]"));
        Memo(summary, QStringLiteral("DoubleMemo"), 200, QStringLiteral("[Double]"));
        // Total is added before Amount, which it names, so the order of adding must not matter.
        // The band is written MASTERDATA1 but is called MasterData1, so its name has to be matched
        // without regard to case.
        r.Variables()->Add(QStringLiteral("Total"),
                           QStringLiteral("[if([SUM([Amount],MASTERDATA1)]=null, 0, [SUM([Amount],MASTERDATA1)])]"));
        r.Variables()->Add(QStringLiteral("Amount"), QStringLiteral("<L.\"AMOUNT\">"));
        r.Variables()->Add(QStringLiteral("Double"), QStringLiteral("[[Total] * 2]"));
        r.PrepareReport();
        // Assignment keeps only the last text for a name. That is enough for the two summary
        // memos; the texts of Line are not compared.
        QMap<QString, QString> printed;
        for (const TfrxPreparedPage& p : r.PreparedPages().Pages())
            for (const TfrxPreparedItem& it : p.Items)
                if (it.Kind == TfrxItemKind::Text)
                    printed[it.Style->Name] = it.Text;
        EXPECT_EQ(printed.value(QStringLiteral("TotalMemo")), c.Total) << c.Amounts.size();
        EXPECT_EQ(printed.value(QStringLiteral("DoubleMemo")), c.Double) << c.Amounts.size();
    }
}

} // namespace
