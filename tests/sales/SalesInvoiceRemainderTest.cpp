// What an invoice owes worked out again from the documents that touch it, a number too long for
// its column, the warehouses a document names, project billing, the tax-invoice number range and
// the rounding of taxes, and the deletion of invoices that other documents lean on. Each saving
// test reads the database afterwards and ends with every journal in balance.

#include "support/LedgerFixture.h"
#include "support/ScopedPreferences.h"
#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "core/PurchaseText.h"
#include "core/SalesOrderText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARInvoicesText.h"
#include "sales/UpdateOwingInvoice.h"

#include <functional>
#include <optional>

using namespace ledgertest;
using namespace ProjectResourceString;

namespace {

const TDateTime April7 = EncodeDate(2026, 4, 7);

const char* const RemainderSeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')",
    "update PERSONDATA set TAX1ID = 1 where ID = 10",
    "update ITEM set UNIT1 = 'PCS', UNITPRICE = 5000, TAXCODES = 'P' where ITEMNO = 'A'",
    "update ITEM set UNITPRICE = 2500, TAXCODES = 'P', SALESGLACCNT = '4102' where ITEMNO = 'S'",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-5, 'A', 100, 0, 0, 2026, 1, 'P', '2026-01-05', "
    "3000, 3000, 1, 1, 99)",
};

class RemainderTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : RemainderSeed)
            Exec(QString::fromLatin1(s));
        Commit();
        AddUser(1, QStringLiteral("CLERK"), 2);
        Exec(QStringLiteral("update USERS set SALESC = 1, SALESE = 1, DOC = 1, DOE = 1 where USERID = 1"));
        Commit();
    }

    std::unique_ptr<TdmARInvoice> Module(int id = -1)
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(id);
        if (id < 0) {
            dm->SetCustomerID(Customer);
            dm->SetInvoiceDate(April7);
        }
        return dm;
    }
    std::unique_ptr<TdmARInvoice> Invoice(const char* item, const char* qty, const char* price)
    {
        auto dm = Module();
        const int i = dm->AppendLine(QString::fromLatin1(item));
        dm->SetLineQuantity(i, C(qty));
        dm->SetLinePrice(i, C(price));
        return dm;
    }
    Currency Read(const QString& sql)
    {
        Commit();
        return Amount(sql);
    }
    int Rows(const QString& sql) { return int(Read(sql).ToDouble()); }
    // Recalculates the invoices in a transaction of the test's own and commits.
    void Recalculate(std::initializer_list<int> ids)
    {
        Commit();
        TRecalculateOwing owing(Tr.get(), Db.get());
        for (int id : ids)
            owing.AddInvoice(id);
        owing.Execute();
        Commit();
    }
    Currency Column(int id, const char* column)
    {
        return Read(QStringLiteral("select coalesce(%1, 0) from ARInv where ARInvoiceID = %2")
                        .arg(QString::fromLatin1(column))
                        .arg(id));
    }
    void ExpectJournalsBalance()
    {
        Commit();
        EXPECT_TRUE(UnbalancedJournals().empty());
    }
};

} // namespace

// ---- owing

// Invoices, receipts and returns written as rows: the figures of each case against the columns
// the recalculation writes.
TEST_F(RemainderTest, OwingFollowsReceiptsReturnsAndCashTaken)
{
    struct Case {
        const char* Name;
        std::vector<const char*> Seed; // %1: the invoice ID
        const char *Prime, *Base, *Paid, *TaxPaid, *Returned, *TaxReturned, *ReturnNoTax, *DP;
        int Outstanding;
        bool HasChequeDate;
    };
    const Case cases[] = {
        {"home invoice, a receipt and a return",
         {"insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, INVOICEAMOUNT, TAX1AMOUNT, RATE, FISCALRATE) values "
          "(%1, 'H-%1', 10, 1100, 100, 1, 1)",
          "insert into ARPMT (PAYMENTID, SEQUENCENO, BILLTOID, FISCALPMT, CHEQUEDATE) values (%1, 'R-%1', 10, 0, "
          "'2026-04-20')",
          "insert into ARINVPMT (PAYMENTID, SEQ, ARINVOICEID, PAYMENTAMOUNT) values (%1, 1, %1, 600)",
          "insert into ARREFUND (ARREFUNDID, INVOICENO, ARINVOICEID, INVOICEAMOUNT, TAX1AMOUNT, RATE) values (%1, "
          "'SR-%1', %1, 220, 20, 1)"},
         "280", "0", "600", "0", "220", "0", "200", "0", 1, true},
        {"foreign invoice with its tax paid apart",
         {"insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, INVOICEAMOUNT, TAX1AMOUNT, RATE, FISCALRATE) values "
          "(%1, 'F-%1', 11, 1010, 100, 10, 10)",
          "insert into ARPMT (PAYMENTID, SEQUENCENO, BILLTOID, FISCALPMT) values (%1, 'R-%1', 11, 0)",
          "insert into ARINVPMT (PAYMENTID, SEQ, ARINVOICEID, PAYMENTAMOUNT) values (%1, 1, %1, 600)",
          "insert into ARPMT (PAYMENTID, SEQUENCENO, BILLTOID, FISCALPMT) values (%1 + 1000, 'RF-%1', 11, 1)",
          "insert into ARINVPMT (PAYMENTID, SEQ, ARINVOICEID, PAYMENTAMOUNT) values (%1 + 1000, 1, %1, 100)",
          "insert into ARREFUND (ARREFUNDID, INVOICENO, ARINVOICEID, INVOICEAMOUNT, TAX1AMOUNT, RATE) values (%1, "
          "'SR-%1', %1, 202, 20, 10)"},
         "200", "-20", "600", "100", "200", "20", "200", "0", 1, false},
        {"overpaid",
         {"insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, INVOICEAMOUNT, RATE, FISCALRATE) values (%1, 'O-%1', "
          "10, 500, 1, 1)",
          "insert into ARPMT (PAYMENTID, SEQUENCENO, BILLTOID, FISCALPMT) values (%1, 'R-%1', 10, 0)",
          "insert into ARINVPMT (PAYMENTID, SEQ, ARINVOICEID, PAYMENTAMOUNT, DISCTAKENAMOUNT) values (%1, 1, %1, 480, "
          "30)"},
         "-10", "0", "480", "0", "0", "0", "0", "0", 1, false},
        {"foreign invoice paid at once into a rupiah account",
         {"insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, INVOICEAMOUNT, RATE, FISCALRATE, PAYMENT, DEPOSITTO, "
          "CHEQUEDATE) values (%1, 'C-%1', 11, 1000, 15000, 15000, 7500000, '1101', '2026-04-07')"},
         "500", "0", "0", "0", "0", "0", "0", "500", 1, true},
        {"paid in full, nothing received yet",
         {"insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, INVOICEAMOUNT, RATE, FISCALRATE) values (%1, 'N-%1', "
          "10, 0, 1, 1)"},
         "0", "0", "0", "0", "0", "0", "0", "0", 0, false},
    };
    int id = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ++id;
        for (const char* s : c.Seed)
            Exec(QString::fromLatin1(s).arg(id));
        Recalculate({id, id});
        EXPECT_EQ(Column(id, "OWING"), C(c.Prime));
        EXPECT_EQ(Column(id, "OWINGDC"), C(c.Base));
        EXPECT_EQ(Column(id, "PAIDAMOUNT"), C(c.Paid));
        EXPECT_EQ(Column(id, "TAXPAIDAMOUNT"), C(c.TaxPaid));
        EXPECT_EQ(Column(id, "RETURNAMOUNT"), C(c.Returned));
        EXPECT_EQ(Column(id, "TAXRETURNAMOUNT"), C(c.TaxReturned));
        EXPECT_EQ(Column(id, "RETURNNOTAX"), C(c.ReturnNoTax));
        EXPECT_EQ(Column(id, "DPAMOUNT"), C(c.DP));
        EXPECT_EQ(Rows(QStringLiteral("select ISOUTSTANDING from ARInv where ARInvoiceID = %1").arg(id)), c.Outstanding);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where ARInvoiceID = %1 and MAXCHEQUEDATE is not null")
                           .arg(id)),
                  c.HasChequeDate ? 1 : 0);
    }
    // The receipt's date counts when it is later than the cash taken with the invoice.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where ARInvoiceID = 501 and MAXCHEQUEDATE = "
                                  "'2026-04-20'")),
              1);
}

