// The statement of owners' equity as it prints: total lines at the description's left edge with
// bold balances shifted one column right while the option is on, the other lines indented by ten
// with plain balances, a rule above the closing balance, and no grand total.
#include "FinancialAnalysisFixture.h"

#include "report/PreparedPages.h"
#include "reports/financial/FinancialAnalysisReports.h"
#include "support/CompanyFixture.h"

#include <QtCore/QRegularExpression>
#include <gtest/gtest.h>

using namespace financialreporttest;

namespace {

class OwnersEquityLayoutTest : public FinancialAnalysisTest {
protected:
    std::vector<TfrxPreparedItem> Items() const
    {
        std::vector<TfrxPreparedItem> items;
        const TfrxPreparedPages& pages = LastReport->PreparedPages();
        for (int p = 0; p < pages.Count(); ++p)
            for (const TfrxPreparedItem& item : pages.Page(p).Items)
                if (item.Kind == TfrxItemKind::Text)
                    items.push_back(item);
        return items;
    }
};

const TfrxPreparedItem* ItemOf(const std::vector<TfrxPreparedItem>& items, const QString& text)
{
    for (const TfrxPreparedItem& i : items)
        if (i.Text.trimmed() == text)
            return &i;
    return nullptr;
}

// The amount on the line's row, right of its description.
const TfrxPreparedItem* AmountOf(const std::vector<TfrxPreparedItem>& items, const TfrxPreparedItem& line)
{
    for (const TfrxPreparedItem& i : items)
        if (&i != &line && qAbs(i.Bounds.top() - line.Bounds.top()) < 0.01 && i.Bounds.left() >= line.Bounds.right() - 0.01 &&
            !i.Text.trimmed().isEmpty())
            return &i;
    return nullptr;
}

} // namespace

TEST_F(OwnersEquityLayoutTest, TotalsPrintBoldAtTheLeftEdgeShiftedWhileAskedAndTheClosingBalanceUnderARule)
{
    const struct {
        const char* Text;
        bool Total, Rule;
    } lines[] = {{"Ekuitas pemilik pada awal periode", true, false}, {"Laba Bersih", false, false},
                 {"Investasi pada periode", false, false},          {"Dikurangi Penarikan", false, false},
                 {"Kenaikan Ekuitas Pemilik", true, false},         {"Ekuitas pemilik pada akhir periode", true, true}};
    for (const bool shift : {true, false}) {
        auto r = Report<TNvxReportOwnersEquityStatment>(D(2025, 6, 1), D(2026, 5, 31));
        EXPECT_TRUE(r->Definition().Flag("OPTIONSHIFTRIGHTTOTALBALANCE"));
        EXPECT_TRUE(r->Definition().Flag("SHIFTRIGHTTOTALBALANCE")) << "the shift starts on";
        r->Definition().SetFlag("SHIFTRIGHTTOTALBALANCE", shift);
        const QStringList rows = Printed(*r);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        const std::vector<TfrxPreparedItem> items = Items();
        const TfrxPreparedItem* opening = ItemOf(items, QLatin1String(lines[0].Text));
        const TfrxPreparedItem* income = ItemOf(items, QLatin1String(lines[1].Text));
        ASSERT_NE(opening, nullptr) << rows.join(u'\n').toStdString();
        ASSERT_NE(income, nullptr);
        const TfrxPreparedItem* plain = AmountOf(items, *income);
        ASSERT_NE(plain, nullptr);
        for (const auto& l : lines) {
            const TfrxPreparedItem* text = ItemOf(items, QLatin1String(l.Text));
            ASSERT_NE(text, nullptr) << l.Text;
            EXPECT_NEAR(text->Bounds.left() - opening->Bounds.left(), l.Total ? 0.0 : 10 * 25.4 / 96, 0.01) << l.Text;
            const TfrxPreparedItem* amount = AmountOf(items, *text);
            ASSERT_NE(amount, nullptr) << l.Text;
            EXPECT_EQ(amount->Style->Font.Bold, l.Total) << l.Text << " shift " << shift;
            EXPECT_EQ((amount->Style->Frame.Sides & fsTop) != 0, l.Rule) << l.Text;
            // A shifted total stands one column width right of the plain balances.
            const double offset = amount->Bounds.left() - plain->Bounds.left();
            if (l.Total && shift)
                EXPECT_NEAR(offset, amount->Bounds.width(), 0.01) << l.Text;
            else
                EXPECT_NEAR(offset, 0.0, 0.01) << l.Text << " shift " << shift;
        }
        // Six lines and no grand total: no amount prints below the closing line.
        const TfrxPreparedItem* closing = ItemOf(items, QLatin1String(lines[5].Text));
        static const QRegularExpression amount(QStringLiteral("^-?[0-9,]+\\.[0-9]{2}$"));
        for (const TfrxPreparedItem& i : items)
            if (i.Bounds.top() > closing->Bounds.top() + 0.01 && amount.match(i.Text.trimmed()).hasMatch())
                ADD_FAILURE() << "printed below the closing line: " << i.Text.toStdString();
    }
}

