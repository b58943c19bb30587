// Sales invoices and delivery orders entered in branch B through the invoice data module travel
// to head office A: by plain SQL over both files each document's header, lines and journal are
// equal by number, A's journals balance, A's stock per warehouse equals a plain sum of its item
// history, an invoice of an item A lacks leaves no row and is named in the log, and deletions
// in B delete the documents in A with their journal and item history (a delivery order of the
// same transaction number as a deleted invoice stays).
#include "ExchangeTwoCompanies.h"
#include "exchange/ExchangeFile.h"

#include "sales/ARInvoiceDM.h"
#include "sales/ARPaymentDM.h"
#include "sales/CreditMemoDM.h"
#include "sales/QuotationDM.h"
#include "sales/SalesOrderDM.h"

#include <functional>
#include "support/LedgerFixture.h"
#include "rtl/DateTime.h"

#include <QtCore/QFile>
#include <tuple>

using namespace exchangetest;

namespace {

const char* const ExchangeSalesSeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')",
    "update PERSONDATA set TAX1ID = 1 where ID = 10",
    "update ITEM set UNIT1 = 'PCS', UNIT2 = 'BOX', RATIO2 = 10, UNITPRICE = 5000, TAXCODES = 'P' where ITEMNO = 'A'",
    "update ITEM set UNIT1 = 'M3', UNITPRICE = 2000, TAXCODES = 'P' where ITEMNO = 'B'",
    "update ITEM set UNITPRICE = 2500, TAXCODES = 'P', SALESGLACCNT = '4102' where ITEMNO = 'S'",
    // 100 of A at 3,000 and 20 of B at 1,000 in the main warehouse.
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-5, 'A', 100, 0, 0, 2026, 1, 'P', '2026-01-05', "
    "3000, 3000, 1, 1, 99)",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-6, 'B', 20, 0, 0, 2026, 1, 'P', '2026-01-05', "
    "1000, 1000, 1, 1, 99)",
};

void SeedSales(TCompanyRun& run)
{
    TIBSQL q;
    q.SetDatabase(run.Db.get());
    q.SetTransaction(run.Tr.get());
    ledgertest::LedgerTest::SeedCompany(q);
    run.Tr->CommitRetaining();
    for (const char* sql : ExchangeSalesSeed)
        run.Exec(QString::fromLatin1(sql));
}

using TSaleLine = std::tuple<const char*, const char*, const char*>; // item, quantity, price

// A document saved through the invoice data module as the entry window saves it.
void SaveBranchInvoice(TCompanyRun& run, bool deliveryOrder, const QString& number, std::initializer_list<TSaleLine> lines,
                 const char* cashDiscount = nullptr)
{
    TdmARInvoice dm(nullptr, deliveryOrder, 1, nullptr, run.Db.get());
    dm.IsRegisterEvent = false;
    dm.ConnectDatabase();
    dm.OpenInvoice(-1);
    dm.SetCustomerID(ledgertest::Customer);
    dm.SetInvoiceDate(EncodeDate(2026, 3, 5));
    dm.EnteredInvoiceNo = number;
    dm.SetDescription(QStringLiteral("Penjualan ") + number);
    for (const auto& [item, qty, price] : lines) {
        const int i = dm.AppendLine(QString::fromLatin1(item));
        dm.SetLineQuantity(i, ledgertest::C(qty));
        dm.SetLinePrice(i, ledgertest::C(price));
    }
    if (cashDiscount)
        dm.SetCashDiscPC(QString::fromLatin1(cashDiscount));
    dm.SaveAndCommit();
}

// A receipt of the customer paying the invoices (number, amount before withholding, discount on
// the term-discount account of the sales department), saved through the receipt data module as
// the receipt window saves it.
void SaveBranchReceipt(TCompanyRun& run, const QString& number, std::initializer_list<std::tuple<int, const char*, const char*>> pays)
{
    TdmARPayment dm(nullptr, run.Db.get(), nullptr, -1, 1);
    dm.IsRegisterEvent = false;
    dm.UseBankNumbering = false;
    dm.OpenData();
    dm.SetCustomerID(ledgertest::Customer);
    dm.SetBankAccount(QString::fromLatin1(ledgertest::Accounts::Cash));
    dm.SetChequeDate(EncodeDate(2026, 3, 20));
    dm.SetPaymentDate(EncodeDate(2026, 3, 20));
    dm.SetChequeNo(QStringLiteral("CK-") + number);
    dm.EnteredSequenceNo = number;
    dm.SetDescription(QStringLiteral("Pelunasan ") + number);
    for (const auto& [invoice, amount, discount] : pays) {
        if (discount)
            dm.SetInvoiceDiscounts(invoice, {{QString::fromLatin1(ledgertest::Accounts::TermDiscount), ledgertest::C(discount),
                                              ledgertest::Dept, 0}});
        dm.SetInvoicePayment(invoice, ledgertest::C(amount));
    }
    dm.SetChequeAmountToTotal();
    dm.SaveAndCommit();
}

int InvoiceIdOf(TCompanyRun& run, const QString& sql)
{
    const QStringList rows = run.Rows(sql);
    return rows.isEmpty() ? 0 : rows.first().toInt();
}