// Saved invoices, paid in parts by receipts: what each owes is its amount less the plain sum of
// what its receipts paid and discounted, and what the other invoices owe stays as it was.
TEST_F(RemainderTest, OwingOfSavedInvoicesAgainstAPlainSum)
{
    std::vector<int> ids;
    for (const char* price : {"5000", "7333.3333", "2500"}) {
        auto dm = Invoice("S", "3", price);
        dm->SaveAndCommit();
        ids.push_back(dm->Header().ARInvoiceID);
    }
    const char* const paid[][2] = {{"1000", "0"}, {"2000.5", "100.25"}, {"0", "0"}};
    for (size_t k = 0; k < ids.size(); ++k) {
        Exec(QStringLiteral("insert into ARPMT (PAYMENTID, SEQUENCENO, BILLTOID, FISCALPMT) values (%1, 'R-%1', 10, 0)")
                 .arg(k + 1));
        Exec(QStringLiteral("insert into ARINVPMT (PAYMENTID, SEQ, ARINVOICEID, PAYMENTAMOUNT, DISCTAKENAMOUNT) "
                            "values (%1, 1, %2, %3, %4)")
                 .arg(k + 1)
                 .arg(ids[k])
                 .arg(QString::fromLatin1(paid[k][0]), QString::fromLatin1(paid[k][1])));
    }
    const Currency untouched = Column(ids[2], "OWING");
    Recalculate({ids[0], ids[1]});
    for (int id : {ids[0], ids[1]})
        EXPECT_EQ(Column(id, "OWING"),
                  Read(QStringLiteral("select a.INVOICEAMOUNT - (select coalesce(sum(p.PAYMENTAMOUNT + "
                                      "coalesce(p.DISCTAKENAMOUNT, 0)), 0) from ARINVPMT p where p.ARINVOICEID = "
                                      "a.ARINVOICEID) from ARInv a where a.ARInvoiceID = %1")
                           .arg(id)));
    EXPECT_EQ(Column(ids[2], "OWING"), untouched);
    // A saved invoice owes its whole amount, with its taxes, before anything is paid.
    EXPECT_EQ(untouched, Column(ids[2], "INVOICEAMOUNT"));
    EXPECT_EQ(Column(ids[2], "INVAMTBEFORETAX") + Column(ids[2], "BASETAXINVAMT"), untouched);
    ExpectJournalsBalance();
}

// A new invoice's row is written with what it owes, so that the save's recalculation has nothing
// to write: where those figures can be told without a read they are the ones the recalculation
// works out from the database, to the last figure, and the save writes no figures of its own
// afterwards; an invoice they cannot be told for (cash taken with it, a fiscal rate of its own)
// has its figures written by the recalculation.
TEST_F(RemainderTest, ANewInvoiceIsWrittenWithWhatItOwes)
{
    struct Case {
        const char* Name;
        int CustomerID;
        std::function<void(TdmARInvoice&)> Shape;
        bool Told;
    };
    const Case cases[] = {
        {"taxed on top", Customer, [](TdmARInvoice&) {}, true},
        {"tax included", Customer, [](TdmARInvoice& dm) { dm.SetInclusiveTax(true); }, true},
        {"not taxed", Customer, [](TdmARInvoice& dm) { dm.SetCustomerIsTaxable(false); }, true},
        {"cash discount", Customer, [](TdmARInvoice& dm) { dm.SetCashDiscPC(QStringLiteral("3.5")); }, true},
        {"dollar customer taxed at a fiscal rate of 1", DollarCustomer,
         [](TdmARInvoice& dm) { dm.SetFiscalRate(C("1")); }, true},
        {"cash taken", Customer,
         [](TdmARInvoice& dm) { dm.SetPayment(QString(Accounts::Cash), C("1000"), April7); }, false},
        // (a new dollar invoice takes the fiscal rate of the latest one, 1 above: set again)
        {"dollar customer at its own fiscal rate", DollarCustomer,
         [](TdmARInvoice& dm) { dm.SetFiscalRate(C("15000")); }, false},
    };
    // The figures the save writes after the row, seen as the statements it runs.
    int figuresWritten = 0;
    Db->OnClientCall = [&](char kind, const QString& what) {
        if (kind == 'E' && what.startsWith(QStringLiteral("update ARINV set OWING = ?")))
            ++figuresWritten;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(c.CustomerID);
        dm->SetInvoiceDate(April7);
        for (const char* price : {"3333.3333", "1250.5"}) {
            const int i = dm->AppendLine(QStringLiteral("A"));
            dm->SetLineQuantity(i, C("3"));
            dm->SetLinePrice(i, C(price));
        }
        c.Shape(*dm);
        figuresWritten = 0;
        dm->SaveAndCommit();
        EXPECT_EQ(figuresWritten, c.Told ? 0 : 1);
        const TARInvoiceHeader& h = dm->Header();
        const std::optional<TInvoiceOwing> told = TRecalculateOwing::NewInvoiceFigures(
            {h.Rate, h.FiscalRate, h.InvoiceAmount, h.RoundedTax1Amount, h.RoundedTax2Amount, h.CurrencyID, Rupiah,
             !h.DepositTo.isEmpty(), false});
        Commit();
        const TInvoiceOwing worked = TRecalculateOwing::Calculate(Q(), h.ARInvoiceID);
        ASSERT_EQ(told.has_value(), c.Told);
        if (told) {
            EXPECT_EQ(told->PrimeOwing, worked.PrimeOwing);
            EXPECT_EQ(told->BaseOwing, worked.BaseOwing);
            EXPECT_EQ(told->InvAmtBeforeTax, worked.InvAmtBeforeTax);
            EXPECT_EQ(told->BaseTaxInvAmt, worked.BaseTaxInvAmt);
            EXPECT_TRUE(*told == worked);
        }
        // The row holds what the recalculation works out, whichever wrote it.
        EXPECT_EQ(Column(h.ARInvoiceID, "OWING"), worked.PrimeOwing);
        EXPECT_EQ(Column(h.ARInvoiceID, "OWINGDC"), worked.BaseOwing);
        EXPECT_EQ(Column(h.ARInvoiceID, "INVAMTBEFORETAX"), worked.InvAmtBeforeTax);
        EXPECT_EQ(Column(h.ARInvoiceID, "BASETAXINVAMT"), worked.BaseTaxInvAmt);
        EXPECT_EQ(Column(h.ARInvoiceID, "DPAMOUNT"), worked.DPAmount);
        EXPECT_EQ(Column(h.ARInvoiceID, "ISOUTSTANDING"), Currency(worked.IsOutstanding ? 1 : 0));
    }
    Db->OnClientCall = nullptr;
    ExpectJournalsBalance();
}

// A dollar invoice with two taxes at a fiscal rate of its own: what it owes in dollars is what
// the dollar receivable holds, and its tax part what the rupiah receivable holds, however the
// two taxes' conversions round (each tax is brought back on its own, as the invoice adds them).
TEST_F(RemainderTest, AForeignInvoiceWithTwoTaxesOwesWhatItsReceivablesHold)
{
    Exec(QStringLiteral("insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (2, 'L', 20, '2201', "
                        "'PPnBM')"));
    Commit();
    struct Case {
        const char *Fiscal, *Price;
    };
    // 100.0002 at 15,000: the taxes come back as 10.00002 and 20.00004 dollars, each rounding
    // down, together rounding up.
    const Case cases[] = {{"15000", "100.0002"}, {"14373.5", "123.45"}, {"20000", "0.0002"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Price);
        auto dm = Module();
        dm->SetCustomerID(DollarCustomer);
        dm->SetCustomerIsTaxable(true);
        dm->SetTaxes(1, 2);
        dm->SetFiscalRate(C(c.Fiscal));
        const int i = dm->AppendLine(QStringLiteral("S"));
        dm->SetLinePrice(i, C(c.Price));
        dm->SetLineTaxCodes(i, QStringLiteral("PL"));
        dm->SaveAndCommit();
        const int id = dm->Header().ARInvoiceID;
        const int gl = dm->Header().GLHistID;
        dm.reset();
        EXPECT_EQ(Column(id, "OWING"), JournalAmount(gl, Accounts::DollarReceivable, true));
        EXPECT_EQ(Column(id, "OWINGDC"), JournalAmount(gl, Accounts::Receivable));
        EXPECT_EQ(Column(id, "INVAMTBEFORETAX"), JournalAmount(gl, Accounts::DollarReceivable, true));
    }
    ExpectJournalsBalance();
}

