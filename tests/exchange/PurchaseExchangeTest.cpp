// Purchase invoices, receipts of goods and vendor payments entered in branch B through their
// data modules travel to head office A: by plain SQL over both files the headers, item and
// expense lines, serial numbers, payments and journals are equal by their numbers, A's journals
// balance and its stock per warehouse is what its item history adds up to; an invoice sold on
// from the serial numbers it brought in takes them out of A's stock; deletions in B delete the
// documents in A with their item history and journal.
#include "ExchangeTwoCompanies.h"
#include "exchange/ExchangeFile.h"

#include "purchase/APChequeDM.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/DebitMemoDM.h"
#include "purchase/PurchaseOrderDM.h"
#include "purchase/RequisitionDM.h"
#include "sales/ARInvoiceDM.h"
#include "support/LedgerFixture.h"
#include "templates/TemplatesDM.h"
#include "rtl/DateTime.h"

#include <QtCore/QFile>
#include <functional>
#include <tuple>

using namespace exchangetest;

namespace {

void SeedPurchases(TCompanyRun& run)
{
    TIBSQL q;
    q.SetDatabase(run.Db.get());
    q.SetTransaction(run.Tr.get());
    ledgertest::LedgerTest::SeedCompany(q);
    run.Tr->CommitRetaining();
    for (const char* sql :
         {"update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
          "update ITEM set UNIT1 = 'PCS', UNITPRICE = 5000 where ITEMNO = 'A'",
          "update ITEM set UNIT1 = 'M3', UNITPRICE = 2000 where ITEMNO = 'B'",
          "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, MANAGESN, FORCESN, SERIALNUMBERTYPE, COSTMETHOD) values "
          "('N', 'Genset', 0, 'UNT', 1, 1, 1, 'AVERAGE')"})
        run.Exec(QString::fromLatin1(sql));
}

using TBuyLine = std::tuple<const char*, const char*, const char*, QStringList>; // item, quantity, price, serials

void SaveBranchPurchase(TCompanyRun& run, bool receiveItem, const QString& number, const QString& bill,
                        std::initializer_list<TBuyLine> lines, const char* expenseAmount = nullptr)
{
    TdmAPInvoice dm(nullptr, receiveItem, 1, nullptr, run.Db.get());
    dm.IsRegisterEvent = false;
    dm.ConnectDatabase();
    dm.OpenInvoice(-1);
    dm.SetVendorID(ledgertest::Vendor);
    dm.SetInvoiceDate(EncodeDate(2026, 3, 2));
    dm.SetInvoiceNo(bill);
    dm.EnteredSequenceNo = number;
    dm.SetDescription(QStringLiteral("Pembelian ") + number);
    for (const auto& [item, qty, price, serials] : lines) {
        const int i = dm.AppendLine(QString::fromLatin1(item));
        dm.SetLineQuantity(i, ledgertest::C(qty));
        dm.SetLinePrice(i, ledgertest::C(price));
        if (!serials.isEmpty())
            dm.SetLineSerialNumbers(i, serials);
    }
    if (expenseAmount) {
        const int e = dm.AppendExpense(QString::fromLatin1(ledgertest::Accounts::FreightExpense), ledgertest::C(expenseAmount));
        dm.SetExpenseDescription(e, QStringLiteral("Ongkos angkut"));
    }
    dm.SaveAndCommit();
}

int PurchaseIdOf(TCompanyRun& run, const QString& sql)
{
    const QStringList rows = run.Rows(sql);
    return rows.isEmpty() ? 0 : rows.first().toInt();
}

const QStringList PurchaseComparisons{
    QStringLiteral("select i.SEQUENCENO, i.POSTED, i.INVOICENO, i.INVOICEDATE, p.PERSONNO, i.APACCOUNT, i.INVOICEAMOUNT, i.OWING, "
                   "i.DESCRIPTION from APINV i join PERSONDATA p on p.ID = i.VENDORID order by 1, 2"),
    QStringLiteral("select i.SEQUENCENO, i.POSTED, d.SEQ, d.ITEMNO, d.QUANTITY, d.BRUTOUNITPRICE, coalesce(d.WAREHOUSEID, -1) from "
                   "APITMDET d join APINV i on i.APINVOICEID = d.APINVOICEID order by 1, 2, 3"),
    QStringLiteral("select i.SEQUENCENO, d.SEQ, d.GLACCOUNT, d.GLAMOUNT, d.DESCRIPTION from APINVDET d join APINV i on i.APINVOICEID = "
                   "d.APINVOICEID order by 1, 2"),
    // Serial numbers and their movements, by number and the document that moved them.
    QStringLiteral("select s.ITEMNO, s.SERIALNUMBER, sum(h.QUANTITY * h.SNSIGN) from SERIALNUMBERS s join SNHISTORY h on h.SNID = "
                   "s.SNID group by 1, 2 order by 1, 2"),
    QStringLiteral("select i.SEQUENCENO, s.SERIALNUMBER, h.SNSIGN from SNHISTORY h join SERIALNUMBERS s on s.SNID = h.SNID join "
                   "APITMDET d on d.ITEMHISTID = h.ITEMHISTID join APINV i on i.APINVOICEID = d.APINVOICEID order by 1, 2"),
    QStringLiteral("select i.SEQUENCENO, i.POSTED, h.GLACCOUNT, sum(h.BASEAMOUNT) from GLHIST h join APINV i on i.GLHISTID = "
                   "h.GLHISTID group by 1, 2, 3 order by 1, 2, 3"),
    QStringLiteral("select c.SEQUENCENO, c.CHEQUENO, c.BANKACCNT, p.PERSONNO from APCHEQ c join PERSONDATA p on p.ID = c.VENDORID "
                   "order by 1"),
    QStringLiteral("select c.SEQUENCENO, i.SEQUENCENO, a.PAYMENTAMOUNT from APINVCHQ a join APCHEQ c on c.CHEQUEID = a.CHEQUEID join "
                   "APINV i on i.APINVOICEID = a.APINVOICEID order by 1, 2"),
    QStringLiteral("select c.SEQUENCENO, h.GLACCOUNT, sum(h.BASEAMOUNT) from GLHIST h join APCHEQ c on c.GLHISTID = h.GLHISTID "
                   "group by 1, 2 order by 1, 2"),
};

} // namespace