const QStringList SalesComparisons{
    QStringLiteral("select i.INVOICENO, i.DELIVERYORDER, i.INVOICEDATE, p.PERSONNO, i.ARACCOUNT, i.INVOICEAMOUNT, i.OWING, "
                   "i.TAX1AMOUNT, i.CASHDISCOUNT, coalesce(i.CASHDISCPC, '-'), i.DESCRIPTION, i.WAREHOUSEID from ARINV i "
                   "join PERSONDATA p on p.ID = i.CUSTOMERID order by 1, 2"),
    QStringLiteral("select i.INVOICENO, i.DELIVERYORDER, d.SEQ, d.ITEMNO, d.QUANTITY, d.ITEMUNIT, d.BRUTOUNITPRICE, d.UNITPRICE, "
                   "coalesce(d.TAXCODES, '-'), coalesce(d.WAREHOUSEID, -1) from ARINVDET d join ARINV i on i.ARINVOICEID = "
                   "d.ARINVOICEID order by 1, 2, 3"),
    // The item history each document wrote, by document and item.
    QStringLiteral("select i.INVOICENO, i.DELIVERYORDER, h.ITEMNO, h.WAREHOUSEID, sum(h.QUANTITY), h.TXTYPE from ITEMHIST h join "
                   "ARINVDET d on d.ITEMHISTID = h.ITEMHISTID join ARINV i on i.ARINVOICEID = d.ARINVOICEID "
                   "group by 1, 2, 3, 4, 6 order by 1, 2, 3, 4"),
    // The journal of each document, by account.
    QStringLiteral("select i.INVOICENO, i.DELIVERYORDER, h.GLACCOUNT, sum(h.BASEAMOUNT) from GLHIST h join ARINV i on "
                   "i.GLHISTID = h.GLHISTID group by 1, 2, 3 order by 1, 2, 3"),
    // Receipts, what they pay of which invoice, their discount rows and their journal.
    QStringLiteral("select p.SEQUENCENO, p.PAYMENTDATE, p.CHEQUENO, p.CHEQUEAMOUNT, p.BANKACCOUNT, c.PERSONNO, p.DESCRIPTION from "
                   "ARPMT p join PERSONDATA c on c.ID = p.BILLTOID order by 1"),
    QStringLiteral("select p.SEQUENCENO, i.INVOICENO, a.PAYMENTAMOUNT, a.DISCTAKENAMOUNT, coalesce(a.PPH23AMOUNT, 0) from ARINVPMT a "
                   "join ARPMT p on p.PAYMENTID = a.PAYMENTID join ARINV i on i.ARINVOICEID = a.ARINVOICEID order by 1, 2"),
    QStringLiteral("select p.SEQUENCENO, d.DISCACCOUNTID, d.DISCOUNT, coalesce(dp.DEPTNO, '-') from ARINVPMT_DISC d join ARINVPMT a on "
                   "a.INVPMTID = d.INVPMTID join ARPMT p on p.PAYMENTID = a.PAYMENTID left join DEPARTMENT dp on dp.DEPTID = "
                   "d.DEPTID order by 1, 2"),
    QStringLiteral("select p.SEQUENCENO, h.GLACCOUNT, sum(h.BASEAMOUNT) from GLHIST h join ARPMT p on p.GLHISTID = h.GLHISTID "
                   "group by 1, 2 order by 1, 2"),
};

} // namespace

