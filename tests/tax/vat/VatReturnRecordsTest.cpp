// The VAT return's bookkeeping of the invoices and returns on a return and of the returns of a
// period: each invoice once, each return once and found by its invoice in the order added.

#include "tax/PPN1106Unit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> ReturnsOf(TPPNInvoice& list, int invoiceId, bool input)
{
    std::vector<int> out;
    int position = 0, returnId = -7;
    bool found = true;
    while (true) {
        if (input)
            list.FindInputReturn(invoiceId, position, found, returnId);
        else
            list.FindOutputReturn(invoiceId, position, found, returnId);
        if (!found)
            break;
        out.push_back(returnId);
    }
    return out;
}

TEST(VatReturnRecords, InvoicesAndReturnsAreListedOnce)
{
    TPPNInvoice list;
    list.AddOutputInvoice(5);
    list.AddOutputInvoice(5);
    list.AddInputInvoice(5);
    EXPECT_EQ(list.OutputInvoices().Count(), 1);
    EXPECT_EQ(list.InputInvoices().Count(), 1);

    list.AddInputReturn(5, 100);
    list.AddInputReturn(5, 101);
    list.AddInputReturn(6, 102);
    EXPECT_EQ(ReturnsOf(list, 5, true), (std::vector<int>{100, 101}));
    // The same return again with another invoice moves to it.
    list.AddInputReturn(6, 100);
    EXPECT_EQ(list.InputReturns().Count(), 3);
    EXPECT_EQ(ReturnsOf(list, 5, true), (std::vector<int>{101}));
    EXPECT_EQ(ReturnsOf(list, 6, true), (std::vector<int>{100, 102}));

    int position = 3, returnId = 9;
    bool found = true;
    list.FindOutputReturn(5, position, found, returnId);
    EXPECT_FALSE(found);
    EXPECT_EQ(position, 3);
    EXPECT_EQ(returnId, 9);

    list.Clear();
    EXPECT_EQ(list.InputReturns().Count(), 0);
    EXPECT_TRUE(ReturnsOf(list, 6, true).empty());
}

TEST(VatReturnRecords, ReturnsOfAPeriodAreFoundByYearAndMonths)
{
    TTaxPembetulan periods;
    EXPECT_EQ(periods.FindTaxRec(2026, 3, 3), nullptr);
    TTaxRec* r = periods.AddTaxRec();
    r->SetPPNYear(2026);
    r->SetFromPeriod(3);
    r->SetToPeriod(3);
    r->SetPembetulan(1);
    EXPECT_EQ(periods.FindTaxRec(2026, 3, 3), r);
    EXPECT_EQ(periods.FindTaxRec(2026, 3, 4), nullptr);
    EXPECT_EQ(periods.FindTaxRec(2025, 3, 3), nullptr);
}

} // namespace
