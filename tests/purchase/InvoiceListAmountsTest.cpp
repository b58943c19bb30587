// The purchase invoice list as the clerk reads it: a bill of a vendor in another currency shows
// each of its amounts in the vendor's currency with its tax part in rupiah after a "+", the down
// payment it used too; a rupiah bill shows one number. A delete from the list is refused for the
// first kind of document that would be left without the invoice, told by its bill number.

#include "PurchaseFixture.h"
#include "ReturnFixture.h"
#include "ShownWindow.h"

#include "core/ProjectResourceString.h"
#include "purchase/APInvoicesForm.h"
#include "core/PurchaseText.h"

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
    dp->AppendExpense(QString(Accounts::PurchaseAdvance), C("200"));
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
    list->cbOutstand->setChecked(false);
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

// What was paid with the bill itself and what its down payments took off it show together
// under the down payment, as the bill stores them: the list's columns add up to what it owes.
TEST_F(PurchaseTest, CashPaidWithTheBillShowsUnderItsDownPayment)
{
    auto cash = Invoice({{"B", "1", "1000"}});
    cash->SetPayment(QString(Accounts::Cash), C("300"), cash->Header().InvoiceDate);
    cash->SaveAndCommit();
    const int id = cash->Header().APInvoiceID;
    cash.reset();
    ASSERT_EQ(Read(QStringLiteral("select DPAMOUNT from APINV where APINVOICEID = %1").arg(id)), C("300"));
    auto list = Shown(std::make_unique<TfrmAPInvoices>(nullptr, Db.get(), Clerk, true));
    list->chkDate->setChecked(false);
    list->cbOutstand->setChecked(false);
    ASSERT_EQ(list->DBGrid->rowCount(), 1);
    EXPECT_EQ(list->DBGrid->item(0, TfrmAPInvoices::ColAmount)->text(), QStringLiteral("1,100"));
    EXPECT_EQ(list->DBGrid->item(0, TfrmAPInvoices::ColPaid)->text(), QStringLiteral("0"));
    EXPECT_EQ(list->DBGrid->item(0, TfrmAPInvoices::ColDownPayment)->text(), QStringLiteral("300"));
    EXPECT_EQ(list->DBGrid->item(0, TfrmAPInvoices::ColOwing)->text(), QStringLiteral("800"));
}

TEST_F(ReturnTest, ADeleteFromTheListIsRefusedForTheFirstDocumentLeftWithoutTheInvoice)
{
    using namespace ProjectResourceString;
    const auto numbered = [&](int id, const char* number) {
        ExecCommit(QStringLiteral("update APINV set INVOICENO = '%1' where APINVOICEID = %2").arg(QLatin1String(number)).arg(id));
        return id;
    };
    // Paid and returned: the payment is told.
    const int paidReturned = numbered(SavedInvoice("A", "10", "1000"), "BILL-PR");
    SavedReturn(paidReturned, 1, "2");
    {
        auto pay = Payment(-1, Vendor);
        pay->TogglePayment(paidReturned);
        pay->SaveAndCommit();
    }
    const int returned = numbered(SavedInvoice("A", "5", "1000"), "BILL-R");
    SavedReturn(returned, 1, "1");
    auto ri = Invoice({{"B", "3", "1000"}}, Vendor, true);
    ri->SaveAndCommit();
    const int receipt = numbered(ri->Header().APInvoiceID, "RI-1");
    ri.reset();
    {
        auto bill = Module();
        bill->CopyReceiveItem(receipt);
        bill->SaveAndCommit();
    }
    auto dp = Module();
    dp->SetIsDownPayment(true);
    dp->AppendExpense(QString(Accounts::PurchaseAdvance), C("1000"));
    dp->SaveAndCommit();
    const int downPayment = numbered(dp->Header().APInvoiceID, "DP-1");
    dp.reset();
    {
        auto final = Invoice({{"B", "2", "1000"}});
        final->SetDownPaymentUse(downPayment, C("1100"));
        final->SaveAndCommit();
    }

    struct Case {
        int id;
        QString refused;
    };
    const Case cases[] = {
        {paidReturned, Format(MSG_INVOICE_PAYMENT_EXISTS.Text(), {QStringLiteral("BILL-PR")})},
        {returned, Format(MSG_PI_RETURN_EXISTS.Text(), {QStringLiteral("BILL-R")})},
        {receipt, Format(MSG_PI_BILLS_EXIST.Text(), {QStringLiteral("RI-1")})},
        {downPayment, Format(MSG_DO_INVOICE_EXISTS.Text(), {strDownPayment.Text() + QStringLiteral(" DP-1")})},
    };
    const int documents = Rows(QStringLiteral("select count(*) from APINV"));
    const int history = Rows(QStringLiteral("select count(*) from TRANSHISTORY"));
    for (const Case& c : cases) {
        TdmAPInvoices list(nullptr, c.id == receipt, Clerk, nullptr, Db.get());
        list.ConnectDatabase();
        EXPECT_EQ(MessageOf([&] { list.DeleteInvoice(c.id); }), c.refused);
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV")), documents);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from TRANSHISTORY")), history);
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

} // namespace purchasetest