// ---- the number and the warehouses

// A number longer than its column is refused with the message that says so, nothing is stored,
// and the invoice stays in the module: the shorter number saves it once.
TEST_F(RemainderTest, ANumberTooLongForItsColumnIsRefusedWithItsMessage)
{
    for (const char* number : {"1234567890123456789012345678901", "INV/2026/APRIL/PT-PELANGGAN-JAKARTA"}) {
        SCOPED_TRACE(number);
        auto dm = Invoice("A", "2", "5000");
        dm->EnteredInvoiceNo = QString::fromLatin1(number);
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), MSG_ERROR_INVOICENO.Text());
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 0);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemHist where TxType = 'S'")), 0);
        EXPECT_EQ(dm->LineCount(), 1);
        dm->EnteredInvoiceNo = QStringLiteral("SI-LONG-FIXED");
        dm->SaveAndCommit();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where INVOICENO = 'SI-LONG-FIXED'")), 1);
        const int id = dm->Header().ARInvoiceID;
        dm.reset();
        TdmARInvoices list(nullptr, false, 1, nullptr, Db.get());
        list.ConnectDatabase();
        list.DeleteInvoice(id);
    }
    ExpectJournalsBalance();
}

// A warehouse that does not exist or is no longer used is refused on the header and on a line;
// the document keeps the warehouse it had.
TEST_F(RemainderTest, AnUnknownOrSuspendedWarehouseIsRefused)
{
    Exec(QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME, SUSPENDED) values (3, 'Lama', 1)"));
    Commit();
    auto dm = Invoice("A", "2", "5000");
    const int header = dm->Header().WarehouseID;
    const int line = dm->Line(0).WarehouseID;
    EXPECT_EQ(line, -1);  // the header's
    const QString notFound = Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_WAREHOUSE.Text()});
    const QString suspended = Format(MSG_ERROR_SUSPENDED.Text(), {STR_WAREHOUSE.Text() + QStringLiteral(" Lama")});
    EXPECT_EQ(MessageOf([&] { dm->SetLineWarehouseID(0, 99); }), notFound);
    EXPECT_EQ(MessageOf([&] { dm->SetLineWarehouseID(0, 3); }), suspended);
    EXPECT_EQ(dm->Line(0).WarehouseID, line);
    EXPECT_EQ(MessageOf([&] { dm->SetWarehouseID(99); }), notFound);
    EXPECT_EQ(MessageOf([&] { dm->SetWarehouseID(3); }), suspended);
    EXPECT_EQ(dm->Header().WarehouseID, header);
    dm->SetLineWarehouseID(0, SecondWarehouse);
    EXPECT_EQ(dm->Line(0).WarehouseID, SecondWarehouse);
}

// ---- deleting through the list

// An invoice whose down payment another invoice used, or whose project term later terms build
// on, or whose project is stopped, is not deleted: the list says why and nothing changes.
TEST_F(RemainderTest, TheListRefusesToDeleteWhatOtherDocumentsLeanOn)
{
    auto save = [&] {
        auto dm = Invoice("A", "1", "5000");
        dm->SaveAndCommit();
        return std::pair<int, QString>(dm->Header().ARInvoiceID, dm->Header().InvoiceNo);
    };
    struct Case {
        const char* Name;
        std::vector<const char*> Seed; // %1: the invoice to delete, %2: another invoice
        std::function<QString(const QString&)> Message;
    };
    const Case cases[] = {
        {"its down payment is used",
         {"insert into ARDPDET (ARINVOICEID, DPID, DPSEQ, ITEMNO, BRUTOUNITPRICE) values (%2, %1, 1, '-1', 1000)"},
         [](const QString& no) {
             return Format(MSG_DO_INVOICE_EXISTS.Text(), {strDownPayment.Text() + QStringLiteral(" ") + no});
         }},
        {"a later term of its project is billed",
         {"update ARINV set PROJECTID = 6, PROJECTPMTSEQ = 1 where ARINVOICEID = %1",
          "update ARINV set PROJECTID = 6, PROJECTPMTSEQ = 2 where ARINVOICEID = %2"},
         [](const QString& no) {
             return Format(MSG_DELETE_DEPTPROJ.Text(),
                           {TypeSalesInvoice.Text() + QStringLiteral(" ") + no, ARInvoicesText::NEXT_TERM_OF_PROJECT.Text()});
         }},
        {"its project is stopped",
         {"update ARINV set PROJECTID = 6, PROJECTPMTSEQ = 2 where ARINVOICEID = %1",
          "update PROJECT set FINISHED = 1 where PROJECTID = 6"},
         [](const QString& no) {
             return Format(MSG_CANNOT_DELETE.Text(), {TypeSalesInvoice.Text() + QStringLiteral(" ") + no}) +
                    QStringLiteral("\r") + Format(MSG_HAS_BEEN_STOPPED.Text(), {STR_PROJECT.Text() + QStringLiteral(" P-6")});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto [id, number] = save();
        const auto other = save();
        for (const char* s : c.Seed)
            Exec(QString::fromLatin1(s).replace(QStringLiteral("%1"), QString::number(id)).replace(QStringLiteral("%2"), QString::number(other.first)));
        Commit();
        TdmARInvoices list(nullptr, false, 1, nullptr, Db.get());
        list.ConnectDatabase();
        EXPECT_EQ(MessageOf([&] { list.DeleteInvoice(id); }), c.Message(number));
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where ARInvoiceID = %1").arg(id)), 1);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemHist where InvoiceID = %1 and TxType = 'S'").arg(id)), 1);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from TransHistory where Status = 2")), 0);
    }
    ExpectJournalsBalance();
}

// A deletion goes into the deletion history with the document's number and its transaction;
// an ID the list does not hold deletes nothing.
TEST_F(RemainderTest, ADeletedInvoiceIsRecordedInTheDeletionHistory)
{
    auto dm = Invoice("A", "1", "5000");
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    const QString number = dm->Header().InvoiceNo;
    const int transaction = dm->Header().TransactionID;
    dm.reset();
    TdmARInvoices deliveries(nullptr, true, 1, nullptr, Db.get());
    deliveries.ConnectDatabase();
    EXPECT_FALSE(deliveries.DeleteInvoice(id));
    EXPECT_FALSE(deliveries.DeleteInvoice(987654));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where ARInvoiceID = %1").arg(id)), 1);
    TdmARInvoices list(nullptr, false, 1, nullptr, Db.get());
    list.ConnectDatabase();
    EXPECT_TRUE(list.DeleteInvoice(id));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where ARInvoiceID = %1").arg(id)), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from TransHistory where Status = 2 and KindCode = 65 and "
                                  "TransactionID = %1 and UserID = 1 and DocumentNo = '%2'")
                       .arg(transaction)
                       .arg(number)),
              1);
    EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = 'A'")), C("100"));
    ExpectJournalsBalance();
}

// ---- project billing

namespace {

constexpr int Contract = 7;

// A contractor project of the customer: contract 1,000,000, budget 600,000 plus 100,000 of
// addenda, billed by its own item; a down payment of 10% and three terms at 40%, 70% and 100% of
// the work, each billing 30%.
const char* const ProjectSeed[] = {
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1401', 'Project in progress', 10, 1)",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2401', 'Project billing', 14, 1)",
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, TAXCODES) values ('PRJ', 'Termin proyek', 2, 'LS', 'P')",
    "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, LINKEDCUSTOMER, BILLTYPE, PROJECTAMOUNT, "
    "RABAMOUNT, ADDENDUMAMOUNT, ITEMNO, PDPACCOUNT, PDDACCOUNT, SALESACCOUNT, COGSACCOUNT) values (7, 'K-7', "
    "'Gudang', 1, 10, 0, 1000000, 600000, 100000, 'PRJ', '1401', '2401', '4101', '5101')",
    "insert into PROJECTPAYMENT (ID, SEQ, JOBPERCENTAGE, BILLPERCENTAGE) values (7, 1, 0, 10)",
    "insert into PROJECTPAYMENT (ID, SEQ, JOBPERCENTAGE, BILLPERCENTAGE) values (7, 2, 40, 30)",
    "insert into PROJECTPAYMENT (ID, SEQ, JOBPERCENTAGE, BILLPERCENTAGE) values (7, 3, 70, 30)",
    "insert into PROJECTPAYMENT (ID, SEQ, JOBPERCENTAGE, BILLPERCENTAGE) values (7, 4, 100, 30)",
};