class SalesInvoiceExchangeTest : public BranchToHeadOfficeTest {
protected:
    void SetUp() override
    {
        BranchToHeadOfficeTest::SetUp();
        SeedSales(*A);
        SeedSales(*B);
        A->Exec(QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME, ISNATIVE) values ('SBY', 'Surabaya', 0)"));
    }
    void ExpectEqual() { ExpectEqualOn(SalesComparisons); }
    // B's sales order of the lines, saved through its data module; its key.
    int EnterBranchOrder(const QString& number, std::initializer_list<TSaleLine> lines)
    {
        TdmSalesOrder order(nullptr, 1, nullptr, B->Db.get());
        order.ConnectDatabase();
        order.Open(-1);
        order.SetCustomerID(ledgertest::Customer);
        order.SetDate(EncodeDate(2026, 3, 3));
        order.EnteredNumber = number;
        for (const auto& [item, qty, price] : lines) {
            const int i = order.AppendLine(QString::fromLatin1(item));
            order.SetLineQuantity(i, ledgertest::C(qty));
            order.SetLinePrice(i, ledgertest::C(price));
        }
        order.SaveAndCommit();
        return InvoiceIdOf(*B, QStringLiteral("select SOID from SO where SONO = '%1'").arg(number));
    }
    // B's invoice or delivery of the number, filled as the clerk fills it.
    void BillInBranch(bool deliveryOrder, const QString& number, const std::function<void(TdmARInvoice&)>& fill)
    {
        TdmARInvoice dm(nullptr, deliveryOrder, 1, nullptr, B->Db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(ledgertest::Customer);
        dm.SetInvoiceDate(EncodeDate(2026, 3, 6));
        dm.EnteredInvoiceNo = number;
        fill(dm);
        dm.SaveAndCommit();
    }
};

TEST_F(SalesInvoiceExchangeTest, InvoicesAndDeliveryOrdersTravelEqualByNumberWithJournalAndStock)
{
    SaveBranchInvoice(*B, false, QStringLiteral("SI-01"), {{"A", "2", "5000"}, {"B", "3", "2000"}, {"S", "1", "2500"}}, "5");
    SaveBranchInvoice(*B, true, QStringLiteral("DO-01"), {{"A", "4", "5000"}});
    ASSERT_EQ(B->Rows(QStringLiteral("select count(*) from ARINV")), QStringList{QStringLiteral("2")});
    const QString file = Export(QStringLiteral("sales.xml"));
    EXPECT_EQ(Import(file), QStringList());
    EXPECT_EQ(Summary, QStringLiteral("2 success, 0 fail"));
    ExpectEqual();
    ExpectBooksOfA();
    // A's stock of A: the 100 seeded less the 2 invoiced and the 4 delivered.
    EXPECT_EQ(A->Rows(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A' and WAREHOUSEID = 1")),
              QStringList{QStringLiteral("94")});
    EXPECT_EQ(A->Rows(QStringLiteral("select i.INVOICENO, b.BRANCHCODE from ARINV i join BRANCHCODES b on b.BRANCHCODEID = "
                                     "i.BRANCHCODEID order by 1")),
              (QStringList{QStringLiteral("DO-01|SBY"), QStringLiteral("SI-01|SBY")}));
    EXPECT_EQ(A->Rows(QStringLiteral("select INVOICENO, IMPORTEDTRANSACTIONID from ARINV order by 1")),
              B->Rows(QStringLiteral("select INVOICENO, TRANSACTIONID from ARINV order by 1")));

    // A second import doubles nothing.
    const QStringList again = Import(file);
    EXPECT_EQ(again.size(), 2);
    ExpectEqual();

    // The invoice is deleted in B; in A it goes with its journal and item history, the delivery
    // order stays.
    {
        TdmARInvoices list(nullptr, false, 1, nullptr, B->Db.get());
        list.IsRegisterEvent = false;
        list.ConnectDatabase();
        ASSERT_TRUE(list.DeleteInvoice(InvoiceIdOf(*B, QStringLiteral("select ARINVOICEID from ARINV where INVOICENO = 'SI-01'"))));
    }
    EXPECT_EQ(Import(Export(QStringLiteral("deleted.xml"))), QStringList());
    ExpectEqual();
    ExpectBooksOfA();
    EXPECT_EQ(A->Rows(QStringLiteral("select INVOICENO from ARINV")), QStringList{QStringLiteral("DO-01")});
    EXPECT_EQ(A->Rows(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A' and WAREHOUSEID = 1")),
              QStringList{QStringLiteral("96")});
}

TEST_F(SalesInvoiceExchangeTest, AnInvoiceOfAnItemHeadOfficeLacksLeavesNoRowAndIsNamedInTheLog)
{
    B->Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNITPRICE) values ('X', 'Jasa cabang', 2, "
                           "'JAM', 1000)"));
    SaveBranchInvoice(*B, false, QStringLiteral("SI-02"), {{"X", "1", "1000"}});
    SaveBranchInvoice(*B, false, QStringLiteral("SI-03"), {{"A", "1", "5000"}});
    const QString file = Export(QStringLiteral("lacking.xml"));
    const QStringList failed = Import(file);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(Summary, QStringLiteral("1 success, 1 fail"));
    EXPECT_EQ(A->Rows(QStringLiteral("select INVOICENO from ARINV")), QStringList{QStringLiteral("SI-03")});
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from ARINVDET d where not exists (select 1 from ARINV i where i.ARINVOICEID = "
                                     "d.ARINVOICEID)")),
              QStringList{QStringLiteral("0")});
    ExpectBooksOfA();
    QFile log(File(QStringLiteral("lacking_Log.xml")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("SI-02")) << text.toStdString();
    EXPECT_FALSE(text.contains("SI-03")) << text.toStdString();
}

TEST_F(SalesInvoiceExchangeTest, AReceiptWithItsAllocationAndDiscountTravelsAndAnOverpayingOneIsRefused)
{
    SaveBranchInvoice(*B, false, QStringLiteral("SI-05"), {{"A", "2", "5000"}});
    const int invoice = InvoiceIdOf(*B, QStringLiteral("select ARINVOICEID from ARINV where INVOICENO = 'SI-05'"));
    // 11,000 owing: 6,000 paid with 500 discount.
    SaveBranchReceipt(*B, QStringLiteral("R-01"), {{invoice, "6000", "500"}});
    const QString file = Export(QStringLiteral("receipt.xml"));
    EXPECT_EQ(Import(file), QStringList());
    EXPECT_EQ(Summary, QStringLiteral("2 success, 0 fail"));
    ExpectEqual();
    ExpectBooksOfA();
    const QString owing = QStringLiteral("select INVOICENO, OWING from ARINV order by 1");
    EXPECT_EQ(A->Rows(owing), B->Rows(owing));
    EXPECT_EQ(A->Rows(owing), QStringList{QStringLiteral("SI-05|4500")});

    // The same receipt with its allocation raised beyond what the invoice owes: refused with the
    // receipt's own message, nothing of it stored, the invoice owing as before.
    A->Exec(QStringLiteral("delete from ARPMT where SEQUENCENO = 'R-01'"));
    A->Exec(QStringLiteral("update ARINV set OWING = 11000 where INVOICENO = 'SI-05'"));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray doc = in.readAll();
    in.close();
    const int receipt = doc.indexOf("<CUSTOMERRECEIPT");
    ASSERT_GE(receipt, 0);
    const int at = doc.indexOf("<PAYMENTAMOUNT>6000", receipt);
    ASSERT_GE(at, 0) << doc.mid(receipt, 1500).toStdString();
    doc.replace(at, int(qstrlen("<PAYMENTAMOUNT>6000")), "<PAYMENTAMOUNT>16000");
    // Only the receipt is sent again (the invoice is here already).
    WriteFile(File(QStringLiteral("over.xml")), doc);
    const QStringList failed = Import(File(QStringLiteral("over.xml")));
    ASSERT_EQ(failed.size(), 2) << failed.join(u'\n').toStdString();
    EXPECT_TRUE(failed.last().endsWith(QStringLiteral("Payment exceeds amount due"))) << failed.last().toStdString();
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from ARPMT")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(A->Rows(owing), QStringList{QStringLiteral("SI-05|11000")});
}

