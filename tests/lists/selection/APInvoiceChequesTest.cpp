// The cheques of a purchase invoice as a clerk uses them from the purchase-invoice list: the
// payments that paid the current invoice (not a void one) against a plain select, one window
// that follows the list's current invoice, a double click opening the payment, and closing the
// list closing it.

#include "support/LayoutFaults.h"
#include "support/PageWindows.h"
#include "support/ReportProgramTest.h"

#include "purchase/APInvoiceChequesForm.h"
#include "purchase/APInvoicesForm.h"
#include "purchase/PurchaseForms.h"
#include "ui/ShowPage.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

using namespace testsupport;

namespace apcheques {

// Seeds a small company, opens the purchase-invoice list through the page registry and drives one
// test from there with real mouse events. OpenList supplies the form, RowOf turns a sequence
// number into the grid row to select, and Column reads the pop-up's cells for comparison with SQL
// run on the same data. The test is one continuous session: the second half reuses the list and
// pop-up opened in the first, so its steps depend on their order.
class APInvoiceChequesTest : public ReportProgramTest {
protected:
    const char* ClerkRights() const override { return "PURCHASEL = 1, PURCHASEE = 1"; }
    void RegisterForms() override { RegisterPurchaseForms(); }
    void SeedCompany() override
    {
        // Payment 1 splits its 700000 into 600000 for invoice 1 and 100000 for invoice 2. Payment
        // 3 has a detail line for invoice 1 although it is void, so the form has to filter on
        // VOID; a missing detail line would not keep it out.
        for (const char* sql : {
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
                 "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (201, 'V-01', 1, 'Pemasok Satu', 1)",
                 "insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, INVOICEDATE, VENDORID, POSTED, INVOICEAMOUNT) values "
                 "(1, 'PI-001', 'INV-A', current_date, 201, 1, 1000000)",
                 "insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, INVOICEDATE, VENDORID, POSTED, INVOICEAMOUNT) values "
                 "(2, 'PI-002', 'INV-B', current_date, 201, 1, 500000)",
                 // Two payments paid the first invoice (the first also the second, the later one with the lower
                 // number), a void one paid nothing.
                 "insert into APCHEQ (CHEQUEID, SEQUENCENO, CHEQUENO, PAYMENTDATE, CHEQUEAMOUNT, VENDORID, VOID) values (1, 'VP-1', "
                 "'BG-1', current_date, 700000, 201, 0)",
                 "insert into APCHEQ (CHEQUEID, SEQUENCENO, CHEQUENO, PAYMENTDATE, CHEQUEAMOUNT, VENDORID, VOID) values (2, 'VP-2', "
                 "'BG-2', current_date - 3, 300000.5, 201, 0)",
                 "insert into APCHEQ (CHEQUEID, SEQUENCENO, CHEQUENO, PAYMENTDATE, CHEQUEAMOUNT, VENDORID, VOID) values (3, 'VP-3', "
                 "'BG-3', current_date, 50000, 201, 1)",
                 "insert into APINVCHQ (CHEQUEID, SEQ, APINVOICEID, PAYMENTAMOUNT, DISCOUNT) values (1, 0, 1, 600000, 5000)",
                 "insert into APINVCHQ (CHEQUEID, SEQ, APINVOICEID, PAYMENTAMOUNT, DISCOUNT) values (1, 1, 2, 100000, 0)",
                 "insert into APINVCHQ (CHEQUEID, SEQ, APINVOICEID, PAYMENTAMOUNT, DISCOUNT) values (2, 0, 1, 300000.5, 0)",
                 "insert into APINVCHQ (CHEQUEID, SEQ, APINVOICEID, PAYMENTAMOUNT, DISCOUNT) values (3, 0, 1, 50000, 0)",
             })
            ExecCommit(QLatin1String(sql));
    }
    TfrmAPInvoices* OpenList()
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_ListPurchaseInvoice")); });
        QCoreApplication::processEvents();
        // The form is picked out of all the application's widgets by its type, shown or not. If
        // opening the page produced none, the result is null and the test stops at its first
        // assertion.
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = dynamic_cast<TfrmAPInvoices*>(w)) {
                // Every invoice, not only this month's.
                f->chkDate->setChecked(false);
                f->cbOutstand->setChecked(false);
                return f;
            }
        return nullptr;
    }
    // Returns an index into the list's Rows(), or -1 when the number is absent. The test uses it
    // directly as a grid row, which holds only while the grid shows the rows in that same order.
    static int RowOf(TfrmAPInvoices* list, const char* number)
    {
        for (size_t i = 0; i < list->Rows().size(); ++i)
            if (list->Rows()[i].SequenceNo == QLatin1String(number))
                return int(i);
        return -1;
    }
    // Gives the text as displayed, from the top row down, so comparing two results checks the
    // order as well as the contents.
    static QStringList Column(const THistoryPopup* w, int column)
    {
        QStringList out;
        for (int r = 0; r < w->RowCount(); ++r)
            out << w->Cell(r, column);
        return out;
    }
};