class ProjectBillingTest : public RemainderTest {
protected:
    void SetUp() override
    {
        RemainderTest::SetUp();
        for (const char* s : ProjectSeed)
            Exec(QString::fromLatin1(s));
        Commit();
    }
    // A new invoice of the project's next term, saved; its ID.
    int BillNextTerm()
    {
        auto dm = Module();
        dm->SetProjectAndNextTerm(Contract);
        dm->SaveAndCommit();
        return dm->Header().ARInvoiceID;
    }
};

} // namespace

// The terms one after another: the down payment, two terms by their share of the contract (the
// second after the contract was raised, with the adjustment), and the last one billing what the
// contract leaves. Each term's cost is its share of the budget, and the ledger follows.
TEST_F(ProjectBillingTest, TermsAreBilledByTheirShareOfTheContractAndBudget)
{
    auto dp = Module();
    dp->SetProjectAndNextTerm(Contract);
    EXPECT_EQ(dp->Header().ProjectPmtSeq, 1);
    ASSERT_EQ(dp->LineCount(), 1);
    EXPECT_EQ(dp->Line(0).ItemNo, QStringLiteral("-1"));
    EXPECT_EQ(dp->Line(0).BrutoUnitPrice, C("100000"));
    EXPECT_EQ(dp->Header().CogsAmount, C("0"));
    EXPECT_EQ(dp->Header().ProjectAmount, C("1000000"));
    dp->SaveAndCommit();
    dp.reset();
    EXPECT_EQ(Balance("2401"), C("-100000"));

    auto second = Module();
    second->SetProjectAndNextTerm(Contract);
    EXPECT_EQ(second->Header().ProjectPmtSeq, 2);
    ASSERT_EQ(second->LineCount(), 1);
    EXPECT_EQ(second->Line(0).ItemNo, QStringLiteral("PRJ"));
    EXPECT_EQ(second->Line(0).Quantity, C("1"));
    EXPECT_EQ(second->Line(0).BrutoUnitPrice, C("300000"));
    EXPECT_EQ(second->Line(0).TaxCodes, QStringLiteral("P"));
    EXPECT_EQ(second->Header().CogsAmount, C("280000"));   // 700,000 x 40%
    // Choosing the term again edits its line instead of adding one.
    second->SetProjectPmtSeq(2);
    EXPECT_EQ(second->LineCount(), 1);
    {
        // With the billing line gone, the down payment the term uses still holds the project.
        auto probe = Module();
        probe->SetProjectAndNextTerm(Contract);
        ASSERT_EQ(probe->Header().ProjectPmtSeq, 2);
        ASSERT_GT(probe->DPUseCount(), 0);
        probe->DeleteLine(0);
        ASSERT_EQ(probe->LineCount(), 0);
        ASSERT_GT(probe->DPUseCount(), 0);
        EXPECT_EQ(MessageOf([&] { probe->SetProjectID(Project); }), QStringLiteral("Delete detail first!"));
        EXPECT_EQ(probe->Header().ProjectID, Contract);
    }
    second->SaveAndCommit();
    second.reset();
    // Billed 300,000 on the project's billing account, 40% of the contract recognised as sales,
    // the term's cost moved from work in progress to the cost of goods sold; 30% of the down
    // payment (30,000) used and taken off the billing account.
    EXPECT_EQ(Balance("2401"), C("-100000") - C("300000") + C("400000") + C("30000"));
    EXPECT_EQ(Balance(Accounts::Sales), C("-400000"));
    EXPECT_EQ(Balance(Accounts::COGS), C("280000"));
    EXPECT_EQ(Balance("1401"), C("-280000"));

    Exec(QStringLiteral("update PROJECT set PROJECTAMOUNT = 1200000 where PROJECTID = 7"));
    Commit();
    auto third = Module();
    third->SetProjectAndNextTerm(Contract);
    EXPECT_EQ(third->Header().ProjectPmtSeq, 3);
    // 30% of 1,200,000 and 30% of the 200,000 the contract grew by since the last term.
    EXPECT_EQ(third->Line(0).BrutoUnitPrice, C("420000"));
    EXPECT_EQ(third->Header().CogsAmount, C("210000"));
    third->SaveAndCommit();
    third.reset();

    auto last = Module();
    last->SetProjectAndNextTerm(Contract);
    EXPECT_EQ(last->Header().ProjectPmtSeq, 4);
    EXPECT_TRUE(last->ProjectBilling().IsLastTerm());
    EXPECT_EQ(last->Line(0).BrutoUnitPrice, C("480000"));   // 1,200,000 - 300,000 - 420,000
    EXPECT_EQ(last->Header().CogsAmount, C("210000"));
    last->SaveAndCommit();
    last.reset();
    EXPECT_EQ(Read(QStringLiteral("select sum(PROJECTAMOUNT) from ARInv where PROJECTID = 7 and PROJECTPMTSEQ > 2")),
              C("2400000"));
    EXPECT_EQ(Balance(Accounts::COGS), C("700000"));
    // Every term billed: the next invoice of the project is offered none.
    auto none = Module();
    none->SetProjectAndNextTerm(Contract);
    EXPECT_EQ(none->Header().ProjectPmtSeq, 0);
    EXPECT_EQ(none->LineCount(), 0);
    none.reset();
    ExpectJournalsBalance();
}

// Terms out of order or twice, a project changed under a billed term, two billing lines, and a
// cost without its line are refused with their messages; a refused save stores nothing and keeps
// the invoice, which saves once corrected.
TEST_F(ProjectBillingTest, WrongTermsAndLinesAreRefused)
{
    auto dm = Module();
    dm->SetProjectID(Contract);
    EXPECT_EQ(MessageOf([&] { dm->SetProjectPmtSeq(3); }), Format(MSG_CANNOTUSED.Text(), {STerm.Text()}));
    EXPECT_EQ(dm->Header().ProjectPmtSeq, 0);
    EXPECT_EQ(dm->LineCount(), 0);
    dm->SetProjectPmtSeq(1);
    EXPECT_EQ(MessageOf([&] { dm->SetProjectID(Project); }), MSG_DELETE_DETAIL_FIRST.Text());
    EXPECT_EQ(dm->Header().ProjectID, Contract);
    dm->SaveAndCommit();
    dm.reset();

    auto twice = Module();
    twice->SetProjectID(Contract);
    EXPECT_EQ(MessageOf([&] { twice->SetProjectPmtSeq(1); }), Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {TypeSalesInvoice.Text()}));
    twice->SetProjectPmtSeq(2);
    twice->AppendLine(QStringLiteral("PRJ"));
    const QString refused = MessageOf([&] { twice->SaveAndCommit(); });
    EXPECT_EQ(refused, Format(MSG_ERROR_MUST_SPECIFIC.Text(), {QStringLiteral("PRJ"), QStringLiteral("1")}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where PROJECTPMTSEQ = 2")), 0);
    EXPECT_EQ(twice->LineCount(), 2);
    twice->DeleteLine(1);
    twice->DeleteLine(0);
    EXPECT_EQ(MessageOf([&] { twice->SaveAndCommit(); }), Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
    twice->AppendLine(QStringLiteral("S"));
    int costFocused = 0;
    twice->OnFocusCOGSAmount = [&] { ++costFocused; };
    EXPECT_EQ(MessageOf([&] { twice->SaveAndCommit(); }),
              Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ITEMNO.Text() + QStringLiteral(" PRJ")}) +
                  QStringLiteral("\r") + Format(MSG_ERROR_MUST_SPECIFIC.Text(), {ACCOUNTNAME_COGS.Text(), QStringLiteral("0")}));
    EXPECT_EQ(costFocused, 1);
    twice->SetProjectPmtSeq(2);
    EXPECT_EQ(twice->LineCount(), 2);
    twice->SaveAndCommit();
    const int id = twice->Header().ARInvoiceID;
    twice.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where PROJECTPMTSEQ = 2 and ARInvoiceID = %1").arg(id)), 1);
    EXPECT_EQ(Read(QStringLiteral("select COGSAMOUNT from ARInv where ARInvoiceID = %1").arg(id)), C("280000"));
    ExpectJournalsBalance();
}