// A sales order travels and is equal by number; a quotation goes out, and a head office that is
// sent one refuses it (quotations are not taken in).
TEST_F(SalesInvoiceExchangeTest, ASalesOrderTravelsAndAQuotationIsNotTakenIn)
{
    const auto fill = [](TdmSalesDocument& dm, const QString& number) {
        dm.ConnectDatabase();
        dm.Open(-1);
        dm.SetCustomerID(ledgertest::Customer);
        dm.SetDate(EncodeDate(2026, 3, 3));
        dm.EnteredNumber = number;
        dm.SetDescription(QStringLiteral("Pesanan ") + number);
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, ledgertest::C("7"));
        dm.SetLinePrice(i, ledgertest::C("4800"));
        const int k = dm.AppendLine(QStringLiteral("B"));
        dm.SetLineQuantity(k, ledgertest::C("2"));
        dm.SetLinePrice(k, ledgertest::C("1900"));
        dm.SaveAndCommit();
    };
    {
        TdmSalesOrder order(nullptr, 1, nullptr, B->Db.get());
        fill(order, QStringLiteral("SO-01"));
        TdmQuotation quote(nullptr, 1, nullptr, B->Db.get());
        fill(quote, QStringLiteral("Q-01"));
    }
    const QString file = Export(QStringLiteral("orders.xml"));
    const QStringList failed = Import(file);
    ASSERT_EQ(failed.size(), 1) << failed.join(u'\n').toStdString();
    EXPECT_TRUE(failed.first().endsWith(QStringLiteral("Assertion failure"))) << failed.first().toStdString();
    EXPECT_EQ(Summary, QStringLiteral("1 success, 1 fail"));
    for (const QString& sql :
         {QStringLiteral("select s.SONO, s.SODATE, p.PERSONNO, s.DESCRIPTION, s.INVAMOUNT, s.CLOSED from SO s join PERSONDATA p on "
                         "p.ID = s.CUSTOMERID order by 1"),
          QStringLiteral("select s.SONO, d.SEQ, d.ITEMNO, d.QUANTITY, d.UNITPRICE, d.ITEMUNIT from SODET d join SO s on s.SOID = d.SOID "
                         "order by 1, 2")})
        EXPECT_EQ(A->Rows(sql), B->Rows(sql)) << sql.toStdString();
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from SO")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from QUOTATION")), QStringList{QStringLiteral("0")});
}

// Lines that bill what an order ordered or a delivery delivered travel pointed at those lines:
// in A the delivery's line is its order's line, the invoice of the delivery bills the delivery's
// line and the invoice of the rest of the order its lines, each by the document's number and
// line here; the order's shipped quantities in A then equal B's. A line naming an order line A
// does not hold is refused and leaves no row of its invoice.
TEST_F(SalesInvoiceExchangeTest, LinesOfOrdersAndDeliveriesArePointedAtTheirLinesInHeadOffice)
{
    const auto enterOrder = [&](const QString& number) {
        return EnterBranchOrder(number, {TSaleLine{"A", "7", "4800"}, TSaleLine{"B", "2", "1900"}});
    };
    const int so = enterOrder(QStringLiteral("SO-01"));
    const auto bill = [&](bool deliveryOrder, const QString& number, const std::function<void(TdmARInvoice&)>& fill) {
        BillInBranch(deliveryOrder, number, fill);
    };
    // The delivery of 3 of the 7 of A; its invoice; the invoice of the rest of A and 1 of B.
    bill(true, QStringLiteral("DO-01"), [&](TdmARInvoice& dm) {
        dm.CopySalesOrder(so);
        ASSERT_EQ(dm.LineCount(), 2);
        dm.DeleteLine(1);
        dm.SetLineQuantity(0, ledgertest::C("3"));
    });
    bill(false, QStringLiteral("INV-DO"), [&](TdmARInvoice& dm) {
        dm.CopyDeliveryOrder(InvoiceIdOf(*B, QStringLiteral("select ARINVOICEID from ARINV where INVOICENO = 'DO-01'")));
    });
    bill(false, QStringLiteral("INV-SO"), [&](TdmARInvoice& dm) {
        dm.CopySalesOrder(so);
        ASSERT_EQ(dm.LineCount(), 2);
        dm.SetLineQuantity(1, ledgertest::C("1"));
    });
    const QStringList links{
        QStringLiteral("select i.INVOICENO, d.SEQ, d.ITEMNO, d.QUANTITY, coalesce(s.SONO, '-'), coalesce(d.SOSEQ, 0), "
                       "coalesce(o.INVOICENO, '-'), coalesce(d.DOSEQ, 0) from ARINVDET d join ARINV i on i.ARINVOICEID = d.ARINVOICEID "
                       "left join SO s on s.SOID = d.SOID left join ARINV o on o.ARINVOICEID = d.DOID order by 1, 2"),
        QStringLiteral("select s.SONO, d.SEQ, d.ITEMNO, d.QUANTITY, coalesce(d.QTYSHIPPED, 0), coalesce(d.CLOSED, 0) from SODET d join SO s "
                       "on s.SOID = d.SOID order by 1, 2"),
    };
    ASSERT_EQ(B->Rows(links.first()).size(), 4);
    EXPECT_EQ(Import(Export(QStringLiteral("billed.xml"))), QStringList());
    EXPECT_EQ(Summary, QStringLiteral("4 success, 0 fail"));
    ExpectEqualOn(links);
    ExpectEqual();
    ExpectBooksOfA();

    // An invoice of an order A never received (B marked it sent): refused, nothing of it stays.
    const int unsent = enterOrder(QStringLiteral("SO-02"));
    B->Exec(QStringLiteral("update TRANSHISTORY set HISTORYSTATE = 0 where TRANSACTIONID = (select TRANSACTIONID from SO where SOID = %1)")
                .arg(unsent));
    bill(false, QStringLiteral("INV-X"), [&](TdmARInvoice& dm) { dm.CopySalesOrder(unsent); });
    const QStringList failed = Import(Export(QStringLiteral("unknown-line.xml")));
    ASSERT_EQ(failed.size(), 1) << failed.join(u'\n').toStdString();
    EXPECT_TRUE(failed.first().contains(QStringLiteral("SO-02"))) << failed.first().toStdString();
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from ARINV where INVOICENO = 'INV-X'")), QStringList{QStringLiteral("0")});
    ExpectBooksOfA();
}

