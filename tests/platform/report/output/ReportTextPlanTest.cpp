// Memo texts print the same on every record however often the engine meets them: the parts of
// a text, the kind of each expression and the meaning of each name are worked out once, and a
// text that a script changes for one record is read again for that record and the next.

#include "support/QStringPrint.h"
#include "report/Report.h"

#include <QtCore/QMap>
#include <gtest/gtest.h>

namespace {

TEST(ReportTextPlan, EveryRecordPrintsItsOwnValuesThroughTheSameTexts)
{
    struct Case {
        const char* Text;
        QStringList Printed; // one text per record
    };
    const Case cases[] = {
        {"No [Line#]: [<L.\"NAME\">]", {"No 1: a", "No 2: b", "No 3: c"}},
        {"[<L.\"AMOUNT\"> * 2] and [L.\"NAME\"]", {"2 and a", "4 and b", "6 and c"}},
        {"[unclosed", {"[unclosed", "[unclosed", "[unclosed"}},
        {"['[' + <L.\"NAME\"> + ']']", {"[a]", "[b]", "[c]"}},
        {"[Label] [Label]", {"L-a L-a", "L-b L-b", "L-c L-c"}},
        {"plain", {"plain", "plain", "plain"}},
        {"[<Line#>][<L.\"NAME\">][Page#]", {"1a1", "2b1", "3c1"}},
    };
    TfrxReport r;
    auto* ds = new TfrxUserDataSet(r.DataPage());
    ds->SetName(QStringLiteral("L"));
    ds->SetFields({QStringLiteral("NAME"), QStringLiteral("AMOUNT")});
    ds->AddRow({QStringLiteral("a"), 1});
    ds->AddRow({QStringLiteral("b"), 2});
    ds->AddRow({QStringLiteral("c"), 3});
    TfrxReportPage* page = r.AddReportPage(QStringLiteral("Page1"));
    auto* data = new TfrxMasterData(page);
    data->SetName(QStringLiteral("MasterData1"));
    data->SetTop(10);
    data->SetHeight(20);
    data->SetDataSetName(QStringLiteral("L"));
    int n = 0;
    for (const Case& c : cases) {
        auto* m = new TfrxMemoView(data);
        m->SetName(QStringLiteral("Memo%1").arg(++n));
        m->SetLeft(n * 60);
        m->SetWidth(55);
        m->SetHeight(18);
        m->SetText(QString::fromUtf8(c.Text));
    }
    // A memo whose script gives it another text for the second record only: the band puts the
    // first text back after that record.
    auto* changed = new TfrxMemoView(data);
    changed->SetName(QStringLiteral("Changed"));
    changed->SetLeft(600);
    changed->SetWidth(55);
    changed->SetHeight(18);
    changed->SetText(QStringLiteral("x [<L.\"NAME\">]"));
    changed->SetOnBeforePrint(QStringLiteral("ChangedOnBeforePrint"));
    r.SetScriptText(QStringLiteral("procedure ChangedOnBeforePrint(Sender: TfrxComponent);\nbegin\n"
                                   "  if <Line#> = 2 then TfrxMemoView(Sender).Text := 'second [<L.\"AMOUNT\">]';\nend;\n"
                                   "begin\nend."));
    r.Variables()->Add(QStringLiteral("Label"), QStringLiteral("'L-' + <L.\"NAME\">"));
    ASSERT_NO_THROW(r.PrepareReport());
    QMap<QString, QStringList> printed;
    for (const TfrxPreparedPage& p : r.PreparedPages().Pages())
        for (const TfrxPreparedItem& it : p.Items)
            if (it.Kind == TfrxItemKind::Text)
                printed[it.Style->Name] << it.Text;
    n = 0;
    for (const Case& c : cases)
        EXPECT_EQ(printed.value(QStringLiteral("Memo%1").arg(++n)), c.Printed) << c.Text;
    EXPECT_EQ(printed.value(QStringLiteral("Changed")), (QStringList{QStringLiteral("x a"), QStringLiteral("second 2"), QStringLiteral("x c")}));
}

} // namespace

namespace {

// A script that sets the memo's expression marks to "<<" and ">>": brackets print as they are and
// the marked expressions are worked out; a memo left alone keeps its brackets.
TEST(ReportTextPlan, ExpressionMarksSetByAScriptLeaveBracketsAsTheyAre)
{
    TfrxReport r;
    auto* ds = new TfrxUserDataSet(r.DataPage());
    ds->SetName(QStringLiteral("L"));
    ds->SetFields({QStringLiteral("NAME")});
    ds->AddRow({QStringLiteral("a")});
    ds->AddRow({QStringLiteral("b")});
    TfrxReportPage* page = r.AddReportPage(QStringLiteral("Page1"));
    auto* data = new TfrxMasterData(page);
    data->SetName(QStringLiteral("MasterData1"));
    data->SetTop(10);
    data->SetHeight(20);
    data->SetDataSetName(QStringLiteral("L"));
    auto* marked = new TfrxMemoView(data);
    marked->SetName(QStringLiteral("Marked"));
    marked->SetWidth(120);
    marked->SetHeight(18);
    marked->SetText(QStringLiteral("x"));
    marked->SetOnBeforePrint(QStringLiteral("MarkedOnBeforePrint"));
    auto* plain = new TfrxMemoView(data);
    plain->SetName(QStringLiteral("Plain"));
    plain->SetLeft(200);
    plain->SetWidth(120);
    plain->SetHeight(18);
    plain->SetText(QStringLiteral("[<L.\"NAME\">]"));
    r.SetScriptText(QStringLiteral("procedure MarkedOnBeforePrint(Sender: TfrxComponent);\nbegin\n"
                                   "  TfrxMemoView(Sender).ExpressionDelimiters := '<<,>>';\n"
                                   "  TfrxMemoView(Sender).Memo.Text := '[kode] <<L.\"NAME\">> [<L.\"NAME\">]';\nend;\n"
                                   "begin\nend."));
    ASSERT_NO_THROW(r.PrepareReport());
    QMap<QString, QStringList> printed;
    for (const TfrxPreparedPage& p : r.PreparedPages().Pages())
        for (const TfrxPreparedItem& it : p.Items)
            if (it.Kind == TfrxItemKind::Text)
                printed[it.Style->Name] << it.Text;
    EXPECT_EQ(printed.value(QStringLiteral("Marked")),
              (QStringList{QStringLiteral("[kode] a [<L.\"NAME\">]"), QStringLiteral("[kode] b [<L.\"NAME\">]")}));
    EXPECT_EQ(printed.value(QStringLiteral("Plain")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

} // namespace