// The project cost taken from the books: what the other invoices moved off work in progress and
// the project's journals, up to the invoice's date for a term before the last.
TEST_F(ProjectBillingTest, TheProjectCostComesFromTheBooks)
{
    BillNextTerm();
    BillNextTerm();   // term 2 takes 280,000 off work in progress
    Exec(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE) values (900, 'PRJ-1', 'GL', "
                        "'PRJ', '2026-04-01')"));
    Exec(QStringLiteral("insert into JVDET (JVID, SEQ, GLACCOUNT, PROJECTID, GLAMOUNT) values (900, 1, '1401', 7, 900000)"));
    Exec(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE) values (901, 'PRJ-2', 'GL', "
                        "'PRJ', '2026-05-01')"));
    Exec(QStringLiteral("insert into JVDET (JVID, SEQ, GLACCOUNT, PROJECTID, GLAMOUNT) values (901, 1, '1401', 7, 55000)"));
    Commit();
    auto dm = Module();
    dm->SetProjectAndNextTerm(Contract);
    EXPECT_EQ(dm->Header().ProjectPmtSeq, 3);
    dm->CalculateProjectCOGS();
    EXPECT_EQ(dm->Header().CogsAmount, C("620000"));   // -280,000 + 900,000; May's journal comes later
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Balance(Accounts::COGS), C("900000"));
    ExpectJournalsBalance();
}

// ---- tax rounding

// The company's tax rounding as a new company has it (whole rupiah, down) and as the other
// settings give it: the rounded tax is stored, posted and added to the invoice, and what the
// invoice owes follows it.
TEST_F(RemainderTest, TaxesAreRoundedByTheCompanysPreferences)
{
    const testsupport::ScopedPreferences preferences(Q());
    Commit();
    ASSERT_TRUE(GetPreferenceData()->RoundTaxPerInvoice);
    struct Case {
        const char* Name;
        bool Round, Whole, Up;
        int Precision;
        const char* Rounded;
    };
    const Case cases[] = {
        {"a new company: whole rupiah, down", true, true, false, 0, "1234"},
        {"whole hundreds, up", true, true, true, 100, "1300"},
        {"whole hundreds, down", true, true, false, 100, "1200"},
        {"two decimals", true, false, false, 2, "1234.57"},
        {"no rounding", false, true, false, 0, "1234.5679"},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (!first) {
            GetPreferenceData()->RoundTaxPerInvoice = c.Round;
            GetPreferenceData()->TaxRoundToInteger = c.Whole;
            GetPreferenceData()->TaxRoundUp = c.Up;
            GetPreferenceData()->TaxationNumber = c.Precision;
        }
        first = false;
        auto dm = Invoice("S", "1", "12345.6789");
        EXPECT_EQ(dm->Header().Tax1Amount, C("1234.5679"));
        EXPECT_EQ(dm->Header().RoundedTax1Amount, C(c.Rounded));
        EXPECT_EQ(dm->Header().InvoiceAmount, C("12345.6789") + C(c.Rounded));
        dm->SaveAndCommit();
        const int id = dm->Header().ARInvoiceID;
        const int gl = dm->Header().GLHistID;
        dm.reset();
        EXPECT_EQ(Column(id, "TAX1AMOUNT"), C("1234.5679"));
        EXPECT_EQ(Column(id, "ROUNDEDTAX1AMOUNT"), C(c.Rounded));
        EXPECT_EQ(Column(id, "OWING"), C("12345.6789") + C(c.Rounded));
        EXPECT_EQ(JournalAmount(gl, Accounts::VATOut),
                  -C(c.Rounded));
    }
    ExpectJournalsBalance();
}

// What each line sells a unit for, stored with the line: the cash discount shared over the
// lines by value, and the part of the included taxes the company's rounding left over (whole
// rupiah, down, as a new company has it) on the stock lines; in rupiah as well for a customer in
// dollars. A change stores the values of the lines as they are then.
TEST_F(RemainderTest, EachLineStoresWhatItSellsAUnitFor)
{
    const testsupport::ScopedPreferences preferences(Q());
    Commit();
    struct Line {
        const char *Item, *Qty, *Price, *Discount;
    };
    struct Case {
        const char* Name;
        bool Dollars, Inclusive;
        const char* CashDiscount;   // "10%": a formula, "1000": an amount
        std::vector<Line> Lines;
        std::vector<std::pair<const char*, const char*>> Costs;   // ITEMCOST, ITEMCOSTBASE by line
    };
    const Case cases[] = {
        // 12,500 less 10%: each unit gives up a tenth of its price.
        {"a cash discount", false, false, "10%", {{"A", "2", "5000", ""}, {"S", "1", "2500", ""}},
         {{"4500", "4500"}, {"2250", "2250"}}},
        // A line discount first, then the cash discount of 1,000 over the 9,500 left.
        {"a line discount and a cash discount", false, false, "1000", {{"A", "2", "5000", "10"}, {"S", "2", "250", ""}},
         {{"4026.3158", "4026.3158"}, {"223.6842", "223.6842"}}},
        // 12,345 holds 11,222.7273 and a tax of 1,122.2727 rounded down to 1,122: the stock
        // line takes the 0.2727 the rounding left, the service line none.
        {"included taxes rounded", false, true, "", {{"A", "1", "12345", ""}, {"S", "1", "5555", ""}},
         {{"11223", "11223"}, {"5050", "5050"}}},
        // 12.3457 dollars a unit at 15,000 rupiah a dollar.
        {"a customer in dollars", true, false, "", {{"S", "3", "12.3457", ""}}, {{"12.3457", "185185.5"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto dm = Module();
        if (c.Dollars)
            dm->SetCustomerID(DollarCustomer);
        dm->SetCustomerIsTaxable(!c.Dollars);
        dm->SetInclusiveTax(c.Inclusive);
        for (const Line& l : c.Lines) {
            const int i = dm->AppendLine(QString::fromLatin1(l.Item));
            dm->SetLineQuantity(i, C(l.Qty));
            dm->SetLinePrice(i, C(l.Price));
            dm->SetLineDiscount(i, QString::fromLatin1(l.Discount));
        }
        const QString cash = QString::fromLatin1(c.CashDiscount);
        if (cash.endsWith(QLatin1Char('%')))
            dm->SetCashDiscPC(cash.chopped(1));
        else if (!cash.isEmpty())
            dm->SetCashDiscount(C(c.CashDiscount));
        dm->SaveAndCommit();
        const int id = dm->Header().ARInvoiceID;
        for (size_t i = 0; i < c.Costs.size(); ++i) {
            const QString where = QStringLiteral(" from ARInvDet where ARInvoiceID = %1 and Seq = %2")
                                      .arg(id)
                                      .arg(dm->Line(int(i)).Seq);
            EXPECT_EQ(Read(QStringLiteral("select ITEMCOST") + where), C(c.Costs[i].first)) << i;
            EXPECT_EQ(Read(QStringLiteral("select ITEMCOSTBASE") + where), C(c.Costs[i].second)) << i;
        }
    }

    // Values beyond what an amount holds are not stored, and the invoice is: a unit worth 1.5e15
    // rupiah (a ten-thousandth sold for ten million dollars), and lines of 5e14 cancelling each
    // other out, whose sum of values passes the range.
    {
        auto dm = Module();
        dm->SetCustomerID(DollarCustomer);
        const int i = dm->AppendLine(QStringLiteral("S"));
        dm->SetLineQuantity(i, C("0.0001"));
        dm->SetLinePrice(i, C("100000000000"));
        dm->SaveAndCommit();
        const int id = dm->Header().ARInvoiceID;
        EXPECT_EQ(Read(QStringLiteral("select ITEMCOST from ARInvDet where ARInvoiceID = %1").arg(id)), C("100000000000"));
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInvDet where ARInvoiceID = %1 and ITEMCOSTBASE is null")
                           .arg(id)),
                  1);
    }
    {
        auto dm = Invoice("A", "1", "5000");
        for (const char* price : {"500000000000000", "-500000000000000"}) {
            const int i = dm->AppendLine(QStringLiteral("S"));
            dm->SetLineQuantity(i, C("1"));
            dm->SetLinePrice(i, C(price));
        }
        dm->SaveAndCommit();
        const int id = dm->Header().ARInvoiceID;
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInvDet where ARInvoiceID = %1 and ITEMCOST is null").arg(id)),
                  3);
    }

    // A stored invoice changed: the line left alone takes its new share of the discount.
    auto dm = Invoice("A", "2", "5000");
    dm->SetCashDiscPC(QStringLiteral("10"));
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    dm = Module(id);
    const int s = dm->AppendLine(QStringLiteral("S"));
    dm->SetLineQuantity(s, C("1"));
    dm->SetLinePrice(s, C("10000"));
    dm->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select sum(ITEMCOST * QUANTITY) from ARInvDet where ARInvoiceID = %1").arg(id)),
              C("18000"));
    EXPECT_EQ(Read(QStringLiteral("select ITEMCOST from ARInvDet where ARInvoiceID = %1 and ITEMNO = 'A'").arg(id)),
              C("4500"));
    dm.reset();
    ExpectJournalsBalance();
}