// A down payment of an order travels with the invoice that uses it: B bills 10,000 down on SO-01
// and then the order's goods using the down payment; in A the down-payment invoice is one again,
// the later invoice uses it by its number, and the order's DP and DPUSED, the use rows and the
// journals equal B's.
TEST_F(SalesInvoiceExchangeTest, AUsedDownPaymentTravelsAndTheOrdersDownPaymentUsedIsRight)
{
    const int so = EnterBranchOrder(QStringLiteral("SO-DP"), {TSaleLine{"A", "5", "4800"}});
    const auto bill = [&](const QString& number, const std::function<void(TdmARInvoice&)>& fill) { BillInBranch(false, number, fill); };
    bill(QStringLiteral("DP-01"), [&](TdmARInvoice& dm) {
        dm.MakeDPInvoice(false, 0, 0, false);
        dm.AppendDPLine(ledgertest::C("10000"), QString(), QString(), so);
    });
    bill(QStringLiteral("INV-01"), [&](TdmARInvoice& dm) {
        dm.CopySalesOrder(so);
        dm.UseDPOfOrders({so}, false);
        ASSERT_EQ(dm.DPUseCount(), 1);
    });
    const QStringList comparisons{
        QStringLiteral("select SONO, coalesce(DP, 0), coalesce(DPUSED, 0) from SO"),
        QStringLiteral("select INVOICENO, coalesce(GETFROMOTHER, 0), INVOICEAMOUNT, OWING from ARINV order by 1"),
        QStringLiteral("select i.INVOICENO, d.ITEMNO, d.BRUTOUNITPRICE, coalesce(s.SONO, '-') from ARINVDET d join ARINV i on i.ARINVOICEID "
                       "= d.ARINVOICEID left join SO s on s.SOID = d.SOID order by 1, d.SEQ"),
        QStringLiteral("select i.INVOICENO, p.INVOICENO, u.DPSEQ, u.BRUTOUNITPRICE, coalesce(s.SONO, '-') from ARDPDET u join ARINV i on "
                       "i.ARINVOICEID = u.ARINVOICEID join ARINV p on p.ARINVOICEID = u.DPID left join SO s on s.SOID = u.SOID order by 1, 2"),
    };
    ASSERT_EQ(B->Rows(comparisons.first()), QStringList{QStringLiteral("SO-DP|10000|10000")});
    EXPECT_EQ(Import(Export(QStringLiteral("down-payment.xml"))), QStringList());
    // B's down-payment item is sent with them and passed over: A makes its own when it needs it.
    EXPECT_EQ(Summary, QStringLiteral("4 success, 0 fail"));
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from ITEM where ITEMNO = '-1' and IMPORTEDTRANSACTIONID is null")),
              QStringList{QStringLiteral("1")});
    ExpectEqualOn(comparisons);
    ExpectEqual();
    ExpectBooksOfA();
}

// Invoices whose lines are pointed at lines A already holds (an order's, a delivery's) and an
// invoice using a down payment, sent with an invoice that fails in A (its item missing) under
// ROLLBACK: A is as it was, orders' shipped and down-payment amounts included; under CONTINUE
// the same file takes everything but the failing invoice.
struct TSalesRollbackCase {
    const char* Name;
    bool DownPayment;
};

class SalesRollbackTest : public SalesInvoiceExchangeTest, public testing::WithParamInterface<TSalesRollbackCase> {};

