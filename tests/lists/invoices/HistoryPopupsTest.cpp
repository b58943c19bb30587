// The history pop-ups of the sales-invoice list as a clerk uses them: the returns of an invoice
// and the receipts that paid it, each against a plain select; one window each, refilled for the
// next invoice and following the list's current invoice; a double click opening the document
// only under the clerk's edit right; closing the list closes them.

#include "support/LayoutFaults.h"
#include "support/ReportProgramTest.h"
#include "support/Screenshot.h"

#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "data/DB.h"
#include "fb/IBEvents.h"
#include "rtl/Variant.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARInvoicePaymentsForm.h"
#include "sales/ARInvoicesForm.h"
#include "sales/SalesForms.h"
#include "ui/ShowPage.h"
#include "ui/SICMHistoryForm.h"
#include "ui/SOHistoryForm.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace testsupport;

namespace historypopups {

// Drives the history pop-ups through real clicks and keys and compares what they show with plain
// selects on the same database. The seeded company has two invoices: the first has two returns and
// three receipts, one of them void, and shares a receipt with the second. Three tests open the
// sales-invoice list, move its query to an invoice and press a reserved button, while the order
// pop-up is opened directly. Pop-ups are held in a QPointer, so a window that has been destroyed
// reads as null. Errors gathers the messages shown and is cleared before a step whose messages are
// checked.
const QDate Today = QDate::currentDate();

// The overrides give the base fixture its rights, forms and seed data. Tests that need another
// right change the row of user 1 in USERS themselves.
class HistoryPopupsTest : public ReportProgramTest {
protected:
    // The clerk may list and edit invoices, but CME starts at 0 so that opening a return is
    // refused until a test sets it to 1.
    const char* ClerkRights() const override { return "SALESL = 1, SALESE = 1, CME = 0"; }
    void RegisterForms() override { RegisterSalesForms(); }
    // The amounts are chosen so that a wrong column or a missed filter shows. Receipt 1 has a
    // cheque of 700,000 split into 600,000 for invoice 1 and 100,000 for invoice 2, so the cheque
    // amount never equals what one invoice received. Receipt 3 is void yet still has a line of
    // 50,000 for invoice 1, and the discount of 5,000 must stay out of the paid sum.
    void SeedCompany() override
    {
        for (const char* sql : {
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
                 "insert into TERMOPMT (TERMID, TERMNAME, NETDAYS) values (1, 'N30', 30)",
                 "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (101, 'C-01', 0, 'Alfa Mart', 1)",
                 "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (102, 'C-02', 0, 'Beta', 1)",
             })
            ExecCommit(QLatin1String(sql));
        // The single argument fills both places of %1: run in 2025, it gives fiscal year 2024 and
        // start date 2024-01-01. Matching on COMPANYNO makes the statement work whether or not
        // company row 0 already exists.
        ExecCommit(QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, STARTDATE) "
                                  "values (0, 'PT Uji', 1, %1, '%1-01-01') matching (COMPANYNO)")
                       .arg(Today.year() - 1));
        // The ids 1 and 2 given here are the ARINVOICEID values that the returns and receipt lines
        // below refer to.
        Invoice(1, "SI-001", 101, "1000000");
        Invoice(2, "SI-002", 102, "500000");
        // Returns of the first invoice.
        for (const char* sql : {
                 "insert into ARREFUND (ARREFUNDID, INVOICENO, INVOICEDATE, CUSTOMERID, ARINVOICEID, INVOICEAMOUNT) values "
                 "(1, 'SR-001', current_date, 101, 1, 100000)",
                 "insert into ARREFUND (ARREFUNDID, INVOICENO, INVOICEDATE, CUSTOMERID, ARINVOICEID, INVOICEAMOUNT) values "
                 "(2, 'SR-002', current_date, 101, 1, 25000)",
                 // Receipts: two paid the first invoice (one also the second), a void one paid nothing.
                 "insert into ARPMT (PAYMENTID, SEQUENCENO, CHEQUENO, BILLTOID, PAYMENTDATE, CHEQUEAMOUNT, VOID) values "
                 "(1, 'CR-1', 'CHQ-1', 101, current_date, 700000, 0)",
                 "insert into ARPMT (PAYMENTID, SEQUENCENO, CHEQUENO, BILLTOID, PAYMENTDATE, CHEQUEAMOUNT, VOID) values "
                 "(2, 'CR-2', 'CHQ-2', 101, current_date, 300000.5, 0)",
                 "insert into ARPMT (PAYMENTID, SEQUENCENO, CHEQUENO, BILLTOID, PAYMENTDATE, CHEQUEAMOUNT, VOID) values "
                 "(3, 'CR-3', 'CHQ-3', 101, current_date, 50000, 1)",
                 "insert into ARINVPMT (PAYMENTID, SEQ, ARINVOICEID, PAYMENTAMOUNT, DISCTAKENAMOUNT) values (1, 0, 1, 600000, 5000)",
                 "insert into ARINVPMT (PAYMENTID, SEQ, ARINVOICEID, PAYMENTAMOUNT, DISCTAKENAMOUNT) values (1, 1, 2, 100000, 0)",
                 "insert into ARINVPMT (PAYMENTID, SEQ, ARINVOICEID, PAYMENTAMOUNT, DISCTAKENAMOUNT) values (2, 0, 1, 300000.5, 0)",
                 "insert into ARINVPMT (PAYMENTID, SEQ, ARINVOICEID, PAYMENTAMOUNT, DISCTAKENAMOUNT) values (3, 0, 1, 50000, 0)",
             })
            ExecCommit(QLatin1String(sql));
    }
    // Adds an invoice dated today that owes its full amount, since %4 fills both INVOICEAMOUNT and
    // OWING, and is flagged outstanding. The list opens on this month's outstanding documents, so
    // the row is listed without touching a filter.
    void Invoice(int id, const char* no, int customer, const char* amount)
    {
        ExecCommit(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVOICEDATE, CUSTOMERID, TERMSID, "
                                  "INVOICEAMOUNT, OWING, OWINGDC, ISOUTSTANDING, PRINTED) values (%1, '%2', 0, current_date, %3, 1, "
                                  "%4, %4, 0, 1, 0)")
                       .arg(id)
                       .arg(QLatin1String(no))
                       .arg(customer)
                       .arg(QLatin1String(amount)));
    }
    // Opens the list through the page registry, as the program does, then searches all widgets for
    // it by object name and type. Returns null when the page did not open, so callers assert on
    // the result and print Errors as the reason.
    TfrmARInvoices* OpenList()
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        // Parameters left by an earlier page call would otherwise go along with this one.
        registry->ClearParams();
        RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_ListSalesInvoice")); });
        QCoreApplication::processEvents();
        TfrmARInvoices* found = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("TfrmARInvoices_1"))
                if (auto* f = dynamic_cast<TfrmARInvoices*>(w))
                    found = f;
        return found;
    }
    // Reads one column from top to bottom as displayed text. Order is kept, so comparing with an
    // ordered select also checks the sorting, and amounts come with their thousands separators.
    static QStringList Column(const THistoryPopup* w, int column)
    {
        QStringList out;
        for (int r = 0; r < w->RowCount(); ++r)
            out << w->Cell(r, column);
        return out;
    }
};

