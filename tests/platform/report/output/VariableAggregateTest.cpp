// Totals over a list that a printed memo reaches through report variables: the memo prints
// "[Total]", the variable holds the sum over the list's data band, possibly through another
// variable, as the printed-form templates write them.

#include "report/Report.h"

#include <gtest/gtest.h>

namespace {

// Creates a memo of fixed size under the given band. The name passed in is the key under which the
// test later finds the printed text.
TfrxMemoView* AddMemo(TfrxComponent* parent, const QString& name, double left, const QString& text)
{
    auto* m = new TfrxMemoView(parent);
    m->SetName(name);
    m->SetLeft(left);
    m->SetWidth(150);
    m->SetHeight(18);
    m->SetText(text);
    return m;
}

// Each case fills an in-memory list, prints it through a data band and reads the totals from the
// summary band. Double reaches the sum only by way of Total, so both a direct and a nested
// variable are covered.
TEST(ReportVariableAggregate, MemoPrintsASumHeldInAVariableAndInAVariableOfAVariable)
{
    struct Case {
        QList<double> Amounts;
        QString Total, Double;
    };
    // Expected texts follow from the rows: 10 + 32.5 + 0.25 = 42.75, doubled 85.5. Without rows
    // both must print 0.
    const Case cases[] = {
        {{10, 32.5, 0.25}, QStringLiteral("42.75"), QStringLiteral("85.5")},
        {{}, QStringLiteral("0"), QStringLiteral("0")},
    };
    for (const Case& c : cases) {
        // The report is built anew for every case, so no row or variable is carried over.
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
        AddMemo(data, QStringLiteral("Line"), 0, QStringLiteral("[<L.\"AMOUNT\">]"));
        auto* summary = new TfrxReportSummary(page);
        summary->SetName(QStringLiteral("Summary1"));
        summary->SetTop(40);
        summary->SetHeight(20);
        AddMemo(summary, QStringLiteral("TotalMemo"), 0, QStringLiteral("[Total]"));
        AddMemo(summary, QStringLiteral("DoubleMemo"), 200, QStringLiteral("[Double]"));
        // The null test turns a missing sum into 0, and Double then works out 0 * 2. Amount is
        // added only afterwards, and the band name differs in case from the one set above; both
        // must still resolve.
        r.Variables()->Add(QStringLiteral("Total"),
                           QStringLiteral("[if([SUM([Amount],MASTERDATA1)]=null, 0, [SUM([Amount],MASTERDATA1)])]"));
        r.Variables()->Add(QStringLiteral("Amount"), QStringLiteral("<L.\"AMOUNT\">"));
        r.Variables()->Add(QStringLiteral("Double"), QStringLiteral("[[Total] * 2]"));
        r.PrepareReport();
        // One text per name is kept, the last one printed, which suits memos in a summary band.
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