// ---- tax-invoice number ranges

TEST(TaxNumberRangePlaceTest, NumbersAreComparedByTheirDigitsWithinTheRange)
{
    const QString prefix = QStringLiteral("010.000-26.");
    const QString from = QStringLiteral("010.000-26.00000101");
    const QString to = QStringLiteral("010.000-26.00000200");
    struct Case {
        const char* Number;
        TTaxRangePlace Place;
    };
    const Case cases[] = {
        {"010.000-26.00000101", TTaxRangePlace::Inside},  {"010.000-26.00000200", TTaxRangePlace::Inside},
        {"010.000-26.00000150", TTaxRangePlace::Inside},  {"010.000-26.00000100", TTaxRangePlace::Below},
        {"010.000-26.101", TTaxRangePlace::Below},        {"010.000-26.00000201", TTaxRangePlace::Outside},
        {"010.000-26.000000150", TTaxRangePlace::Outside}, {"0150", TTaxRangePlace::Below},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceInTaxRange(prefix, from, to, QString::fromLatin1(c.Number)), c.Place) << c.Number;
}

// A new taxable invoice's tax number outside the active range: below it with the range's first
// number free the range stays and that number is offered; above it the next range is taken; with
// no range left the clerk decides whether to go on, and a "no" stores nothing.
TEST_F(RemainderTest, ATaxNumberOutsideTheActiveRangeIsOfferedTheRangesFirstNumber)
{
    Exec(QStringLiteral("insert into TAXNUMBER (ID, LINE, FROMNUMBER, TONUMBER, FIXEDNUMBER, ACTIVENUMBER) values (1, 1, "
                        "'010.000-26.00000101', '010.000-26.00000200', '010.000-26.', 1)"));
    Exec(QStringLiteral("insert into TAXNUMBER (ID, LINE, FROMNUMBER, TONUMBER, FIXEDNUMBER, ACTIVENUMBER) values (2, 2, "
                        "'010.000-26.00000301', '010.000-26.00000400', '010.000-26.', 0)"));
    Commit();
    QStringList asked;
    std::optional<bool> answer;
    auto save = [&](const char* number) {
        auto dm = Invoice("S", "1", "1000");
        dm->OnAskTaxNumber = [&](const QString& question) {
            asked << question;
            return answer;
        };
        dm->SetTaxFormNumber(QString::fromLatin1(number));
        dm->SaveAndCommit();
        return dm->Header().ARInvoiceID;
    };
    auto stored = [&](int id) {
        Commit();
        return SelectText(Q(), QStringLiteral("select TAXFORMNUMBER from ARInv where ARInvoiceID = ?"), {id});
    };
    auto activeLine = [&] { return Rows(QStringLiteral("select LINE from TAXNUMBER where ACTIVENUMBER = 1")); };

    // Inside: nothing asked.
    int id = save("010.000-26.00000150");
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(stored(id), QStringLiteral("010.000-26.00000150"));
    // Below, the first number free: offered, taken.
    answer = true;
    id = save("010.000-26.00000007");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.last(), Format(StrTaxNumberNotInRange.Text(), {QStringLiteral("010.000-26.00000007")}) +
                                QStringLiteral("\r") +
                                Format(MSG_WISH_CHANGE_TO.Text(), {QStringLiteral("010.000-26.00000101")}));
    EXPECT_EQ(stored(id), QStringLiteral("010.000-26.00000101"));
    EXPECT_EQ(activeLine(), 1);
    // Above: the next range is taken; the clerk keeps the typed number.
    answer = false;
    id = save("010.000-26.00000250");
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(stored(id), QStringLiteral("010.000-26.00000250"));
    EXPECT_EQ(activeLine(), 2);
    // No range after the last: "no" stores nothing, "yes" saves.
    const int before = Rows(QStringLiteral("select count(*) from ARInv"));
    answer = false;
    EXPECT_THROW(save("010.000-26.00000999"), EAbort);
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked.last(), Format(StrTaxNumberNotInRange.Text(), {QStringLiteral("010.000-26.00000999")}) +
                                QStringLiteral("\r") + MSG_WARN_GLACCNT_2.Text());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), before);
    answer = true;
    id = save("010.000-26.00000999");
    EXPECT_EQ(stored(id), QStringLiteral("010.000-26.00000999"));
    EXPECT_EQ(activeLine(), 2);
    ExpectJournalsBalance();
}

// Two clerks billing the same term at once: the second is told the project is held and stores
// nothing; once the first has committed, the term is billed and the second is refused.
TEST_F(ProjectBillingTest, TwoClerksCannotBillTheSameTerm)
{
    BillNextTerm();
    auto first = Module();
    first->SetProjectAndNextTerm(Contract);
    auto second = Module();
    second->SetProjectAndNextTerm(Contract);
    EXPECT_EQ(first->Header().ProjectPmtSeq, 2);
    EXPECT_EQ(second->Header().ProjectPmtSeq, 2);
    EXPECT_TRUE(first->SaveInvoice());
    EXPECT_EQ(MessageOf([&] { second->SaveInvoice(); }), MSG_CANNOT_LOCKED.Text());
    EXPECT_EQ(second->LineCount(), 1);
    first->SaveAndCommit();
    first.reset();
    EXPECT_EQ(MessageOf([&] { second->SaveAndCommit(); }), Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {TypeSalesInvoice.Text()}));
    second.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where PROJECTID = 7 and PROJECTPMTSEQ = 2")), 1);
    ExpectJournalsBalance();
}