// The returns of an invoice: the rows of a plain select, the caption naming the invoice, one
// window refilled for the next invoice, a double click refused without the return edit right.
TEST_F(HistoryPopupsTest, ReturnHistoryShowsTheInvoicesReturnsAndOpensThemUnderTheRight)
{
    TfrmARInvoices* list = OpenList();
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    // isVisible is true only when the parents are shown too, so the list has to be shown before
    // its buttons are checked.
    list->show();
    ASSERT_TRUE(list->btnReserved1->isVisible());
    // The ampersand marks the letter after it as the access key, here the o, which the next check
    // compares with the other keys shown on the list.
    EXPECT_EQ(list->btnReserved1->text(), QStringLiteral("Hist&ori Retur"));
    EXPECT_EQ(ShownAccessKeyClashes(list), QStringList());
    TDataSet& q = list->Module()->qryARInv;
    // The button works on the query's current record, so the invoice is located before the click.
    ASSERT_TRUE(q.Locate(QStringLiteral("INVOICENO"), Variant(QStringLiteral("SI-001"))));
    list->btnReserved1->click();
    QPointer<TfrmSICMHistory> history = THistoryPopup::Find<TfrmSICMHistory>("frmSICMHistory");
    ASSERT_TRUE(history) << Errors.join(u'|').toStdString();
    // Both returns carry the same date, so the number decides the order: SR-001, then SR-002.
    EXPECT_EQ(Column(history, 1), Rows(QStringLiteral("select INVOICENO from ARREFUND where ARINVOICEID = 1 order by INVOICEDATE, INVOICENO")));
    EXPECT_EQ(history->Caption(), QStringLiteral("Retur dari Faktur No.SI-001"));
    EXPECT_EQ(history->DBGrid1->horizontalHeaderItem(1)->text(), QStringLiteral("No. Faktur"));
    ShotsOnScreens(history, "frmSICMHistory", "1600x1000");
    // Without the right to edit returns: refused, the pop-up stays.
    QString opened;
    // Replacing the hook records the page name and document id as text in place of opening the
    // page.
    history->OpenPage = [&](const QString& page, int id) { opened = page + QLatin1Char(':') + QString::number(id); };
    Errors.clear();
    // The clicks below are aimed at cell positions, so the window must be on screen and laid out
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(history.data()));
    const QPoint cell = history->DBGrid1->visualItemRect(history->DBGrid1->item(0, 0)).center();
    // Qt's item views take a double click as such only on the cell that was pressed before, so a
    // single click goes first. Both go to the viewport because visualItemRect gives viewport
    // coordinates.
    QTest::mouseClick(history->DBGrid1->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(history->DBGrid1->viewport(), Qt::LeftButton, {}, cell);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.first(), ProjectResourceString::MSG_CANNOT_EDIT.Text());
    EXPECT_TRUE(opened.isEmpty());
    // The right is granted while the pop-up is open and nothing is reloaded here, so the next
    // attempt is expected to go by the new value.
    ExecCommit(QStringLiteral("update USERS set CME = 1 where USERID = 1"));
    Errors.clear();
    history->DBGrid1->setFocus();
    // Row 1 is SR-002, whose ARREFUNDID is 2, hence the id at the end of the expected text. The
    // Return key has to open the row just as a double click does.
    history->DBGrid1->setCurrentCell(1, 0);
    QTest::keyClick(history->DBGrid1, Qt::Key_Return);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(opened, QStringLiteral("TShowPage_SalesReturn:2"));
    // The second invoice: the same window, no returns.
    ASSERT_TRUE(q.Locate(QStringLiteral("INVOICENO"), Variant(QStringLiteral("SI-002"))));
    list->btnReserved1->click();
    // Comparing the pointers proves that the window was refilled and not replaced by a second one.
    EXPECT_EQ(THistoryPopup::Find<TfrmSICMHistory>("frmSICMHistory"), history.data());
    EXPECT_EQ(history->RowCount(), 0);
    EXPECT_EQ(history->Caption(), QStringLiteral("Retur dari Faktur No.SI-002"));
    // Closing the list closes its pop-up.
    list->close();
    // Destruction may come after close returns, so the test waits for the pointer to turn null. A
    // window that was merely hidden would fail here.
    EXPECT_TRUE(WaitFor([&] { return history.isNull(); }));
}