class PurchaseExchangeTest : public BranchToHeadOfficeTest {
protected:
    void SetUp() override
    {
        BranchToHeadOfficeTest::SetUp();
        SeedPurchases(*A);
        SeedPurchases(*B);
        A->Exec(QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME, ISNATIVE) values ('SBY', 'Surabaya', 0)"));
    }
    void ExpectEqual() { ExpectEqualOn(PurchaseComparisons); }
    // B's bill of the number (its vendor's number "BILL-" and it), filled as the clerk fills it.
    void BillInBranch(const QString& number, const std::function<void(TdmAPInvoice&)>& fill)
    {
        TdmAPInvoice dm(nullptr, false, 1, nullptr, B->Db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetVendorID(ledgertest::Vendor);
        dm.SetInvoiceDate(EncodeDate(2026, 3, 2));
        dm.SetInvoiceNo(QStringLiteral("BILL-") + number);
        dm.EnteredSequenceNo = number;
        fill(dm);
        dm.SaveAndCommit();
    }
};

TEST_F(PurchaseExchangeTest, InvoicesReceiptsOfGoodsSerialNumbersAndPaymentsTravelEqualByNumber)
{
    SaveBranchPurchase(*B, false, QStringLiteral("PI-01"), QStringLiteral("BILL-77"),
                       {{"A", "10", "3000", {}}, {"N", "2", "150000", {QStringLiteral("GS-001"), QStringLiteral("GS-002")}}}, "25000");
    SaveBranchPurchase(*B, true, QStringLiteral("RI-01"), QStringLiteral("SJ-12"), {{"B", "5", "1000", {}}});
    {
        TdmAPCheque pay(nullptr, B->Db.get(), nullptr, -1, 1);
        pay.UseBankNumbering = false;
        pay.ConnectDatabase();
        pay.OpenCheque(-1);
        pay.SetVendorID(ledgertest::Vendor);
        pay.SetBankAccount(QString::fromLatin1(ledgertest::Accounts::Cash));
        pay.SetChequeDate(EncodeDate(2026, 3, 25));
        pay.SetPaymentDate(EncodeDate(2026, 3, 25));
        pay.SetChequeNo(QStringLiteral("BG-9"));
        pay.EnteredSequenceNo = QStringLiteral("VP-01");
        pay.SetInvoicePayment(PurchaseIdOf(*B, QStringLiteral("select APINVOICEID from APINV where SEQUENCENO = 'PI-01'")),
                              ledgertest::C("100000"));
        pay.SaveAndCommit();
    }
    const QString file = Export(QStringLiteral("purchase.xml"));
    EXPECT_EQ(Import(file), QStringList());
    EXPECT_EQ(Summary, QStringLiteral("3 success, 0 fail"));
    ExpectEqual();
    ExpectBooksOfA();
    EXPECT_EQ(A->Rows(PurchaseComparisons[3]), (QStringList{QStringLiteral("N|GS-001|1"), QStringLiteral("N|GS-002|1")}));
    EXPECT_EQ(A->Rows(QStringLiteral("select SEQUENCENO, OWING from APINV where POSTED = 1")),
              B->Rows(QStringLiteral("select SEQUENCENO, OWING from APINV where POSTED = 1")));

    // B sells one of the numbers; A's stock of it follows.
    {
        TdmARInvoice sale(nullptr, false, 1, nullptr, B->Db.get());
        sale.IsRegisterEvent = false;
        sale.ConnectDatabase();
        sale.OpenInvoice(-1);
        sale.SetCustomerID(ledgertest::Customer);
        sale.SetInvoiceDate(EncodeDate(2026, 3, 28));
        sale.EnteredInvoiceNo = QStringLiteral("SI-N1");
        const int i = sale.AppendLine(QStringLiteral("N"));
        sale.SetLineQuantity(i, ledgertest::C("1"));
        sale.SetLinePrice(i, ledgertest::C("200000"));
        sale.SetLineSerialNumbers(i, {{0, QStringLiteral("GS-002"), ledgertest::C("1")}});
        sale.SaveAndCommit();
    }
    EXPECT_EQ(Import(Export(QStringLiteral("sold.xml"))), QStringList());
    EXPECT_EQ(A->Rows(PurchaseComparisons[3]), (QStringList{QStringLiteral("N|GS-001|1"), QStringLiteral("N|GS-002|0")}));
    ExpectEqual();
    ExpectBooksOfA();

    // The payment and the receipt of goods are deleted in B; they go in A with their journal and
    // item history, the bill owes again what the payment paid.
    {
        TdmAPCheque pay(nullptr, B->Db.get(), nullptr, -1, 1);
        pay.ConnectDatabase();
        pay.OpenCheque(PurchaseIdOf(*B, QStringLiteral("select CHEQUEID from APCHEQ where SEQUENCENO = 'VP-01'")));
        pay.DeleteCheque();
        TdmAPInvoices list(nullptr, true, 1, nullptr, B->Db.get());
        list.ConnectDatabase();
        list.DeleteInvoice(PurchaseIdOf(*B, QStringLiteral("select APINVOICEID from APINV where SEQUENCENO = 'RI-01'")));
    }
    EXPECT_EQ(Import(Export(QStringLiteral("deleted.xml"))), QStringList());
    ExpectEqual();
    ExpectBooksOfA();
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from APCHEQ")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(A->Rows(QStringLiteral("select SEQUENCENO from APINV")), QStringList{QStringLiteral("PI-01")});
    EXPECT_EQ(A->Rows(QStringLiteral("select coalesce(sum(QUANTITY), 0) from ITEMHIST where ITEMNO = 'B'")), QStringList{QStringLiteral("0")});
}

// A purchase order travels; the bill that receives its line in B arrives in A pointing at A's
// copy of the order and its line, found by the order's number; deleting the order in B is
// refused in A while the bill uses it there too, with the order list's own message.
TEST_F(PurchaseExchangeTest, AnOrderTravelsAndTheBillReceivingItPointsAtTheOrderInHeadOffice)
{
    {
        TdmPurchaseOrder po(nullptr, 1, nullptr, B->Db.get());
        po.IsRegisterEvent = false;
        po.ConnectDatabase();
        po.OpenOrder(-1);
        po.SetVendorID(ledgertest::Vendor);
        po.SetPODate(EncodeDate(2026, 2, 20));
        po.PONumberText = QStringLiteral("PO-01");
        po.SetDescription(QStringLiteral("Pesanan semen"));
        const int i = po.AppendLine(QStringLiteral("A"));
        po.SetLineQuantity(i, ledgertest::C("20"));
        po.SetLinePrice(i, ledgertest::C("2900"));
        po.SaveAndCommit();
    }
    {
        TdmAPInvoice dm(nullptr, false, 1, nullptr, B->Db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetVendorID(ledgertest::Vendor);
        dm.SetInvoiceDate(EncodeDate(2026, 3, 2));
        dm.SetInvoiceNo(QStringLiteral("BILL-90"));
        dm.EnteredSequenceNo = QStringLiteral("PI-90");
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLinePurchaseOrder(i, PurchaseIdOf(*B, QStringLiteral("select POID from PO where PONO = 'PO-01'")),
                                PurchaseIdOf(*B, QStringLiteral("select d.SEQ from PODET d join PO o on o.POID = d.POID where "
                                                                "o.PONO = 'PO-01'")));
        dm.SetLineQuantity(i, ledgertest::C("8"));
        dm.SetLinePrice(i, ledgertest::C("2900"));
        dm.SaveAndCommit();
    }
    EXPECT_EQ(Import(Export(QStringLiteral("order.xml"))), QStringList());
    EXPECT_EQ(Summary, QStringLiteral("2 success, 0 fail"));
    ExpectEqual();
    ExpectBooksOfA();
    for (const QString& sql :
         {QStringLiteral("select o.PONO, o.PODATE, p.PERSONNO, o.DESCRIPTION from PO o join PERSONDATA p on p.ID = o.VENDORID"),
          QStringLiteral("select o.PONO, d.SEQ, d.ITEMNO, d.QUANTITY, d.BRUTOUNITPRICE from PODET d join PO o on o.POID = d.POID"),
          // The bill's line received the order's line: by the order's number and line in each file.
          QStringLiteral("select i.SEQUENCENO, d.SEQ, o.PONO, d.POSEQ from APITMDET d join APINV i on i.APINVOICEID = d.APINVOICEID "
                         "join PO o on o.POID = d.POID")})
        EXPECT_EQ(A->Rows(sql), B->Rows(sql)) << sql.toStdString();
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from APITMDET where POID is not null")), QStringList{QStringLiteral("1")});
}

// A bill of a receipt of goods travels pointed at the receipt's lines: in A it bills the
// receipt's lines of the same number (what each received and was billed equal B's), its
// journal takes the goods off the unbilled account as B's does and no goods come in twice.
TEST_F(PurchaseExchangeTest, ABillOfAReceiptOfGoodsPointsAtTheReceiptsLinesInHeadOffice)
{
    // Both files book what a bill's cost differs from the receipt's on cost of goods sold.
    for (TCompanyRun* run : {A.get(), B.get()})
        run->Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('DIFFUNBILLED', '5101')"));
    SaveBranchPurchase(*B, true, QStringLiteral("RI-05"), QStringLiteral("SJ-05"), {{"A", "6", "3000", {}}, {"B", "4", "1000", {}}});
    {
        TdmAPInvoice dm(nullptr, false, 1, nullptr, B->Db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetVendorID(ledgertest::Vendor);
        dm.SetInvoiceDate(EncodeDate(2026, 3, 9));
        dm.SetInvoiceNo(QStringLiteral("BILL-05"));
        dm.EnteredSequenceNo = QStringLiteral("PI-05");
        dm.CopyReceiveItem(PurchaseIdOf(*B, QStringLiteral("select APINVOICEID from APINV where SEQUENCENO = 'RI-05'")));
        ASSERT_EQ(dm.LineCount(), 2);
        // Only the goods of B are billed, at another price.
        dm.DeleteLine(0);
        dm.SetLinePrice(0, ledgertest::C("1100"));
        dm.SaveAndCommit();
    }
    const QString billed = QStringLiteral("select i.SEQUENCENO, d.SEQ, d.ITEMNO, d.QUANTITY, coalesce(r.SEQUENCENO, '-'), coalesce(d.RISEQ, 0), "
                                          "coalesce(d.QTYUSED, 0) from APITMDET d join APINV i on i.APINVOICEID = d.APINVOICEID left join "
                                          "APINV r on r.APINVOICEID = d.RIID order by 1, 2");
    ASSERT_EQ(B->Rows(billed).size(), 3);
    EXPECT_EQ(Import(Export(QStringLiteral("billed-receipt.xml"))), QStringList());
    EXPECT_EQ(Summary, QStringLiteral("2 success, 0 fail"));
    EXPECT_EQ(A->Rows(billed), B->Rows(billed));
    ExpectEqual();
    ExpectBooksOfA();
    EXPECT_EQ(A->Rows(QStringLiteral("select ITEMNO, sum(QUANTITY) from ITEMHIST where ITEMNO in ('A', 'B') group by 1 order by 1")),
              B->Rows(QStringLiteral("select ITEMNO, sum(QUANTITY) from ITEMHIST where ITEMNO in ('A', 'B') group by 1 order by 1")));
}

// A down payment of a purchase order travels with the bill that uses it: B's down-payment
// invoice of 5,000 on PO-DP lands in A as a down-payment invoice on the order's line, B's bill of
// the order's goods uses it by its number, and the order's DP and DPUSED, the use rows and the
// journals equal B's.
TEST_F(PurchaseExchangeTest, AUsedDownPaymentOfAnOrderTravelsAndTheOrdersDownPaymentUsedIsRight)
{
    {
        TdmPurchaseOrder po(nullptr, 1, nullptr, B->Db.get());
        po.IsRegisterEvent = false;
        po.ConnectDatabase();
        po.OpenOrder(-1);
        po.SetVendorID(ledgertest::Vendor);
        po.SetPODate(EncodeDate(2026, 2, 20));
        po.PONumberText = QStringLiteral("PO-DP");
        const int i = po.AppendLine(QStringLiteral("A"));
        po.SetLineQuantity(i, ledgertest::C("10"));
        po.SetLinePrice(i, ledgertest::C("3000"));
        po.SaveAndCommit();
    }
    const int poID = PurchaseIdOf(*B, QStringLiteral("select POID from PO"));
    const auto bill = [&](const QString& number, const std::function<void(TdmAPInvoice&)>& fill) { BillInBranch(number, fill); };
    bill(QStringLiteral("DP-1"), [&](TdmAPInvoice& dm) {
        dm.PrepareDownPaymentFromPO(poID);
        ASSERT_EQ(dm.LineCount(), 1);
        dm.SetLinePrice(0, ledgertest::C("5000"));
    });
    bill(QStringLiteral("PI-1"), [&](TdmAPInvoice& dm) {
        dm.GetFromPOs({QStringLiteral("PO-DP")});
        dm.AddUnusedDownPaymentsOfPO(poID, false);
        ASSERT_EQ(dm.DownPayments().size(), 1u);
    });
    const QStringList comparisons{
        QStringLiteral("select PONO, coalesce(DP, 0), coalesce(DPUSED, 0) from PO"),
        QStringLiteral("select SEQUENCENO, coalesce(ISDPPO, 0), INVOICEAMOUNT, OWING from APINV order by 1"),
        QStringLiteral("select i.SEQUENCENO, d.ITEMNO, d.BRUTOUNITPRICE, coalesce(o.PONO, '-') from APITMDET d join APINV i on i.APINVOICEID "
                       "= d.APINVOICEID left join PO o on o.POID = d.POID order by 1, d.SEQ"),
        QStringLiteral("select i.SEQUENCENO, p.SEQUENCENO, u.DPSEQ, u.BRUTOUNITPRICE, coalesce(o.PONO, '-') from APDPDET u join APINV i on "
                       "i.APINVOICEID = u.APINVOICEID join APINV p on p.APINVOICEID = u.DPID left join PO o on o.POID = u.POID order by 1, 2"),
    };
    ASSERT_EQ(B->Rows(comparisons.first()), QStringList{QStringLiteral("PO-DP|5000|5000")});
    EXPECT_EQ(Import(Export(QStringLiteral("down-payment.xml"))), QStringList());
    ExpectEqualOn(comparisons);
    ExpectEqual();
    ExpectBooksOfA();
}

// A down payment of no order (the whole bill on the advance account) travels and is used by a
// later bill of the vendor by its number: in A the first bill is a down-payment invoice again and
// the second uses 4,000 of it, as in B.
TEST_F(PurchaseExchangeTest, AUsedDownPaymentOfNoOrderTravelsAndIsUsedByNumber)
{
    const auto bill = [&](const QString& number, const std::function<void(TdmAPInvoice&)>& fill) { BillInBranch(number, fill); };
    bill(QStringLiteral("DP-9"), [&](TdmAPInvoice& dm) {
        dm.SetIsDownPayment(true);
        dm.AppendExpense(QStringLiteral("1501"), ledgertest::C("6000"));
    });
    bill(QStringLiteral("PI-9"), [&](TdmAPInvoice& dm) {
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, ledgertest::C("3"));
        dm.SetLinePrice(i, ledgertest::C("3000"));
        dm.AddDownPaymentsOfInvoices({QStringLiteral("BILL-DP-9")});
        ASSERT_EQ(dm.DownPayments().size(), 1u);
        dm.SetDownPaymentRowAmount(0, ledgertest::C("4000"));
    });
    const QStringList comparisons{
        QStringLiteral("select SEQUENCENO, coalesce(ISDPPO, 0), INVOICEAMOUNT, OWING from APINV order by 1"),
        QStringLiteral("select i.SEQUENCENO, p.SEQUENCENO, u.DPSEQ, u.BRUTOUNITPRICE from APDPDET u join APINV i on i.APINVOICEID = "
                       "u.APINVOICEID join APINV p on p.APINVOICEID = u.DPID order by 1, 2"),
    };
    ASSERT_EQ(B->Rows(comparisons.last()).size(), 1);
    EXPECT_EQ(Import(Export(QStringLiteral("down-payment-bill.xml"))), QStringList());
    ExpectEqualOn(comparisons);
    ExpectEqual();
    ExpectBooksOfA();
}

// A requisition travels; imported with a bill that fails in A (its item missing) under ROLLBACK,
// it is undone with the rest: nothing of the document stays in A.
TEST_F(PurchaseExchangeTest, ARequisitionTravelsAndIsUndoneWithTheRestUnderRollback)
{
    {
        TDMRequisition r(nullptr, 1, nullptr, B->Db.get());
        r.ConnectDatabase();
        r.OpenRequisition(-1);
        r.CurrentNumber = QStringLiteral("PR-01");
        r.SetReqDate(EncodeDate(2026, 2, 10));
        r.SetDescription(QStringLiteral("Permintaan gudang"));
        const int i = r.AppendLine(QStringLiteral("A"));
        r.SetLineQuantity(i, ledgertest::C("12"));
        r.SaveAndCommit();
    }
    B->Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, COSTMETHOD) values ('Z', 'Cabang saja', 0, "
                           "'PCS', 'AVERAGE')"));
    SaveBranchPurchase(*B, false, QStringLiteral("PI-Z"), QStringLiteral("BILL-Z"), {{"Z", "1", "100", {}}});
    const QString file = Export(QStringLiteral("requisition.xml"));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray doc = in.readAll();
    in.close();
    ASSERT_TRUE(doc.contains("OnError=\"CONTINUE\""));
    WriteFile(File(QStringLiteral("undone.xml")), QByteArray(doc).replace("OnError=\"CONTINUE\"", "OnError=\"ROLLBACK\""));
    const QStringList failed = Import(File(QStringLiteral("undone.xml")));
    ASSERT_EQ(failed.size(), 2) << failed.join(u'\n').toStdString();
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from REQUISITION")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from APINV")), QStringList{QStringLiteral("0")});
    // Under CONTINUE the requisition stays and the bill is refused.
    EXPECT_EQ(Import(file).size(), 1);
    for (const QString& sql :
         {QStringLiteral("select REQNO, REQDATE, DESCRIPTION from REQUISITION"),
          QStringLiteral("select r.REQNO, d.SEQ, d.ITEMNO, d.QUANTITY from REQUISITIONDET d join REQUISITION r on r.REQID = d.REQID")})
        EXPECT_EQ(A->Rows(sql), B->Rows(sql)) << sql.toStdString();
}