// A clerk deleting a billed term while another clerk's invoice of the next term is saved but not
// committed: the deletion waits for the project, and once the next term is committed it is
// refused, so no term is ever billed after a term that was taken back.
TEST_F(ProjectBillingTest, ATermIsNotDeletedWhileAnotherClerkBillsTheNextOne)
{
    BillNextTerm();
    const int second = BillNextTerm();
    auto third = Module();
    third->SetProjectAndNextTerm(Contract);
    ASSERT_EQ(third->Header().ProjectPmtSeq, 3);
    ASSERT_TRUE(third->SaveInvoice());
    TdmARInvoices list(nullptr, false, 1, nullptr, Db.get());
    list.ConnectDatabase();
    EXPECT_EQ(MessageOf([&] { list.DeleteInvoice(second); }), MSG_CANNOT_LOCKED.Text());
    third->SaveAndCommit();
    third.reset();
    const QString number =
        SelectText(Q(), QStringLiteral("select INVOICENO from ARInv where ARInvoiceID = %1").arg(second));
    Commit();
    EXPECT_EQ(MessageOf([&] { list.DeleteInvoice(second); }),
              Format(MSG_DELETE_DEPTPROJ.Text(), {TypeSalesInvoice.Text() + QLatin1Char(' ') + number,
                                                  ARInvoicesText::NEXT_TERM_OF_PROJECT.Text()}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where PROJECTID = 7")), 3);
    ExpectJournalsBalance();
}

// Prices including the tax, a cash discount and the company's tax rounding: the rounded tax is
// what is stored and posted, the journal balances, and the invoice owes what its receivable
// holds.
TEST_F(RemainderTest, AnInclusiveInvoiceWithADiscountPostsItsRoundedTax)
{
    const testsupport::ScopedPreferences preferences(Q());
    Commit();
    struct Case {
        const char *Price, *Quantity, *Discount;
        bool Up;
        int Precision;
    };
    const Case cases[] = {{"12345.6789", "3", "1000.5", false, 0},
                          {"9999.99", "7", "333.33", true, 100},
                          {"1.1", "1", "0.01", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Price);
        GetPreferenceData()->TaxRoundUp = c.Up;
        GetPreferenceData()->TaxationNumber = c.Precision;
        auto dm = Invoice("S", c.Quantity, "0");
        dm->SetInclusiveTax(true);
        dm->SetLinePrice(0, C(c.Price));
        dm->SetCashDiscount(C(c.Discount));
        const Currency rounded = dm->Header().RoundedTax1Amount;
        EXPECT_NE(rounded, dm->Header().Tax1Amount);
        dm->SaveAndCommit();
        const int id = dm->Header().ARInvoiceID;
        const int gl = dm->Header().GLHistID;
        dm.reset();
        EXPECT_EQ(Column(id, "ROUNDEDTAX1AMOUNT"), rounded);
        EXPECT_EQ(JournalAmount(gl, Accounts::VATOut),
                  -rounded);
        EXPECT_EQ(Read(QStringLiteral("select sum(BaseAmount) from GLHist where GLHistID = %1").arg(gl)), Currency());
        EXPECT_EQ(Column(id, "OWING"),
                  JournalAmount(gl, Accounts::Receivable));
        EXPECT_EQ(Column(id, "OWING"), Column(id, "INVOICEAMOUNT"));
    }
    ExpectJournalsBalance();
}

// The same dollar invoice with the company's tax rounding, prices with and without the taxes:
// the owing still matches both receivables and the journal balances.
TEST_F(RemainderTest, AForeignInvoiceWithRoundedTaxesOwesWhatItsReceivablesHold)
{
    const testsupport::ScopedPreferences preferences(Q());
    Exec(QStringLiteral("insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (2, 'L', 20, '2201', "
                        "'PPnBM')"));
    Commit();
    struct Case {
        const char *Fiscal, *Price, *Discount;
        bool Inclusive;
    };
    const Case cases[] = {{"14373.5", "123.45", "0", false},
                          {"14373.5", "123.45", "1.23", true},
                          {"16111.1111", "987.6543", "10", false},
                          {"16111.1111", "987.6543", "0", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(c.Price)).arg(c.Inclusive).toStdString());
        auto dm = Module();
        dm->SetCustomerID(DollarCustomer);
        dm->SetCustomerIsTaxable(true);
        dm->SetTaxes(1, 2);
        dm->SetFiscalRate(C(c.Fiscal));
        dm->SetInclusiveTax(c.Inclusive);
        const int i = dm->AppendLine(QStringLiteral("S"));
        dm->SetLinePrice(i, C(c.Price));
        dm->SetLineTaxCodes(i, QStringLiteral("PL"));
        dm->SetCashDiscount(C(c.Discount));
        dm->SaveAndCommit();
        const int id = dm->Header().ARInvoiceID;
        const int gl = dm->Header().GLHistID;
        dm.reset();
        EXPECT_EQ(Column(id, "OWING"), JournalAmount(gl, Accounts::DollarReceivable, true));
        EXPECT_EQ(Column(id, "OWINGDC"), JournalAmount(gl, Accounts::Receivable));
        EXPECT_EQ(Column(id, "OWINGDC"), Column(id, "ROUNDEDTAX1AMOUNT") + Column(id, "ROUNDEDTAX2AMOUNT"));
        EXPECT_EQ(Read(QStringLiteral("select sum(BaseAmount) from GLHist where GLHistID = %1").arg(gl)), Currency());
    }
    ExpectJournalsBalance();
}

// A term's save failing at its end (another clerk holds the number series) after the project was
// held and the invoice written and posted: none of it stays, the term stays on screen, another
// clerk may bill nothing of it meanwhile, and the next save stores the term once.
TEST_F(ProjectBillingTest, ATermsSaveFailingHalfWayLeavesNothingAndTheNextSaveStoresItOnce)
{
    BillNextTerm();
    auto dm = Module();
    dm->SetProjectAndNextTerm(Contract);
    ASSERT_EQ(dm->Header().ProjectPmtSeq, 2);
    const Currency cost = dm->Header().CogsAmount;
    auto inDm = [&](const QString& sql) {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(dm->WorkTransaction());
        const Currency v = SelectCurrency(q, sql);
        q.Close();
        return v;
    };
    {
        testsupport::SecondUser other(Company.Path(), QStringLiteral("update NextInvoiceNumber set NextNumber = "
                                                                     "NextNumber where ModuleID = 4"));
        EXPECT_EQ(MessageOf([&] { dm->SaveInvoice(); }), MSG_NEXTNUMBER_BUSY.Text());
        EXPECT_EQ(inDm(QStringLiteral("select count(*) from ARInv where PROJECTPMTSEQ = 2")), Currency());
        EXPECT_EQ(inDm(QStringLiteral("select count(distinct GLHistID) from GLHist")), Currency(1));
        EXPECT_EQ(dm->Header().ProjectPmtSeq, 2);
        EXPECT_EQ(dm->Header().CogsAmount, cost);
        EXPECT_EQ(dm->LineCount(), 1);
        EXPECT_TRUE(dm->IsNewDocument());
        other.Commit();
    }
    // The failed save holds nothing that lets a second clerk bill the same term.
    auto second = Module();
    second->SetProjectAndNextTerm(Contract);
    EXPECT_EQ(second->Header().ProjectPmtSeq, 2);
    ASSERT_TRUE(dm->SaveInvoice());
    EXPECT_EQ(MessageOf([&] { second->SaveInvoice(); }), MSG_CANNOT_LOCKED.Text());
    dm->SaveAndCommit();
    dm.reset();
    second.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where PROJECTID = 7 and PROJECTPMTSEQ = 2")), 1);
    EXPECT_EQ(Read(QStringLiteral("select COGSAMOUNT from ARInv where PROJECTID = 7 and PROJECTPMTSEQ = 2")), cost);
    ExpectJournalsBalance();
}

// A dollar invoice paid at once, into the rupiah cash or the dollar bank, with amounts whose
// conversion falls on a half: what it owes afterwards is what its dollar receivable holds.
TEST_F(RemainderTest, CashTakenInAnotherCurrencyLeavesTheOwingTheReceivableHolds)
{
    struct Case {
        const char *Account, *Rate, *Payment;
    };
    const Case cases[] = {{Accounts::Cash, "20000", "1"},        {Accounts::Cash, "20000", "5"},
                          {Accounts::Cash, "20000", "7"},        {Accounts::Cash, "15500", "77.5"},
                          {Accounts::DollarBank, "20000", "40"}, {Accounts::DollarBank, "15500", "12.3457"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(c.Account), QString::fromLatin1(c.Rate),
                                                   QString::fromLatin1(c.Payment))
                         .toStdString());
        auto dm = Module();
        dm->SetCustomerID(DollarCustomer);
        dm->SetRate(C(c.Rate));
        const int i = dm->AppendLine(QStringLiteral("S"));
        dm->SetLinePrice(i, C("100.0003"));
        dm->SetPayment(QString::fromLatin1(c.Account), C(c.Payment), April7);
        dm->SaveAndCommit();
        const int id = dm->Header().ARInvoiceID;
        const int gl = dm->Header().GLHistID;
        dm.reset();
        const Currency receivable = Read(
            QStringLiteral("select coalesce(sum(PrimeAmount), 0) from GLHist where GLHistID = %1 and GLAccount = '1202'")
                .arg(gl));
        EXPECT_EQ(Column(id, "OWING"), receivable);
        EXPECT_EQ(Column(id, "ISOUTSTANDING"), Currency(receivable.Raw() != 0 ? 1 : 0));
    }
    ExpectJournalsBalance();
}