TEST_F(APInvoiceChequesTest, ChequesFollowTheListsCurrentInvoiceAndOpenThePayment)
{
    TfrmAPInvoices* list = OpenList();
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    list->show();
    // The visibility, access key and click checks below need a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    ASSERT_NE(list->btnCheques, nullptr);
    EXPECT_TRUE(list->btnCheques->isVisible());
    EXPECT_EQ(list->btnCheques->text(), QStringLiteral("Ce&k"));
    EXPECT_EQ(ShownAccessKeyClashes(list), QStringList());
    const int first = RowOf(list, "PI-001");
    ASSERT_GE(first, 0);
    // The invoice must be current before the button is clicked, since the pop-up opens for the
    // current row.
    list->DBGrid->setCurrentCell(first, 0);
    QTest::mouseClick(list->btnCheques, Qt::LeftButton);
    // The guarded pointer turns null by itself when the window is destroyed; the last check relies
    // on this.
    QPointer<TfrmAPInvoiceCheques> cheques = THistoryPopup::Find<TfrmAPInvoiceCheques>("frmAPInvoiceCheques");
    ASSERT_TRUE(cheques) << Errors.join(u'|').toStdString();
    // A null VOID counts as not void, and exists yields a payment once even if several of its
    // lines paid the same invoice.
    EXPECT_EQ(Column(cheques, 0), Rows(QStringLiteral("select a.CHEQUENO from APCHEQ a where coalesce(a.VOID, 0) = 0 and exists "
                                                      "(select 1 from APINVCHQ d where d.CHEQUEID = a.CHEQUEID and d.APINVOICEID = 1) "
                                                      "order by a.CHEQUENO")));
    // BG-2 is dated three days before BG-1, so an order by date would put it first. The literal
    // values also keep two empty results from passing as equal.
    EXPECT_EQ(Column(cheques, 0), (QStringList{QStringLiteral("BG-1"), QStringLiteral("BG-2")})); // by number, not by date
    Currency paid, discount;
    for (int r = 0; r < cheques->RowCount(); ++r) {
        // The cells hold formatted text, so the commas are removed before the amount is parsed.
        // For invoice 1 the payments add up to 600000 + 300000.5 = 900000.5 and the discounts to
        // 5000.
        paid += Amount(cheques->Cell(r, 2).remove(QLatin1Char(',')));
        discount += Amount(cheques->Cell(r, 4).remove(QLatin1Char(',')));
    }
    EXPECT_EQ(paid, Sum(QStringLiteral("select sum(d.PAYMENTAMOUNT) from APINVCHQ d join APCHEQ a on a.CHEQUEID = d.CHEQUEID "
                                       "where d.APINVOICEID = 1 and coalesce(a.VOID, 0) = 0")));
    EXPECT_EQ(discount, Sum(QStringLiteral("select sum(d.DISCOUNT) from APINVCHQ d join APCHEQ a on a.CHEQUEID = d.CHEQUEID "
                                           "where d.APINVOICEID = 1 and coalesce(a.VOID, 0) = 0")));
    // The caption carries INVOICENO (INV-A), while the row was looked up by SEQUENCENO (PI-001).
    EXPECT_EQ(cheques->Caption(), QStringLiteral("Pembayaran Cek untuk Faktur INV-A"));
    EXPECT_EQ(cheques->DBGrid1->horizontalHeaderItem(0)->text(), QStringLiteral("No. Cek"));
    EXPECT_EQ(cheques->DBGrid1->horizontalHeaderItem(2)->text(), QStringLiteral("Pembayaran"));
    ShotsOnScreens(cheques, "frmAPInvoiceCheques", "1600x1000");
    // The list moves to the second invoice: the same window follows it.
    list->DBGrid->setCurrentCell(RowOf(list, "PI-002"), 0);
    // Comparing pointers shows that the window was reused; a second one with the right contents
    // would not do.
    EXPECT_EQ(THistoryPopup::Find<TfrmAPInvoiceCheques>("frmAPInvoiceCheques"), cheques.data());
    EXPECT_EQ(cheques->InvoiceID(), 2);
    // Only payment 1 has a line for invoice 2, so BG-2 has to disappear from the grid.
    EXPECT_EQ(Column(cheques, 0), QStringList{QStringLiteral("BG-1")});
    EXPECT_EQ(cheques->Caption(), QStringLiteral("Pembayaran Cek untuk Faktur INV-B"));
    // A double click opens the payment.
    QString opened;
    // Replacing the callback records the page and the ID as text, so the test can check the
    // request without a payment form.
    cheques->OpenPage = [&](const QString& page, int id) { opened = page + QLatin1Char(':') + QString::number(id); };
    ASSERT_TRUE(QTest::qWaitForWindowExposed(cheques.data()));
    // The rectangle is in viewport coordinates, which is why the mouse events go to the viewport
    // and not to the table itself.
    const QPoint cell = cheques->DBGrid1->visualItemRect(cheques->DBGrid1->item(0, 0)).center();
    QTest::mouseClick(cheques->DBGrid1->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(cheques->DBGrid1->viewport(), Qt::LeftButton, {}, cell);
    // The number after the colon is the CHEQUEID of BG-1, the only row left after the move to the
    // second invoice.
    EXPECT_EQ(opened, QStringLiteral("TShowPage_VendorPayment:1"));
    // Closing the list closes its pop-up.
    list->close();
    // Waits because the destruction may come only after further events are processed. A pop-up
    // that was merely hidden would leave the pointer set and fail here.
    EXPECT_TRUE(WaitFor([&] { return cheques.isNull(); }));
}

} // namespace apcheques