// A return of part of a bill travels against the bill's line in A: the goods leave A's stock,
// the bill owes less, the ledgers of both files stay alike.
TEST_F(PurchaseExchangeTest, APurchaseReturnTravelsAgainstTheBillLineItReturns)
{
    // A new company file's printed forms, which a return is stored with.
    for (TCompanyRun* run : {A.get(), B.get()}) {
        CreateCompanyDefaultTemplates(run->Db.get(), run->Tr.get());
        run->Tr->CommitRetaining();
    }
    SaveBranchPurchase(*B, false, QStringLiteral("PI-R"), QStringLiteral("BILL-R"), {{"A", "10", "3000", {}}});
    {
        TdmDebitMemo r(nullptr, -1, 1, nullptr, B->Db.get());
        r.ConnectDatabase();
        r.OpenReturn(-1);
        r.SetVendorID(ledgertest::Vendor);
        r.SetInvoiceID(PurchaseIdOf(*B, QStringLiteral("select APINVOICEID from APINV where SEQUENCENO = 'PI-R'")));
        r.SetInvoiceDate(EncodeDate(2026, 3, 12));
        r.EnteredNo = QStringLiteral("PR-01");
        const int i = r.AddSourceLine(1);
        r.SetLineQuantity(i, ledgertest::C("3"));
        r.SaveAndCommit();
    }
    EXPECT_EQ(Import(Export(QStringLiteral("preturn.xml"))), QStringList());
    EXPECT_EQ(Summary, QStringLiteral("2 success, 0 fail"));
    ExpectEqual();
    ExpectBooksOfA();
    for (const QString& sql :
         {QStringLiteral("select r.INVOICENO, r.INVOICEDATE, i.SEQUENCENO, r.INVOICEAMOUNT from APRETURN r join APINV i on i.APINVOICEID = "
                         "r.APINVOICEID"),
          QStringLiteral("select r.INVOICENO, d.SEQ, d.ITEMNO, d.QUANTITY, i.SEQUENCENO, d.INVOICESEQ from APRETDET d join APRETURN r on "
                         "r.APRETURNID = d.APRETURNID join APINV i on i.APINVOICEID = d.INVRI"),
          QStringLiteral("select GLACCOUNT, sum(BASEAMOUNT) from GLHIST group by 1 order by 1"),
          QStringLiteral("select ITEMNO, WAREHOUSEID, sum(QUANTITY) from ITEMHIST group by 1, 2 order by 1, 2")})
        EXPECT_EQ(A->Rows(sql), B->Rows(sql)) << sql.toStdString();
}
