// Down payments billed with tax: the down-payment invoice claims the tax on what it bills, and
// the final invoice that uses part of it claims only the rest of its own tax, taking the down
// payment off its account without the tax already claimed.

#include "PurchaseFixture.h"

#include "core/ProjectResourceString.h"
#include "purchase/APInvoicesForm.h"
#include "core/PurchaseText.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTableWidget>

using namespace ProjectResourceString;

namespace purchasetest {

TEST_F(PurchaseTest, ATaxedDownPaymentsTaxIsClaimedOnceBetweenItsInvoiceAndTheFinalOne)
{
    auto dp = Module();
    dp->SetIsDownPayment(true);
    dp->AppendExpense(QString(Accounts::PurchaseAdvance), C("4000"));
    ASSERT_TRUE(dp->Header().InvoiceIsTaxable);
    EXPECT_EQ(dp->Header().Tax1Amount, C("400"));
    EXPECT_EQ(dp->Header().InvoiceAmount, C("4400"));
    dp->SaveAndCommit();
    const int dpID = dp->Header().APInvoiceID, dpGL = dp->Header().GLHistID;
    EXPECT_EQ(JournalAmount(dpGL, Accounts::PurchaseAdvance), C("4000"));
    EXPECT_EQ(JournalAmount(dpGL, Accounts::VATIn), C("400"));
    EXPECT_EQ(JournalAmount(dpGL, Accounts::Payable), C("-4400"));

    // Half of it used: 2,000 of down payment and 200 of its tax.
    auto final = Invoice({{"B", "10", "1000"}}); // 10,000 and 1,000 tax
    final->SetInvoiceIsTaxable(false);
    final->SetDownPaymentUse(dpID, C("2200"));
    EXPECT_TRUE(final->Header().InvoiceIsTaxable); // the taxed down payment taxes it
    EXPECT_EQ(final->Header().Tax1AmountDP, C("200"));
    EXPECT_EQ(final->Header().Owing, C("8800"));
    EXPECT_EQ(MessageOf([&] { final->SetInvoiceIsTaxable(false); }), MSG_PI_USED_TAXABLE_DP.Text());
    final->SaveAndCommit();
    const int id = final->Header().APInvoiceID, gl = final->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), C("10000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::VATIn), C("800"));
    EXPECT_EQ(JournalAmount(gl, Accounts::PurchaseAdvance), C("-2000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("-8800"));
    EXPECT_EQ(Read(QStringLiteral("select TAX1AMOUNTDP from APInv where APInvoiceID = %1").arg(id)), C("200"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(id)), C("8800"));
    {
        // The list of invoices shows what the down payment took off it.
        TfrmAPInvoices list(nullptr, Db.get(), Clerk, true);
        list.chkDate->setChecked(false);
        list.cbOutstand->setChecked(false);
        ASSERT_EQ(list.Rows().size(), 2u);
        for (int row = 0; row < 2; ++row)
            if (list.Rows()[size_t(row)].ID == id) {
                EXPECT_EQ(list.DBGrid->item(row, TfrmAPInvoices::ColDownPayment)->text(), QStringLiteral("2,200"));
                EXPECT_EQ(list.DBGrid->item(row, TfrmAPInvoices::ColOwing)->text(), QStringLiteral("8,800"));
            }
            else
                EXPECT_EQ(list.DBGrid->item(row, TfrmAPInvoices::ColDownPayment)->text(), QStringLiteral("0"));
    }
    // Opened again, it shows the same.
    auto again = Module(id);
    EXPECT_EQ(again->Header().Tax1AmountDP, C("200"));
    EXPECT_EQ(again->Header().Owing, C("8800"));
    // Over both invoices the tax claimed is the final invoice's own, the down payment's account
    // holds what is left of it.
    EXPECT_EQ(Balance(Accounts::VATIn), C("1200"));
    EXPECT_EQ(Balance(Accounts::PurchaseAdvance), C("2000"));
    ExpectBooksBalance();
}

} // namespace purchasetest