TEST_P(SalesRollbackTest, AnInvoiceFailingInHeadOfficeLeavesItAsItWas)
{
    const TSalesRollbackCase& c = GetParam();
    const int so = EnterBranchOrder(QStringLiteral("SO-01"), {TSaleLine{"A", "5", "4800"}, TSaleLine{"B", "2", "1900"}});
    if (c.DownPayment) {
        BillInBranch(false, QStringLiteral("DP-01"), [&](TdmARInvoice& dm) {
            dm.MakeDPInvoice(false, 0, 0, false);
            dm.AppendDPLine(ledgertest::C("10000"), QString(), QString(), so);
        });
        BillInBranch(false, QStringLiteral("INV-01"), [&](TdmARInvoice& dm) {
            dm.CopySalesOrder(so);
            dm.UseDPOfOrders({so}, false);
            ASSERT_EQ(dm.DPUseCount(), 1);
        });
    } else {
        BillInBranch(true, QStringLiteral("DO-01"), [&](TdmARInvoice& dm) {
            dm.CopySalesOrder(so);
            ASSERT_EQ(dm.LineCount(), 2);
            dm.DeleteLine(1);
            dm.SetLineQuantity(0, ledgertest::C("3"));
        });
        BillInBranch(false, QStringLiteral("INV-DO"), [&](TdmARInvoice& dm) {
            dm.CopyDeliveryOrder(InvoiceIdOf(*B, QStringLiteral("select ARINVOICEID from ARINV where INVOICENO = 'DO-01'")));
        });
    }
    B->Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNITPRICE) values ('X', 'Jasa cabang', 2, "
                           "'JAM', 1000)"));
    SaveBranchInvoice(*B, false, QStringLiteral("SI-X"), {{"X", "1", "1000"}});
    const QStringList state{
        QStringLiteral("select SONO, coalesce(DP, 0), coalesce(DPUSED, 0) from SO order by 1"),
        QStringLiteral("select s.SONO, d.SEQ, coalesce(d.QTYSHIPPED, 0), coalesce(d.CLOSED, 0) from SODET d join SO s on s.SOID = d.SOID "
                       "order by 1, 2"),
        QStringLiteral("select count(*) from ARINV"),
        QStringLiteral("select count(*) from ARINVDET"),
        QStringLiteral("select count(*) from ARDPDET"),
        QStringLiteral("select ITEMNO, WAREHOUSEID, sum(QUANTITY) from ITEMHIST group by 1, 2 order by 1, 2"),
        QStringLiteral("select GLACCOUNT, sum(BASEAMOUNT) from GLHIST group by 1 order by 1"),
        QStringLiteral("select count(*) from TRANSHISTORY"),
    };
    std::vector<QStringList> before;
    for (const QString& sql : state)
        before.push_back(A->Rows(sql));
    QFile in(Export(QString::fromLatin1(c.Name) + QStringLiteral("-continue.xml")));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray doc = in.readAll();
    in.close();
    ASSERT_TRUE(doc.contains("OnError=\"CONTINUE\""));
    const QString undone = File(QString::fromLatin1(c.Name) + QStringLiteral(".xml"));
    WriteFile(undone, doc.replace("OnError=\"CONTINUE\"", "OnError=\"ROLLBACK\""));
    EXPECT_FALSE(Import(undone).isEmpty());
    for (size_t i = 0; i < state.size(); ++i)
        EXPECT_EQ(A->Rows(state[int(i)]), before[i]) << state[int(i)].toStdString();
    const QStringList refused = Import(File(QString::fromLatin1(c.Name) + QStringLiteral("-continue.xml")));
    ASSERT_EQ(refused.size(), 1) << refused.join(u'\n').toStdString();
    EXPECT_TRUE(Summary.endsWith(QStringLiteral(", 1 fail"))) << Summary.toStdString();
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from ARINV where INVOICENO = 'SI-X'")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(A->Rows(state.first()), B->Rows(state.first()));
    EXPECT_EQ(A->Rows(state[1]), B->Rows(state[1]));
    ExpectBooksOfA();
}

INSTANTIATE_TEST_SUITE_P(NewerPaths, SalesRollbackTest,
                         testing::Values(TSalesRollbackCase{"LinesPointedAtTheirLines", false},
                                         TSalesRollbackCase{"UsedDownPayment", true}),
                         [](const testing::TestParamInfo<TSalesRollbackCase>& info) { return std::string(info.param.Name); });

