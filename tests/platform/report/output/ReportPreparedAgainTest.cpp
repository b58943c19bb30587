// A report prepared again: its script's running totals (a report variable it makes, a declared
// counter it counts by name) start again from what they were before the script ran,
// so the same rows give the same pages; a value code sets between two preparations stays. A
// script reading a field by name reads the right column after the set's fields change.

#include "report/Report.h"

#include <QtCore/QMap>
#include <gtest/gtest.h>

namespace preparedagain {

TfrxMemoView* AgainMemo(TfrxComponent* parent, const QString& name, double left, const QString& text)
{
    auto* m = new TfrxMemoView(parent);
    m->SetName(name);
    m->SetLeft(left);
    m->SetWidth(150);
    m->SetHeight(18);
    m->SetText(text);
    return m;
}

QMap<QString, QStringList> Printed(const TfrxReport& r)
{
    QMap<QString, QStringList> printed;
    for (const TfrxPreparedPage& p : r.PreparedPages().Pages())
        for (const TfrxPreparedItem& it : p.Items)
            if (it.Kind == TfrxItemKind::Text)
                printed[it.Style->Name] << it.Text;
    return printed;
}

// Rows 1, 2 and 3 summed and counted by the band's script, the sums printed by the footer; each
// row prints the field the script reads by name.
struct TTotalsReport {
    TfrxReport R;
    TfrxUserDataSet* Rows;
    TTotalsReport()
    {
        Rows = new TfrxUserDataSet(R.DataPage());
        Rows->SetName(QStringLiteral("L"));
        Rows->SetFields({QStringLiteral("NAME"), QStringLiteral("AMOUNT")});
        for (int i = 1; i <= 3; ++i)
            Rows->AddRow({QStringLiteral("r%1").arg(i), i});
        TfrxReportPage* page = R.AddReportPage(QStringLiteral("Page1"));
        auto* data = new TfrxMasterData(page);
        data->SetName(QStringLiteral("MasterData1"));
        data->SetTop(10);
        data->SetHeight(20);
        data->SetDataSetName(QStringLiteral("L"));
        data->SetOnBeforePrint(QStringLiteral("MasterData1OnBeforePrint"));
        AgainMemo(data, QStringLiteral("Read"), 0, QString());
        auto* footer = new TfrxFooter(page);
        footer->SetName(QStringLiteral("Footer1"));
        footer->SetTop(40);
        footer->SetHeight(20);
        AgainMemo(footer, QStringLiteral("MemoByIndex"), 0, QStringLiteral("[Report.Variables['ByIndex']]"));
        AgainMemo(footer, QStringLiteral("MemoCounter"), 400, QStringLiteral("[Counter]"));
        R.Variables()->Add(QStringLiteral("Counter"), 0);
        R.SetScriptText(QStringLiteral(
            "procedure MasterData1OnBeforePrint(Sender: TfrxComponent);\n"
            "begin\n"
            "  if Report.Variables['ByIndex'] = Null then Report.Variables['ByIndex'] := 0;\n"
            "  Report.Variables['ByIndex'] := Report.Variables['ByIndex'] + L.FieldByName('AMOUNT').AsVariant;\n"
            "  Counter := Counter + 1;\n"
            "  Read.Memo.Text := VarToStr(L.FieldByName('AMOUNT').AsVariant);\n"
            "end;\n"
            "begin end."));
    }
};

} // namespace preparedagain

using namespace preparedagain;

TEST(ReportPreparedAgain, TheScriptsTotalsStartAgainAndTheSameRowsGiveTheSamePages)
{
    TTotalsReport t;
    ASSERT_NO_THROW(t.R.PrepareReport());
    const QMap<QString, QStringList> first = Printed(t.R);
    EXPECT_EQ(first.value(QStringLiteral("MemoByIndex")), QStringList{QStringLiteral("6")});
    EXPECT_EQ(first.value(QStringLiteral("MemoCounter")), QStringList{QStringLiteral("3")});
    EXPECT_EQ(first.value(QStringLiteral("Read")), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // After the preparation the script's values are there to read.
    EXPECT_EQ(t.R.Variables()->Value(QStringLiteral("Counter")).toInt(), 3);
    for (int again = 0; again < 2; ++again) {
        SCOPED_TRACE(again);
        ASSERT_NO_THROW(t.R.PrepareReport());
        EXPECT_EQ(Printed(t.R), first);
    }
    // A counter code sets between two preparations counts on from there.
    t.R.Variables()->SetValue(QStringLiteral("Counter"), 100);
    ASSERT_NO_THROW(t.R.PrepareReport());
    EXPECT_EQ(Printed(t.R).value(QStringLiteral("MemoCounter")), QStringList{QStringLiteral("103")});
    EXPECT_EQ(Printed(t.R).value(QStringLiteral("MemoByIndex")), QStringList{QStringLiteral("6")});
}

TEST(ReportPreparedAgain, AFieldReadByNameIsFoundAgainWhenTheFieldsChange)
{
    TTotalsReport t;
    ASSERT_NO_THROW(t.R.PrepareReport());
    // The same names in another order, other values: the script reads AMOUNT where it is now.
    t.Rows->SetFields({QStringLiteral("AMOUNT"), QStringLiteral("NAME")});
    t.Rows->ClearRows();
    for (int i = 1; i <= 3; ++i)
        t.Rows->AddRow({i * 100, QStringLiteral("r%1").arg(i)});
    ASSERT_NO_THROW(t.R.PrepareReport());
    const QMap<QString, QStringList> printed = Printed(t.R);
    EXPECT_EQ(printed.value(QStringLiteral("Read")),
              (QStringList{QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300")}));
    EXPECT_EQ(printed.value(QStringLiteral("MemoByIndex")), QStringList{QStringLiteral("600")});
    // A field the set no longer has is refused by name, not read from where it was.
    t.Rows->SetFields({QStringLiteral("NAME")});
    t.Rows->ClearRows();
    t.Rows->AddRow({QStringLiteral("r1")});
    try {
        t.R.PrepareReport();
        ADD_FAILURE() << "a field the set does not have was read";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("AMOUNT"))) << e.Message().toStdString();
    }
}