// The order's "proceeded by" pop-up, double clicked by a clerk who may edit invoices but has no
// right to delivery orders: the delivery order's page refuses him with its message, the pop-up
// stays and the invoice row still opens.
TEST_F(HistoryPopupsTest, ProceededByRefusesADeliveryOrderTheClerkMayNotOpenAndStays)
{
    // Both detail lines carry SOID 55, one on the delivery order and one on invoice 1, which gives
    // the pop-up its two rows. The delivery is dated a day earlier, and the test relies on it
    // being row 0.
    for (const char* sql : {
             "update USERS set DOC = 0, DOV = 0, DOE = 0 where USERID = 1",
             "insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVOICEDATE, CUSTOMERID, TERMSID, INVOICEAMOUNT, OWING, "
             "OWINGDC, ISOUTSTANDING, PRINTED) values (7, 'DO-007', 1, current_date - 1, 101, 1, 0, 0, 0, 0, 0)",
             "insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, SOID, SOSEQ, QUANTITY) values (7, 0, null, 55, 0, 2)",
             "insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, SOID, SOSEQ, QUANTITY) values (1, 0, null, 55, 0, 1)",
         })
        ExecCommit(QLatin1String(sql));
    // The rights were changed by plain SQL, so the shared privilege object has to read them again
    // before the pop-up uses it.
    GetUserPrivilage()->Reload();
    QPointer<TfrmSOHistory> history =
        TfrmSOHistory::ShowHistory(Db.get(), Tr.get(), false, true, QStringLiteral("SO-055"), 55, -1, QString(), 1);
    ASSERT_TRUE(history);
    ASSERT_EQ(history->Rows().size(), size_t(2));
    ASSERT_EQ(history->Rows()[0].InvoiceNo, QStringLiteral("DO-007"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(history.data()));
    Errors.clear();
    const QPoint cell = history->DBGrid1->visualItemRect(history->DBGrid1->item(0, 0)).center();
    QTest::mouseClick(history->DBGrid1->viewport(), Qt::LeftButton, {}, cell);
    // OpenInvoice is not replaced yet, so this double click takes the real way to the delivery
    // order's page and the refusal comes from there.
    QTest::mouseDClick(history->DBGrid1->viewport(), Qt::LeftButton, {}, cell);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_FALSE(Errors.first().isEmpty());
    // The pointer is tested first because a pop-up that had closed itself would leave it null.
    EXPECT_TRUE(history && history->isVisible());
    QString opened;
    // From here on, opening is recorded as id and delivery flag, so invoice 1 opened as an
    // ordinary invoice gives 1:0.
    history->OpenInvoice = [&](int id, bool delivery) { opened = QStringLiteral("%1:%2").arg(id).arg(delivery); };
    Errors.clear();
    const QPoint second = history->DBGrid1->visualItemRect(history->DBGrid1->item(1, 0)).center();
    QTest::mouseClick(history->DBGrid1->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(history->DBGrid1->viewport(), Qt::LeftButton, {}, second);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(opened, QStringLiteral("1:0"));
    history->close();
    EXPECT_TRUE(WaitFor([&] { return history.isNull(); }));
}

// The payments of an invoice: the receipts that paid it (not the void one) with what each paid,
// summing to a plain select; the window follows the list's current invoice; a double click opens
// the receipt.
TEST_F(HistoryPopupsTest, PaymentsFollowTheListsCurrentInvoice)
{
    TfrmARInvoices* list = OpenList();
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    list->show();
    TDataSet& q = list->Module()->qryARInv;
    ASSERT_TRUE(q.Locate(QStringLiteral("INVOICENO"), Variant(QStringLiteral("SI-001"))));
    list->btnReserved2->click();
    QPointer<TfrmARInvoicePayments> payments = THistoryPopup::Find<TfrmARInvoicePayments>("frmARInvoicePayments");
    ASSERT_TRUE(payments) << Errors.join(u'|').toStdString();
    // Receipts 1 and 2 are expected. CHQ-3 also has a line for this invoice but is left out by the
    // VOID condition.
    EXPECT_EQ(Column(payments, 0), Rows(QStringLiteral("select a.CHEQUENO from ARPMT a where coalesce(a.VOID, 0) = 0 and exists "
                                                       "(select 1 from ARINVPMT d where d.PAYMENTID = a.PAYMENTID and d.ARINVOICEID = 1) "
                                                       "order by a.PAYMENTDATE, a.CHEQUENO")));
    // Adds up the displayed amounts with the thousands separators removed: 600,000 + 300,000.5 =
    // 900,000.5. The half shows that decimals survive the display.
    Currency paid;
    for (const QString& text : Column(payments, 2))
        paid += Amount(QString(text).remove(QLatin1Char(',')));
    EXPECT_EQ(paid, Sum(QStringLiteral("select sum(d.PAYMENTAMOUNT) from ARINVPMT d join ARPMT a on a.PAYMENTID = d.PAYMENTID "
                                       "where d.ARINVOICEID = 1 and coalesce(a.VOID, 0) = 0")));
    EXPECT_EQ(payments->Caption(), QStringLiteral("Pembayaran untuk Faktur SI-001"));
    ShotsOnScreens(payments, "frmARInvoicePayments", "1600x1000");
    // The list moves to the second invoice: the window follows.
    ASSERT_TRUE(q.Locate(QStringLiteral("INVOICENO"), Variant(QStringLiteral("SI-002"))));
    // No button is pressed after the move, so the new id can only come from the pop-up following
    // the list's query.
    EXPECT_EQ(payments->InvoiceID(), 2);
    EXPECT_EQ(Column(payments, 0), QStringList{QStringLiteral("CHQ-1")});
    // The cell shows the part of receipt 1 that went to this invoice, not its cheque amount of
    // 700,000.
    EXPECT_EQ(payments->Cell(0, 2), QStringLiteral("100,000"));
    QString opened;
    payments->OpenPage = [&](const QString& page, int id) { opened = page + QLatin1Char(':') + QString::number(id); };
    // Calls the row's opening directly, without mouse events. Row 0 is receipt 1, which gives the
    // id in the expected text.
    payments->OpenRow(0);
    EXPECT_EQ(opened, QStringLiteral("TShowPage_CustReceipt:1"));
    list->close();
    EXPECT_TRUE(WaitFor([&] { return payments.isNull(); }));
}

// Another user's receipt and return reach the open pop-ups of the list: the payments and the
// returns of the invoice shown are read again; another user's change of the company's home
// currency is taken for the amount texts.
TEST_F(HistoryPopupsTest, AnotherUsersReceiptsAndReturnsReachTheOpenPopUps)
{
    TfrmARInvoices* list = OpenList();
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    list->show();
    auto* events = list->Module()->findChild<TIBEvents*>(QStringLiteral("IBEventsOther"));
    ASSERT_NE(events, nullptr);
    // Firebird answers a new event registration once with the current counts, which serve as the
    // starting point. A change committed before that answer could be taken into the starting point
    // and go unnoticed, so the test waits for it.
    ASSERT_TRUE(WaitFor([&] { return !events->AwaitingFirstAnswer(); }));
    TDataSet& q = list->Module()->qryARInv;
    ASSERT_TRUE(q.Locate(QStringLiteral("INVOICENO"), Variant(QStringLiteral("SI-002"))));
    list->btnReserved2->click();
    QPointer<TfrmARInvoicePayments> payments = THistoryPopup::Find<TfrmARInvoicePayments>("frmARInvoicePayments");
    ASSERT_TRUE(payments) << Errors.join(u'|').toStdString();
    ASSERT_EQ(Column(payments, 0), QStringList{QStringLiteral("CHQ-1")});
    // The receipt and its line are committed separately, and until the line exists nothing ties
    // the receipt to invoice 2. Waiting for two rows therefore also covers a refresh that happens
    // between the two commits.
    ExecCommit(QStringLiteral("insert into ARPMT (PAYMENTID, SEQUENCENO, CHEQUENO, BILLTOID, PAYMENTDATE, CHEQUEAMOUNT, VOID) "
                              "values (4, 'CR-4', 'CHQ-4', 102, current_date, 50000, 0)"));
    ExecCommit(QStringLiteral("insert into ARINVPMT (PAYMENTID, SEQ, ARINVOICEID, PAYMENTAMOUNT, DISCTAKENAMOUNT) values "
                              "(4, 0, 2, 50000, 0)"));
    EXPECT_TRUE(WaitFor([&] { return payments && payments->RowCount() == 2; }));
    // This select has no VOID condition because the receipts of invoice 2, numbers 1 and 4, are
    // both valid.
    EXPECT_EQ(Column(payments, 0), Rows(QStringLiteral("select a.CHEQUENO from ARPMT a where exists (select 1 from ARINVPMT d "
                                                       "where d.PAYMENTID = a.PAYMENTID and d.ARINVOICEID = 2) order by "
                                                       "a.PAYMENTDATE, a.CHEQUENO")));
    EXPECT_EQ(payments->Caption(), QStringLiteral("Pembayaran untuk Faktur SI-002"));

    list->btnReserved1->click();
    QPointer<TfrmSICMHistory> history = THistoryPopup::Find<TfrmSICMHistory>("frmSICMHistory");
    ASSERT_TRUE(history);
    // The empty start makes the single row awaited below proof that the new return arrived.
    ASSERT_EQ(history->RowCount(), 0);
    ExecCommit(QStringLiteral("insert into ARREFUND (ARREFUNDID, INVOICENO, INVOICEDATE, CUSTOMERID, ARINVOICEID, INVOICEAMOUNT) "
                              "values (3, 'SR-003', current_date, 102, 2, 20000)"));
    EXPECT_TRUE(WaitFor([&] { return history && history->RowCount() == 1; }));

    // The currency is added first so that the company never points to a missing one. The home
    // currency was seeded as 1, so reading 2 from the list's module shows that the change was
    // picked up.
    ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (2, 'USD', "
                              "15000, 0)"));
    ExecCommit(QStringLiteral("update COMPANY set DEFAULTCURRENCYID = 2"));
    EXPECT_TRUE(WaitFor([&] { return list->Module()->HomeCurrency() == 2; }));
}

} // namespace historypopups