// A return of part of an invoice travels: its line is taken from the invoice's line of the same
// number in A, the stock comes back into A's warehouse and the invoice owes less.
TEST_F(SalesInvoiceExchangeTest, ASalesReturnTravelsAgainstTheInvoiceItReturns)
{
    SaveBranchInvoice(*B, false, QStringLiteral("SI-07"), {{"A", "5", "5000"}});
    {
        TdmCreditMemo r(nullptr, 1, nullptr, B->Db.get());
        r.IsRegisterEvent = false;
        r.ConnectDatabase();
        r.OpenReturn(-1);
        r.SetCustomerID(ledgertest::Customer);
        r.SetInvoiceID(InvoiceIdOf(*B, QStringLiteral("select ARINVOICEID from ARINV where INVOICENO = 'SI-07'")));
        r.SetInvoiceDate(EncodeDate(2026, 3, 15));
        r.EnteredNo = QStringLiteral("SR-07");
        const int i = r.AddSourceLine(1, false, false);
        r.SetLineQuantity(i, ledgertest::C("2"));
        r.SaveAndCommit();
    }
    EXPECT_EQ(Import(Export(QStringLiteral("return.xml"))), QStringList());
    EXPECT_EQ(Summary, QStringLiteral("2 success, 0 fail"));
    ExpectEqual();
    ExpectBooksOfA();
    for (const QString& sql :
         {QStringLiteral("select r.INVOICENO, r.INVOICEDATE, i.INVOICENO, r.INVOICEAMOUNT from ARREFUND r join ARINV i on i.ARINVOICEID = "
                         "r.ARINVOICEID order by 1"),
          QStringLiteral("select r.INVOICENO, d.SEQ, d.ITEMNO, d.QUANTITY, d.BRUTTOUNITPRICE, i.INVOICENO, d.INVOICESEQ from ARREFDET d "
                         "join ARREFUND r on r.ARREFUNDID = d.ARREFUNDID join ARINV i on i.ARINVOICEID = d.INVDO order by 1, 2"),
          // The whole ledger of each file, by account.
          QStringLiteral("select GLACCOUNT, sum(BASEAMOUNT), sum(PRIMEAMOUNT) from GLHIST group by 1 order by 1"),
          QStringLiteral("select INVOICENO, OWING from ARINV order by 1")})
        EXPECT_EQ(A->Rows(sql), B->Rows(sql)) << sql.toStdString();
    EXPECT_EQ(A->Rows(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A' and WAREHOUSEID = 1")),
              QStringList{QStringLiteral("97")});
}

// A clerk of head office saves invoices in the same number series on another attachment while
// the import of the branch's invoices runs (between its transactions, each imported invoice not
// yet committed): no number is given twice, and every invoice of the branch is either in A
// under its own number or named in the acknowledgement as refused.
TEST_F(SalesInvoiceExchangeTest, AClerkSavingInvoicesWhileTheImportRunsGetsNoNumberTwice)
{
    // The branch numbers its invoices from the series, as head office does.
    for (int n = 0; n < 3; ++n) {
        TdmARInvoice dm(nullptr, false, 1, nullptr, B->Db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(ledgertest::Customer);
        dm.SetInvoiceDate(EncodeDate(2026, 3, 6));
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, ledgertest::C("1"));
        dm.SaveAndCommit();
    }
    const QString file = Export(QStringLiteral("series.xml"));
    auto clerkDb = testsupport::OpenCompany(CompanyA.Path());
    QStringList clerkSaved, clerkRefused;
    TNvImportManager import(A->Context, *A->History, true);
    import.OnProgress = [&](int done, int) {
        if (done > 2)
            return;
        TdmARInvoice dm(nullptr, false, 1, nullptr, clerkDb.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(ledgertest::Customer);
        dm.SetInvoiceDate(EncodeDate(2026, 3, 7));
        const int i = dm.AppendLine(QStringLiteral("B"));
        dm.SetLineQuantity(i, ledgertest::C("1"));
        try {
            dm.SaveAndCommit();
            clerkSaved << dm.Header().InvoiceNo;
        } catch (const Exception& e) {
            clerkRefused << e.Message();
        }
    };
    import.ImportFile(file);
    QStringList refusedImports;
    TNvXMLNode* list = import.Acknowledgement()->Root().FirstChild(QStringLiteral("TRANSACTIONS"));
    for (int i = 0; i < list->ChildCount(); ++i)
        if (!list->Child(i)->Attribute(QStringLiteral("StatusMessage")).isEmpty())
            refusedImports << list->Child(i)->Attribute(QStringLiteral("StatusMessage"));
    EXPECT_EQ(A->Rows(QStringLiteral("select INVOICENO, count(*) from ARINV group by INVOICENO having count(*) > 1")), QStringList());
    // Every branch invoice is here under its number, or was refused by name.
    const QStringList branchNumbers = B->Rows(QStringLiteral("select INVOICENO from ARINV order by 1"));
    const QStringList imported = A->Rows(QStringLiteral("select INVOICENO from ARINV where IMPORTEDTRANSACTIONID is not null order by 1"));
    EXPECT_EQ(imported.size() + refusedImports.size(), branchNumbers.size()) << refusedImports.join(u'\n').toStdString();
    for (const QString& no : imported)
        EXPECT_TRUE(branchNumbers.contains(no)) << no.toStdString();
    // A branch invoice whose number the clerk was given meanwhile is refused naming it.
    for (const QString& why : refusedImports) {
        bool names = false;
        for (const QString& no : clerkSaved)
            names = names || why.contains(no);
        EXPECT_TRUE(names && why.startsWith(QStringLiteral("Number "))) << why.toStdString();
    }
    // What the clerk saved is there once, under numbers of its own.
    for (const QString& no : clerkSaved) {
        EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from ARINV where INVOICENO = '%1' and IMPORTEDTRANSACTIONID is null").arg(no)),
                  QStringList{QStringLiteral("1")});
    }
    EXPECT_EQ(clerkSaved.size() + clerkRefused.size(), 2);
    ExpectBooksOfA();
}

// Two branches number their transactions each on their own, and head office has its own
// numbers: SBY and SMG each send an invoice under one transaction number, which is also the
// number of an invoice A made itself. Each branch's deletion takes its own invoice only, with
// its journal and item history; A's invoice stays.
TEST_F(SalesInvoiceExchangeTest, EachBranchsDeletionOfAnInvoiceTakesOnlyItsOwnUnderASharedNumber)
{
    A->Exec(QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME, ISNATIVE) values ('SMG', 'Semarang', 0)"));
    SaveBranchInvoice(*B, false, QStringLiteral("SI-01"), {{"A", "2", "5000"}});
    const int shared = InvoiceIdOf(*B, QStringLiteral("select TRANSACTIONID from ARINV where INVOICENO = 'SI-01'"));
    ASSERT_GT(shared, 0);
    // A's own invoice gets the number SBY gave SI-01.
    A->Exec(QStringLiteral("set generator TRANSACTIONID_GEN to %1").arg(shared - 1));
    SaveBranchInvoice(*A, false, QStringLiteral("SI-A"), {{"A", "1", "5000"}});
    ASSERT_EQ(A->Rows(QStringLiteral("select TRANSACTIONID from ARINV where INVOICENO = 'SI-A'")), QStringList{QString::number(shared)});
    const auto asSemarang = [&](const QString& file, const QString& name) {
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray doc = in.readAll();
        doc.replace("BranchCode=\"SBY\"", "BranchCode=\"SMG\"").replace("SI-01", "SI-S");
        WriteFile(File(name), doc);
        return File(name);
    };
    const QString sent = Export(QStringLiteral("sby.xml"));
    EXPECT_EQ(Import(sent), QStringList());
    EXPECT_EQ(Import(asSemarang(sent, QStringLiteral("smg.xml"))), QStringList());
    const QString invoices = QStringLiteral("select i.INVOICENO, coalesce(b.BRANCHCODE, '-') from ARINV i left join BRANCHCODES b on "
                                            "b.BRANCHCODEID = i.BRANCHCODEID order by 1");
    EXPECT_EQ(A->Rows(invoices), (QStringList{QStringLiteral("SI-01|SBY"), QStringLiteral("SI-A|-"), QStringLiteral("SI-S|SMG")}));
    ExpectBooksOfA();
    const QString stock = QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A' and WAREHOUSEID = 1");
    EXPECT_EQ(A->Rows(stock), QStringList{QStringLiteral("95")});

    {
        TdmARInvoices list(nullptr, false, 1, nullptr, B->Db.get());
        list.IsRegisterEvent = false;
        list.ConnectDatabase();
        ASSERT_TRUE(list.DeleteInvoice(InvoiceIdOf(*B, QStringLiteral("select ARINVOICEID from ARINV where INVOICENO = 'SI-01'"))));
    }
    const QString deleted = Export(QStringLiteral("sby-deleted.xml"));
    EXPECT_EQ(Import(asSemarang(deleted, QStringLiteral("smg-deleted.xml"))), QStringList());
    EXPECT_EQ(A->Rows(invoices), (QStringList{QStringLiteral("SI-01|SBY"), QStringLiteral("SI-A|-")}));
    EXPECT_EQ(A->Rows(stock), QStringList{QStringLiteral("97")});
    ExpectBooksOfA();
    EXPECT_EQ(Import(deleted), QStringList());
    EXPECT_EQ(A->Rows(invoices), QStringList{QStringLiteral("SI-A|-")});
    EXPECT_EQ(A->Rows(stock), QStringList{QStringLiteral("99")});
    ExpectBooksOfA();
}

// Head office passes on what a branch sent it: SBY's invoice, received by A, goes from A to
// MLG (which refuses the same invoice sent straight from SBY), and so does SBY's deletion of it;
// MLG ends as it began.
TEST_F(SalesInvoiceExchangeTest, AnInvoiceHeadOfficePassesOnGoesWithTheDeletionItPassesOnToo)
{
    testsupport::TempCompany companyC;
    TCompanyRun C(companyC.Path());
    SeedSales(C);
    C.Exec(QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME, ISNATIVE) values ('MLG', 'Malang', 1)"));
    C.Exec(QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME, ISNATIVE) values ('JKT', 'Jakarta', 0)"));
    C.Exec(QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL) values (1, 'ADMIN', 1)"));
    testsupport::GrantEveryRight(*C.Db, 1, QStringLiteral("USERLEVEL = 1"));
    const auto passOn = [&](const QString& name) {
        TNvExportManager exporter(A->Context, *A->History);
        FillUnsent(*A, exporter.HistoryData);
        exporter.ExportToFile(File(name));
        EXPECT_TRUE(exporter.LeftOut().isEmpty()) << exporter.LeftOut().join(u'\n').toStdString();
        TNvImportManager import(C.Context, *C.History, true);
        import.ImportFile(File(name));
        return import.HistorySummary();
    };
    const QString stock = QStringLiteral("select coalesce(sum(QUANTITY), 0) from ITEMHIST where ITEMNO = 'A' and WAREHOUSEID = 1");
    const QStringList stockBefore = C.Rows(stock);
    SaveBranchInvoice(*B, false, QStringLiteral("SI-01"), {{"A", "2", "5000"}});
    EXPECT_EQ(Import(Export(QStringLiteral("sby.xml"))), QStringList());
    EXPECT_EQ(passOn(QStringLiteral("jkt.xml")), QStringLiteral("1 success, 0 fail"));
    const QString invoice = QStringLiteral("select INVOICENO, INVOICEDATE, INVOICEAMOUNT from ARINV order by 1");
    EXPECT_EQ(C.Rows(invoice), B->Rows(invoice));
    // The same invoice straight from SBY as well: MLG has it already and keeps one.
    C.Exec(QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME, ISNATIVE) values ('SBY', 'Surabaya', 0)"));
    {
        TNvImportManager import(C.Context, *C.History, true);
        import.ImportFile(File(QStringLiteral("sby.xml")));
        EXPECT_EQ(import.HistorySummary(), QStringLiteral("0 success, 1 fail"));
    }
    EXPECT_EQ(C.Rows(invoice), B->Rows(invoice));
    {
        TdmARInvoices list(nullptr, false, 1, nullptr, B->Db.get());
        list.IsRegisterEvent = false;
        list.ConnectDatabase();
        ASSERT_TRUE(list.DeleteInvoice(InvoiceIdOf(*B, QStringLiteral("select ARINVOICEID from ARINV where INVOICENO = 'SI-01'"))));
    }
    EXPECT_EQ(Import(Export(QStringLiteral("sby-deleted.xml"))), QStringList());
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from ARINV")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(passOn(QStringLiteral("jkt-deleted.xml")), QStringLiteral("1 success, 0 fail"));
    EXPECT_EQ(C.Rows(QStringLiteral("select count(*) from ARINV")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(C.Rows(stock), stockBefore);
    EXPECT_EQ(C.Rows(QStringLiteral("select count(*) from GLHIST")), QStringList{QStringLiteral("0")});
}
