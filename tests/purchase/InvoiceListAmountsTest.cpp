// The purchase invoice list as the clerk reads it: a bill of a vendor in another currency shows
// each of its amounts in the vendor's currency with its tax part in rupiah after a "+", the down
// payment it used too; a rupiah bill shows one number.

#include "PurchaseFixture.h"
#include "ShownWindow.h"

#include "purchase/APInvoicesForm.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTableWidget>

namespace purchasetest {

TEST_F(PurchaseTest, ADollarBillShowsItsAmountsAndItsDownPaymentWithTheirRupiahTax)
{
    // A down payment of 200 dollars with 10% tax at 14,000: 220 dollars, 280,000 of tax.
    auto dp = Module(-1, false, DollarVendor);
    dp->SetIsDownPayment(true);
    dp->SetRate(C("14000"));
    dp->SetFiscalRate(C("14000"));
    dp->AppendExpense(QStringLiteral("1501"), C("200"));
    dp->SetTaxes(1, 0);
    dp->SetInvoiceIsTaxable(true);
    dp->SaveAndCommit();
    const int dpID = dp->Header().APInvoiceID;
    dp.reset();
    // The final bill: 10 at 50 dollars (500, 50 of tax), half the down payment used.
    auto final = Invoice({{"B", "10", "50"}}, DollarVendor);
    final->SetRate(C("14000"));
    final->SetFiscalRate(C("14000"));
    final->SetTaxes(1, 0);
    final->SetInvoiceIsTaxable(true);
    final->SetDownPaymentUse(dpID, C("110"));
    final->SaveAndCommit();
    const int id = final->Header().APInvoiceID;
    final.reset();
    ASSERT_EQ(Read(QStringLiteral("select ROUNDEDTAX1DP from APINV where APINVOICEID = %1").arg(id)), C("140000"));
    // A rupiah bill beside them.
    const int rupiah = SavedInvoice("B", "1", "1000");

    auto list = Shown(std::make_unique<TfrmAPInvoices>(nullptr, Db.get(), Clerk, true));
    list->chkDate->setChecked(false);
    ASSERT_EQ(list->DBGrid->rowCount(), 3);
    const auto cell = [&](int docID, int column) {
        for (int row = 0; row < list->DBGrid->rowCount(); ++row)
            if (list->Rows()[size_t(row)].ID == docID)
                return list->DBGrid->item(row, column)->text();
        return QStringLiteral("(not listed)");
    };
    struct Case {
        int id;
        int column;
        const char* text;
    };
    const Case cases[] = {
        // 100 dollars of down payment before its tax, and its 140,000 of tax in rupiah.
        {id, TfrmAPInvoices::ColDownPayment, "100+140,000"},
        // Owed: 500 dollars less the 100 used, and the 700,000 of tax less the 140,000 it claimed.
        {id, TfrmAPInvoices::ColOwing, "400+560,000"},
        {id, TfrmAPInvoices::ColPaid, "0+0"},
        {id, TfrmAPInvoices::ColReturned, "0+0"},
        {dpID, TfrmAPInvoices::ColDownPayment, "0+0"},
        {dpID, TfrmAPInvoices::ColOwing, "200+280,000"},
        {rupiah, TfrmAPInvoices::ColDownPayment, "0"},
        {rupiah, TfrmAPInvoices::ColOwing, "1,100"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cell(c.id, c.column), QString::fromLatin1(c.text)) << "invoice " << c.id << " column " << c.column;
}

} // namespace purchasetest