// Two clerks whose tax numbers both lie past the active range save at the same moment: the
// first takes the next range; the second is told the ranges are held and stores nothing, keeps
// its invoice, and saves it once the first has committed.
TEST_F(RemainderTest, TwoClerksPastTheTaxRangeAtOnceAreToldItIsHeld)
{
    Exec(QStringLiteral("insert into TAXNUMBER (ID, LINE, FROMNUMBER, TONUMBER, FIXEDNUMBER, ACTIVENUMBER) values (1, 1, "
                        "'010.000-26.00000101', '010.000-26.00000200', '010.000-26.', 1)"));
    Exec(QStringLiteral("insert into TAXNUMBER (ID, LINE, FROMNUMBER, TONUMBER, FIXEDNUMBER, ACTIVENUMBER) values (2, 2, "
                        "'010.000-26.00000301', '010.000-26.00000400', '010.000-26.', 0)"));
    Commit();
    auto keep = [](const QString&) { return std::optional<bool>(false); };
    auto first = Invoice("S", "1", "1000");
    first->OnAskTaxNumber = keep;
    first->SetTaxFormNumber(QStringLiteral("010.000-26.00000201"));
    auto second = Invoice("S", "1", "2000");
    second->OnAskTaxNumber = keep;
    second->SetTaxFormNumber(QStringLiteral("010.000-26.00000202"));
    ASSERT_TRUE(first->SaveInvoice());
    EXPECT_EQ(MessageOf([&] { second->SaveInvoice(); }), MSG_CANNOT_LOCKED.Text());
    EXPECT_TRUE(second->IsNewDocument());
    EXPECT_EQ(second->LineCount(), 1);
    first->SaveAndCommit();
    first.reset();
    second->SaveAndCommit();
    second.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 2);
    EXPECT_EQ(Rows(QStringLiteral("select LINE from TAXNUMBER where ACTIVENUMBER = 1")), 2);
    ExpectJournalsBalance();
}

// A tax number with a character the tax office's files refuse, or longer than its column, is
// refused as typed; the invoice keeps the number it had and saves with it.
TEST_F(RemainderTest, ATaxNumberWithARefusedCharacterOrTooLongIsRefused)
{
    auto dm = Invoice("S", "1", "1000");
    dm->SetTaxFormNumber(QStringLiteral("010.000-26.00000101"));
    EXPECT_EQ(MessageOf([&] { dm->SetTaxFormNumber(QStringLiteral("010.000-26.0000'101")); }),
              Format(SValidateField, {T_INVTAXNO.Text(), QStringLiteral("'")}));
    EXPECT_EQ(MessageOf([&] { dm->SetTaxFormNumber(QStringLiteral("010.000-26.000001010000000000000")); }),
              MSG_ERROR_INVOICENO.Text());
    EXPECT_EQ(dm->Header().TaxFormNumber, QStringLiteral("010.000-26.00000101"));
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    Commit();
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select TAXFORMNUMBER from ARInv where ARInvoiceID = ?"), {id}),
              QStringLiteral("010.000-26.00000101"));
    ExpectJournalsBalance();
}

// Materials bought for the project count in its cost at their cost times their quantity, however
// large a purchase line is.
TEST_F(ProjectBillingTest, TheProjectCostCountsLargePurchasesOfMaterials)
{
    BillNextTerm();
    BillNextTerm();   // term 2 takes 280,000 off work in progress
    Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1) values ('BESI', 'Besi beton', 1, "
                        "'KG')"));
    Exec(QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICEDATE, GLHISTID) values (900, 'PI-900', "
                        "'2026-04-01', 900)"));
    Exec(QStringLiteral("insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, ITEMCOSTBASE, PROJECTID) values (900, 1, "
                        "'BESI', 50000, 2000000, 7)"));
    Exec(QStringLiteral("insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, ITEMCOSTBASE, PROJECTID) values (900, 2, "
                        "'BESI', 3.3333, 1234.5678, 7)"));
    Exec(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT) values (900, 1, "
                        "'1401', '2026-04-01', 100000004115.1838, 100000004115.1838)"));
    Exec(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT) values (900, 2, "
                        "'2101', '2026-04-01', -100000004115.1838, -100000004115.1838)"));
    Commit();
    auto dm = Module();
    dm->SetProjectAndNextTerm(Contract);
    ASSERT_EQ(dm->Header().ProjectPmtSeq, 3);
    EXPECT_EQ(MessageOf([&] { dm->CalculateProjectCOGS(); }), QStringLiteral("<no error>"));
    // 50,000 x 2,000,000 and 3.3333 x 1,234.5678 (4,115.18484774), less the 280,000 taken off.
    EXPECT_EQ(dm->Header().CogsAmount, C("99999724115.1848"));
}

// ---- the customer of a settled invoice

// A stored invoice a customer receipt or a sales return settles keeps its customer: another
// customer is refused with the reason (the receipt names the stored customer, the return the
// invoice) and the invoice keeps its customer and amounts; so does an invoice that belongs to a
// parent invoice or has invoices belonging to it; an invoice with none of these takes another
// customer.
TEST_F(RemainderTest, TheCustomerOfASettledInvoiceCannotBeChanged)
{
    struct Case {
        const char* Name;
        std::vector<const char*> Seed; // %1: the invoice
        std::function<QString(const QString& number)> Message;
    };
    const Case cases[] = {
        {"a receipt",
         {"insert into ARPMT (PAYMENTID, SEQUENCENO, BILLTOID, FISCALPMT) values (%1, 'R-%1', 10, 0)",
          "insert into ARINVPMT (PAYMENTID, SEQ, ARINVOICEID, PAYMENTAMOUNT) values (%1, 1, %1, 600)"},
         [](const QString&) {
             return Format(MSG_PI_CHANGE_HAS.Text(), {STR_CUSTOMER.Text(), QStringLiteral("PT Pelanggan"), STR_PAYMENT.Text()});
         }},
        {"a return",
         {"insert into ARREFUND (ARREFUNDID, INVOICENO, ARINVOICEID, INVOICEAMOUNT, RATE) values (%1, 'SR-%1', %1, 220, 1)"},
         [](const QString& number) {
             return Format(MSG_PI_CHANGE_HAS.Text(),
                           {STR_CUSTOMER.Text(), STR_INVOICE.Text() + QLatin1Char(' ') + number, STR_RETURN.Text()});
         }},
        {"a parent invoice",
         {"insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVOICEDATE, CUSTOMERID) values (%1 + 1000, "
          "'P-%1', 0, '2026-03-01', 10)",
          "update ARINV set PARENTARINVID = %1 + 1000 where ARINVOICEID = %1"},
         [](const QString&) { return Format(MSG_CANNOT_CHANGE.Text(), {STR_CUSTOMER.Text()}); }},
        {"an invoice belonging to it",
         {"insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVOICEDATE, CUSTOMERID, PARENTARINVID) values "
          "(%1 + 1000, 'C-%1', 0, '2026-03-01', 10, %1)"},
         [](const QString&) { return Format(MSG_CANNOT_CHANGE.Text(), {STR_CUSTOMER.Text()}); }},
        {"nothing", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto saved = Invoice("A", "1", "5000");
        saved->SaveAndCommit();
        const int id = saved->Header().ARInvoiceID;
        const QString number = saved->Header().InvoiceNo;
        saved.reset();
        for (const char* s : c.Seed)
            Exec(QString::fromLatin1(s).arg(id));
        Commit();
        auto dm = Module(id);
        // With its line the invoice keeps its customer whatever settles it; without, these rules.
        EXPECT_EQ(MessageOf([&] { dm->SetCustomerID(DollarCustomer); }),
                  Format(MSG_SO_CUSTOMER_HAS_LINES.Text(), {STR_CUSTOMER.Text()}));
        dm->DeleteLine(0);
        const Currency amount = dm->Header().InvoiceAmount;
        if (!c.Message) {
            dm->SetCustomerID(DollarCustomer);
            EXPECT_EQ(dm->Header().CustomerID, DollarCustomer);
            continue;
        }
        EXPECT_EQ(MessageOf([&] { dm->SetCustomerID(DollarCustomer); }), c.Message(number));
        EXPECT_EQ(dm->Header().CustomerID, Customer);
        EXPECT_EQ(dm->Header().InvoiceAmount, amount);
        // The same customer again is no change.
        dm->SetCustomerID(Customer);
        EXPECT_EQ(dm->Header().CustomerID, Customer);
    }
}