// In English the six lines, the column captions and the title print as the language gives them,
// each apostrophe once.
TEST_F(OwnersEquityLayoutTest, TheEnglishStatementPrintsItsLinesWithOneApostrophe)
{
    Indonesian.reset();
    auto r = Report<TNvxReportOwnersEquityStatment>(D(2025, 6, 1), D(2026, 5, 31));
    const QStringList rows = Printed(*r);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    const std::vector<TfrxPreparedItem> items = Items();
    for (const char* text : {"Statement of Owner's Equity Changes", "Description", "Balance", "Owner's equity at begining period", "Net Income",
                             "Investment on period", "Less Withdrawals", "Increase in Owner's Equity", "Owner's equity at end of period"})
        EXPECT_NE(ItemOf(items, QLatin1String(text)), nullptr) << text << "\n" << rows.join(u'\n').toStdString();
    for (const TfrxPreparedItem& i : items)
        EXPECT_FALSE(i.Text.contains(QLatin1String("''"))) << i.Text.toStdString();
}

// A database whose procedure gives a line the statement does not know (type 7 between the net
// income and the closing equity): the line prints its stored code as description, indented, with
// a plain balance that opens nothing, and the known lines around it print and drill as before.
TEST_F(OwnersEquityLayoutTest, ALineTypeItDoesNotKnowPrintsItsCodeAndOpensNothing)
{
    {
        testsupport::CompanySession s(*Db);
        s.Q.SetSQLText(QStringLiteral(
            "CREATE OR ALTER PROCEDURE CHANGE_EQUITY (ADATE1 DATE, ADATE2 DATE) RETURNS (LINETYPE INTEGER, BALANCETYPE INTEGER, "
            "BALANCE NUMERIC(18,4)) AS BEGIN LINETYPE = 2; BALANCETYPE = 0; BALANCE = 5; SUSPEND; LINETYPE = 7; BALANCE = 7; SUSPEND; "
            "LINETYPE = 6; BALANCETYPE = 1; BALANCE = 12; SUSPEND; END"));
        s.Q.ExecQuery();
        s.T.Commit();
    }
    auto r = Report<TNvxReportOwnersEquityStatment>(D(2025, 6, 1), D(2026, 5, 31));
    const QStringList rows = Printed(*r);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    const std::vector<TfrxPreparedItem> items = Items();
    const TfrxPreparedItem* income = ItemOf(items, QStringLiteral("Laba Bersih"));
    const TfrxPreparedItem* unknown = ItemOf(items, QStringLiteral("7"));
    const TfrxPreparedItem* closing = ItemOf(items, QStringLiteral("Ekuitas pemilik pada akhir periode"));
    ASSERT_NE(income, nullptr) << rows.join(u'\n').toStdString();
    ASSERT_NE(unknown, nullptr) << rows.join(u'\n').toStdString();
    ASSERT_NE(closing, nullptr);
    EXPECT_NEAR(unknown->Bounds.left(), income->Bounds.left(), 0.01);
    const TfrxPreparedItem* amount = AmountOf(items, *unknown);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->Text.trimmed(), QStringLiteral("7.00"));
    EXPECT_FALSE(amount->Style->Font.Bold);
    EXPECT_TRUE(amount->TagStr.isEmpty()) << amount->TagStr.toStdString();
    EXPECT_TRUE(AmountOf(items, *income)->TagStr.contains(QLatin1String("<PAGENAME>TNvxReportProfitLoss_Standard</PAGENAME>")));
    EXPECT_TRUE(AmountOf(items, *closing)->TagStr.isEmpty());
    EXPECT_EQ(AmountOf(items, *closing)->Text.trimmed(), QStringLiteral("12.00"));
}
