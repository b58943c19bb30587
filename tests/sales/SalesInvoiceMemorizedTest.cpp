// Memorized sales invoices: a saved invoice kept as a memorized transaction and copied into new
// invoices, its header values filling only what the new invoice has not been given, its lines
// added as they were kept; a stored transaction that is not a sales invoice, or is not there,
// takes nothing.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "ledger/RecurringDM.h"
#include "ledger/RecurringInvoice.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"
#include "model/xml/SalesInvoiceSnapshot.h"

#include <functional>

using namespace ledgertest;
using namespace ProjectResourceString;

namespace memorizedtest {

const TDateTime MemorizeDay = EncodeDate(2026, 5, 4);

const char* const MemorizeSeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')",
    "update PERSONDATA set TAX1ID = 1 where ID = 10",
    "update ITEM set UNIT1 = 'PCS', UNITPRICE = 5000, TAXCODES = 'P' where ITEMNO = 'A'",
    "update ITEM set UNITPRICE = 2500, TAXCODES = 'P', SALESGLACCNT = '4102' where ITEMNO = 'S'",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-5, 'A', 100, 0, 0, 2026, 1, 'P', '2026-01-05', "
    "3000, 3000, 1, 1, 99)",
};

class MemorizedInvoiceTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : MemorizeSeed)
            Exec(QString::fromLatin1(s));
        Commit();
        AddUser(1, QStringLiteral("CLERK"), 2);
        Exec(QStringLiteral("update USERS set SALESC = 1, SALESE = 1, DOC = 1, DOE = 1 where USERID = 1"));
        Commit();
    }
    std::unique_ptr<TdmARInvoice> Invoice(int id = -1)
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(id);
        if (id < 0)
            dm->SetInvoiceDate(MemorizeDay);
        return dm;
    }
    // A monthly invoice of the customer kept as "BULANAN": two hours of service at 3,000 less
    // 10%, one unit of A at 5,000, a cash discount of 500; its ID.
    int Memorized()
    {
        auto dm = Invoice();
        dm->SetCustomerID(Customer);
        dm->SetDescription(QStringLiteral("Sewa bulanan"));
        int i = dm->AppendLine(QStringLiteral("S"));
        dm->SetLineQuantity(i, C("2"));
        dm->SetLinePrice(i, C("3000"));
        dm->SetLineDiscount(i, QStringLiteral("10"));
        i = dm->AppendLine(QStringLiteral("A"));
        dm->SetLinePrice(i, C("5000"));
        dm->SetCashDiscount(C("500"));
        dm->SaveAndCommit();
        dm->MemorizeInvoice(QStringLiteral("BULANAN"), QStringLiteral("Tagihan bulanan"), false);
        dm->SaveAndCommit();
        return dm->Header().ARInvoiceID;
    }
    Currency Read(const QString& sql)
    {
        Commit();
        return Amount(sql);
    }
    void ExpectJournalsBalance()
    {
        Commit();
        EXPECT_TRUE(UnbalancedJournals().empty());
    }
};

} // namespace memorizedtest

using namespace memorizedtest;

// A new invoice without a customer takes everything kept; its amounts are the kept invoice's.
TEST_F(MemorizedInvoiceTest, AMemorizedInvoiceFillsANewInvoice)
{
    const int kept = Memorized();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from MemorizeDetail where MemorizeNo = 'BULANAN' and TransType = 65")),
              C("1"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from Users_MemTrans where UserID = 1")), C("1"));
    const Currency keptAmount = Read(QStringLiteral("select INVOICEAMOUNT from ARINV where ARINVOICEID = %1").arg(kept));

    auto dm = Invoice();
    dm->CopyMemorizedDetail({QStringLiteral("BULANAN")});
    EXPECT_EQ(dm->Header().CustomerID, Customer);
    EXPECT_EQ(dm->Header().Description, QStringLiteral("Sewa bulanan"));
    EXPECT_EQ(dm->Header().CashDiscount, C("500"));
    ASSERT_EQ(dm->LineCount(), 2);
    EXPECT_EQ(dm->Line(0).ItemNo, QStringLiteral("S"));
    EXPECT_EQ(dm->Line(0).Quantity, C("2"));
    EXPECT_EQ(dm->Line(0).BrutoUnitPrice, C("3000"));
    EXPECT_EQ(dm->Line(0).ItemDiscPC, QStringLiteral("10"));
    EXPECT_EQ(dm->Line(1).ItemNo, QStringLiteral("A"));
    EXPECT_EQ(dm->Line(1).BrutoUnitPrice, C("5000"));
    EXPECT_EQ(dm->Header().InvoiceAmount, keptAmount);
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from ARINV where ARINVOICEID = %1").arg(id)), keptAmount);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINVDET where ARINVOICEID = %1").arg(id)), C("2"));
    ExpectJournalsBalance();
}

// A kept line keeps its custom fields and its control quantity: the invoice filled from it
// carries them, stores them and takes the control quantity out of stock with the goods.
TEST_F(MemorizedInvoiceTest, AKeptLineKeepsItsCustomFieldsAndControlQuantity)
{
    auto dm = Invoice();
    dm->SetCustomerID(Customer);
    const int i = dm->AppendLine(QStringLiteral("A"));
    dm->SetLineReserved(i, 0, QStringLiteral("warna merah"));
    dm->SetLineReserved(i, 9, QStringLiteral("catatan"));
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    Exec(QStringLiteral("update ARINVDET set QTYCONTROL = 3 where ARINVOICEID = %1").arg(id));
    Commit();
    auto kept = Invoice(id);
    kept->MemorizeInvoice(QStringLiteral("WARNA"), QStringLiteral("Dengan catatan"), false);
    kept->SaveAndCommit();
    kept.reset();

    auto copy = Invoice();
    copy->CopyMemorizedDetail({QStringLiteral("WARNA")});
    ASSERT_EQ(copy->LineCount(), 1);
    EXPECT_EQ(copy->Line(0).Reserved[0], QStringLiteral("warna merah"));
    EXPECT_EQ(copy->Line(0).Reserved[9], QStringLiteral("catatan"));
    EXPECT_TRUE(copy->Line(0).Reserved[1].isEmpty());
    EXPECT_EQ(copy->Line(0).QtyControl, C("3"));
    copy->SaveAndCommit();
    const int made = copy->Header().ARInvoiceID;
    copy.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINVDET where ARINVOICEID = %1 and ITEMRESERVED1 = 'warna merah' "
                                  "and ITEMRESERVED10 = 'catatan' and QTYCONTROL = 3").arg(made)),
              C("1"));
    EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(h.QTYCONTROL), 0) from ITEMHIST h join ARINVDET d on d.ITEMHISTID = "
                                  "h.ITEMHISTID where d.ARINVOICEID = %1").arg(made)),
              C("-3"));
}

// An invoice that has a customer, a description and a cash discount keeps them; the kept lines
// are added after its own; two memorized invoices copied at once add the lines of both.
TEST_F(MemorizedInvoiceTest, WhatTheInvoiceWasGivenIsNotOverwritten)
{
    Memorized();
    auto dm = Invoice();
    dm->SetCustomerID(DollarCustomer);
    dm->SetDescription(QStringLiteral("Kontrak sendiri"));
    dm->AppendLine(QStringLiteral("S"));
    dm->SetCashDiscount(C("1"));
    dm->CopyMemorizedDetail({QStringLiteral("BULANAN"), QStringLiteral("BULANAN")});
    EXPECT_EQ(dm->Header().CustomerID, DollarCustomer);
    EXPECT_EQ(dm->Header().Description, QStringLiteral("Kontrak sendiri"));
    EXPECT_EQ(dm->Header().CashDiscount, C("1"));
    ASSERT_EQ(dm->LineCount(), 5);
    EXPECT_EQ(dm->Line(3).ItemNo, QStringLiteral("S"));
    EXPECT_EQ(dm->Line(3).Quantity, C("2"));
    dm->SaveAndCommit();
    dm.reset();
    ExpectJournalsBalance();
}

// A number nobody kept, a stored voucher and bytes that are no stored transaction take nothing:
// the invoice stays as it was, and the clerk is told.
TEST_F(MemorizedInvoiceTest, WhatIsNoMemorizedSalesInvoiceTakesNothing)
{
    Memorized();
    TVoucherCopy voucher;
    voucher.TransType = QStringLiteral("JV");
    voucher.Lines.push_back(TVoucherLineCopy{QString(Accounts::Cash), C("10"), C("1"), 0, QString(), QString(),
                                             QString(), C("10")});
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    ExecSQLValues(q, QStringLiteral("insert into MemorizeDetail (ID, MemorizeNo, MemorizeData, TransType) values (901, "
                                    "'JURNAL', ?, 95)"),
                  {TVoucherSnapshot::Write(voucher)});
    ExecSQLValues(q, QStringLiteral("insert into MemorizeDetail (ID, MemorizeNo, MemorizeData, TransType) values (902, "
                                    "'RUSAK', ?, 65)"),
                  {QByteArray("<no document")});
    q.Close();
    Commit();
    auto dm = Invoice();
    dm->SetCustomerID(Customer);
    dm->AppendLine(QStringLiteral("S"));
    struct Case {
        const char* Number;
        QString Message;
    };
    const Case cases[] = {
        {"TIDAKADA", QStringLiteral("Memorized transaction TIDAKADA not found")},
        {"JURNAL", EDocumentInvalid().Message()},
        {"RUSAK", EDocumentInvalid().Message()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Number);
        EXPECT_EQ(MessageOf([&] { dm->CopyMemorizedDetail({QStringLiteral("BULANAN"), QString::fromLatin1(c.Number)}); }),
                  c.Message);
        EXPECT_EQ(dm->LineCount(), 1);
        EXPECT_EQ(dm->Header().CashDiscount, C("0"));
    }
    // A number already kept is refused.
    dm->SaveAndCommit();
    EXPECT_EQ(MessageOf([&] { dm->MemorizeInvoice(QStringLiteral("BULANAN"), QString(), true); }),
              Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {Str_Number.Text() + QStringLiteral(" 'BULANAN'")}));
    ExpectJournalsBalance();
}

// A scheduled row of a recurring schedule makes the new invoice: its customer, date, description
// and number over what the clerk had, the stored invoice's lines; the row is marked done with
// the invoice, the invoice points to its schedule, and the number series is left as it was.
// A second clerk making the same schedule's invoice at the same moment is told it is held.
TEST_F(MemorizedInvoiceTest, ARecurringRowMakesItsInvoice)
{
    const int kept = Memorized();
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    ExecSQLValues(q, QStringLiteral("insert into RECURRING (ID, RECURRINGNO, TRANSTYPE, PERSONID, RECURRINGDATA, STATUS) "
                                    "values (5, 'R-5', 65, 10, ?, 0)"),
                  {TSalesInvoiceSnapshot::Write(TSalesInvoiceSnapshot::Read(q, kept))});
    ExecSQLValues(q, QStringLiteral("insert into RECURRINGDETAIL (ID, SEQ, ESTIMATEDDATE, STATUS, ESTDESCRIPTION, "
                                    "ESTINVOICENO) values (5, 2, '2026-06-04', 0, 'Tagihan Juni', 'SI-JUNI')"));
    q.Close();
    Commit();
    const QString nextBefore =
        SelectText(Q(), QStringLiteral("select coalesce(max(NextNumber), '') from NextInvoiceNumber where ModuleID = 4"));
    Commit();

    auto dm = Invoice();
    dm->SetCustomerID(DollarCustomer);
    dm->SetDescription(QStringLiteral("x"));
    dm->FillFromRecurring(5, 2);
    EXPECT_EQ(dm->Header().CustomerID, Customer);
    EXPECT_EQ(dm->Header().InvoiceDate, EncodeDate(2026, 6, 4));
    EXPECT_EQ(dm->Header().Description, QStringLiteral("Tagihan Juni"));
    EXPECT_EQ(dm->EnteredInvoiceNo, QStringLiteral("SI-JUNI"));
    EXPECT_TRUE(dm->NumberFromRecurring);
    ASSERT_EQ(dm->LineCount(), 2);
    EXPECT_EQ(dm->Header().CashDiscount, C("500"));

    auto other = Invoice();
    EXPECT_EQ(MessageOf([&] { other->FillFromRecurring(5, 2); }), MSG_CANNOT_LOCKED.Text());
    EXPECT_EQ(other->LineCount(), 0);
    other.reset();

    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = %1").arg(id)),
              QStringLiteral("SI-JUNI"));
    Commit();
    EXPECT_EQ(Read(QStringLiteral("select RECURRINGID from ARINV where ARINVOICEID = %1").arg(id)), C("5"));
    EXPECT_EQ(Read(QStringLiteral("select INVOICEID from RECURRINGDETAIL where ID = 5 and SEQ = 2")), Currency(id));
    EXPECT_EQ(Read(QStringLiteral("select STATUS from RECURRINGDETAIL where ID = 5 and SEQ = 2")), C("1"));
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select coalesce(max(NextNumber), '') from NextInvoiceNumber where ModuleID = 4")),
              nextBefore);
    Commit();
    ExpectJournalsBalance();
}

// A long description is kept whole, and a kept line whose quantity was tampered with to below
// zero is refused when the invoice is saved, nothing stored.
TEST_F(MemorizedInvoiceTest, AKeptInvoiceKeepsItsWholeDescriptionAndItsLinesAreChecked)
{
    const QString text = QString(600, QLatin1Char('x')) + QStringLiteral("akhir");
    auto kept = Invoice();
    kept->SetCustomerID(Customer);
    kept->SetDescription(text);
    const int i = kept->AppendLine(QStringLiteral("S"));
    kept->SetLinePrice(i, C("3000"));
    kept->SaveAndCommit();
    kept->MemorizeInvoice(QStringLiteral("PANJANG"), QString(), true);
    kept->SaveAndCommit();
    kept.reset();
    auto dm = Invoice();
    dm->CopyMemorizedDetail({QStringLiteral("PANJANG")});
    EXPECT_EQ(dm->Header().Description, text);
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    Commit();
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    EXPECT_EQ(SelectText(q, QStringLiteral("select DESCRIPTION from ARINV where ARINVOICEID = ?"), {id}), text);

    ExecSQLValues(q, QStringLiteral("select MemorizeData from MemorizeDetail where MemorizeNo = 'PANJANG'"));
    QByteArray data = q.Fields(0).AsBytes();
    q.Close();
    ASSERT_TRUE(data.contains("<QUANTITY>1</QUANTITY>"));
    data.replace("<QUANTITY>1</QUANTITY>", "<QUANTITY>-3</QUANTITY>");
    ExecSQLValues(q, QStringLiteral("update MemorizeDetail set MemorizeData = ? where MemorizeNo = 'PANJANG'"), {data});
    q.Close();
    Commit();
    const Currency before = Read(QStringLiteral("select count(*) from ARINV"));
    auto bad = Invoice();
    const QString message = MessageOf([&] {
        bad->CopyMemorizedDetail({QStringLiteral("PANJANG")});
        bad->SaveAndCommit();
    });
    EXPECT_NE(message, QStringLiteral("<no error>"));
    bad.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV")), before);
    ExpectJournalsBalance();
}

// A clerk who fills the invoice from one scheduled row and then from another leaves the first
// row to be invoiced another day: only the row the saved invoice came from is marked done.
TEST_F(MemorizedInvoiceTest, FillingFromASecondRowGivesTheFirstBack)
{
    const int kept = Memorized();
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    ExecSQLValues(q, QStringLiteral("insert into RECURRING (ID, RECURRINGNO, TRANSTYPE, PERSONID, RECURRINGDATA, STATUS) "
                                    "values (6, 'R-6', 65, 10, ?, 0)"),
                  {TSalesInvoiceSnapshot::Write(TSalesInvoiceSnapshot::Read(q, kept))});
    ExecSQLValues(q, QStringLiteral("insert into RECURRINGDETAIL (ID, SEQ, ESTIMATEDDATE, STATUS) values (6, 1, "
                                    "'2026-06-04', 0)"));
    ExecSQLValues(q, QStringLiteral("insert into RECURRINGDETAIL (ID, SEQ, ESTIMATEDDATE, STATUS) values (6, 2, "
                                    "'2026-07-04', 0)"));
    q.Close();
    Commit();
    auto dm = Invoice();
    dm->FillFromRecurring(6, 1);
    dm->FillFromRecurring(6, 2);
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select STATUS from RECURRINGDETAIL where ID = 6 and SEQ = 2")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select INVOICEID from RECURRINGDETAIL where ID = 6 and SEQ = 2")), Currency(id));
    EXPECT_EQ(Read(QStringLiteral("select coalesce(STATUS, 0) from RECURRINGDETAIL where ID = 6 and SEQ = 1")), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from RECURRINGDETAIL where ID = 6 and SEQ = 1 and INVOICEID is not "
                                  "null")),
              C("0"));
    ExpectJournalsBalance();
}

// A schedule made from a saved sales invoice: the invoice is its first, executed occurrence and
// the following ones are due a month apart. Two workstations open at the moment a row is due
// make its invoice once: the second is told the schedule is held while the first has it, and
// after the first has saved, that the occurrence was made; the schedule moves on by one row.
TEST_F(MemorizedInvoiceTest, TwoWorkstationsMakeADueRowOnce)
{
    const int kept = Memorized();
    const int transactionID =
        Read(QStringLiteral("select TRANSACTIONID from ARINV where ARINVOICEID = %1").arg(kept)).Trunc();
    TdmRecurring schedule(65, transactionID, Db.get(), -1);
    schedule.SetRecurringTotal(3);
    schedule.Save(true);
    const int id = schedule.Header().Id;
    ASSERT_GT(id, 0);
    Commit();
    const QString keptNo = SelectText(Q(), QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = %1").arg(kept));
    const Currency keptAmount = Amount(QStringLiteral("select INVOICEAMOUNT from ARINV where ARINVOICEID = %1").arg(kept));
    Commit();
    // Three rows a month apart, the kept invoice the first, executed one.
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(),
                                      QStringLiteral("select SEQ, ESTIMATEDDATE, STATUS, coalesce(INVOICEID, 0) from "
                                                     "RECURRINGDETAIL where ID = %1 order by SEQ")
                                          .arg(id)),
              (QStringList{QStringLiteral("1|2026-05-04|1|%1").arg(kept), QStringLiteral("2|2026-06-04|0|0"),
                           QStringLiteral("3|2026-07-04|0|0")}));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from RECURRINGDETAIL where ID = %1 and ESTIMATEDAMOUNT = %2")
                       .arg(id)
                       .arg(keptAmount.ToString())),
              C("3"));
    EXPECT_EQ(Read(QStringLiteral("select RECURRINGID from ARINV where ARINVOICEID = %1").arg(kept)), Currency(id));
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select STARTINVNO from RECURRING where ID = %1").arg(id)), keptNo);
    Commit();
    // The second row falls due today.
    Exec(QStringLiteral("update RECURRINGDETAIL set ESTIMATEDDATE = current_date where ID = %1 and SEQ = 2").arg(id));
    Commit();

    std::unique_ptr<TIBDatabase> db2 = testsupport::OpenCompany(Company.Path());
    auto first = Invoice();
    auto second = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, db2.get());
    second->ConnectDatabase();
    second->OpenInvoice(-1);
    first->FillFromRecurring(id, 2);
    EXPECT_EQ(MessageOf([&] { second->FillFromRecurring(id, 2); }), MSG_CANNOT_LOCKED.Text());
    EXPECT_EQ(second->LineCount(), 0);
    first->SaveAndCommit();
    const int made = first->Header().ARInvoiceID;
    first.reset();
    const QString refused = QStringLiteral("The recurring transaction of %1 has already been created")
                                .arg(SelectText(Q(), QStringLiteral("select RECURRINGNO from RECURRING where ID = %1").arg(id)));
    Commit();
    EXPECT_EQ(MessageOf([&] { second->FillFromRecurring(id, 2); }), refused);
    EXPECT_EQ(second->LineCount(), 0);
    second.reset();
    auto late = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, db2.get());
    late->ConnectDatabase();
    late->OpenInvoice(-1);
    EXPECT_EQ(MessageOf([&] { late->FillFromRecurring(id, 2); }), refused);
    late.reset();
    db2.reset();

    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV where RECURRINGID = %1 and ARINVOICEID <> %2").arg(id).arg(kept)),
              C("1"));
    EXPECT_EQ(Read(QStringLiteral("select INVOICEID from RECURRINGDETAIL where ID = %1 and SEQ = 2").arg(id)), Currency(made));
    EXPECT_EQ(Read(QStringLiteral("select STATUS from RECURRINGDETAIL where ID = %1 and SEQ = 2").arg(id)), C("1"));
    // The schedule moved on by exactly one row: the third is the next pending one.
    EXPECT_EQ(Read(QStringLiteral("select min(SEQ) from RECURRINGDETAIL where ID = %1 and STATUS = 0").arg(id)), C("3"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from RECURRINGDETAIL where ID = %1 and STATUS = 0").arg(id)), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from ARINV where ARINVOICEID = %1").arg(made)), keptAmount);
    ExpectJournalsBalance();
}

// A delivery order is kept under its own code (60), read as the invoice it is like: the
// delivery orders' list offers it, and a new delivery order takes its customer and lines.
TEST_F(MemorizedInvoiceTest, ADeliveryOrderIsKeptUnderItsOwnCode)
{
    const auto order = [&] {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, true, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetInvoiceDate(MemorizeDay);
        return dm;
    };
    auto kept = order();
    kept->SetCustomerID(Customer);
    const int i = kept->AppendLine(QStringLiteral("A"));
    kept->SetLineQuantity(i, C("3"));
    kept->SaveAndCommit();
    kept->MemorizeInvoice(QStringLiteral("KIRIM"), QStringLiteral("Kirim bulanan"), true);
    kept->SaveAndCommit();
    kept.reset();
    EXPECT_EQ(Read(QStringLiteral("select TRANSTYPE from MEMORIZEDETAIL where MEMORIZENO = 'KIRIM'")), C("60"));
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    const QList<QStringList> forOrders = TMemorizeDetail::ListForUser(q, 60, 1, false);
    ASSERT_EQ(forOrders.size(), 1);
    EXPECT_EQ(forOrders.first().value(0), QStringLiteral("KIRIM"));
    EXPECT_TRUE(TMemorizeDetail::ListForUser(q, 65, 1, false).isEmpty());
    q.Close();
    Commit();
    auto copy = order();
    copy->CopyMemorizedDetail({QStringLiteral("KIRIM")});
    EXPECT_EQ(copy->Header().CustomerID, Customer);
    ASSERT_EQ(copy->LineCount(), 1);
}

// An invoice made from a due row whose save fails half-way (the schedule proposes a number
// another invoice has) leaves nothing: no invoice, the row still due for every workstation. The
// clerk who then gives another number saves it once, marked on the row; one who gives up leaves
// the row due.
TEST_F(MemorizedInvoiceTest, ARecurringInvoiceWhoseSaveFailsLeavesNothing)
{
    const int kept = Memorized();
    const QString taken = SelectText(Q(), QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = %1").arg(kept));
    Commit();
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    ExecSQLValues(q, QStringLiteral("insert into RECURRING (ID, RECURRINGNO, TRANSTYPE, PERSONID, RECURRINGDATA, STATUS) "
                                    "values (9, 'R-9', 65, 10, ?, 0)"),
                  {TSalesInvoiceSnapshot::Write(TSalesInvoiceSnapshot::Read(q, kept))});
    ExecSQLValues(q, QStringLiteral("insert into RECURRINGDETAIL (ID, SEQ, ESTIMATEDDATE, STATUS, ESTINVOICENO) values (9, 1, "
                                    "'2026-06-04', 0, ?)"),
                  {taken});
    ExecSQLValues(q, QStringLiteral("insert into RECURRINGDETAIL (ID, SEQ, ESTIMATEDDATE, STATUS, ESTINVOICENO) values (9, 2, "
                                    "'2026-07-04', 0, ?)"),
                  {taken});
    q.Close();
    Commit();
    const Currency invoices = Read(QStringLiteral("select count(*) from ARINV"));
    std::unique_ptr<TIBDatabase> db2 = testsupport::OpenCompany(Company.Path());
    const auto rowOnFile = [&](int seq) {
        return testsupport::RowsOnFile(Company.Path(), QStringLiteral("select coalesce(STATUS, 0), coalesce(INVOICEID, 0) from "
                                                                      "RECURRINGDETAIL where ID = 9 and SEQ = %1")
                                                           .arg(seq));
    };

    for (const bool giveUp : {false, true}) {
        SCOPED_TRACE(giveUp ? "gives up" : "gives another number");
        const int seq = giveUp ? 2 : 1;
        auto dm = Invoice();
        dm->FillFromRecurring(9, seq);
        EXPECT_NE(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV")), invoices + Currency(giveUp ? 1 : 0));
        EXPECT_EQ(rowOnFile(seq), QStringList{QStringLiteral("0|0")});
        if (giveUp) {
            dm->Cancel();
            dm.reset();
            EXPECT_EQ(rowOnFile(seq), QStringList{QStringLiteral("0|0")});
            // Due still: another workstation makes it.
            TdmARInvoice other(nullptr, false, 1, nullptr, db2.get());
            other.ConnectDatabase();
            other.OpenInvoice(-1);
            other.FillFromRecurring(9, seq);
            EXPECT_EQ(other.LineCount(), 2);
            other.Cancel();
            continue;
        }
        dm->EnteredInvoiceNo = QStringLiteral("SI-R9");
        dm->SaveAndCommit();
        const int made = dm->Header().ARInvoiceID;
        dm.reset();
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV where RECURRINGID = 9")), C("1"));
        EXPECT_EQ(rowOnFile(seq), QStringList{QStringLiteral("1|%1").arg(made)});
        EXPECT_EQ(SelectText(Q(), QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = %1").arg(made)),
                  QStringLiteral("SI-R9"));
        Commit();
    }
    db2.reset();
    ExpectJournalsBalance();
}

// The server refuses the commit of an invoice made from a due row, twice (the clerk taking the
// row again between): the rollback takes the row's mark with it. The next save stores the invoice once, under the schedule's number, and marks
// the row made with it, so that no workstation makes the same occurrence again; the series'
// number is left as it was.
TEST_F(MemorizedInvoiceTest, ARecurringInvoiceWhoseCommitIsRefusedMarksItsRowWhenSavedAgain)
{
    const int kept = Memorized();
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    ExecSQLValues(q, QStringLiteral("insert into RECURRING (ID, RECURRINGNO, TRANSTYPE, PERSONID, RECURRINGDATA, STATUS) "
                                    "values (11, 'R-11', 65, 10, ?, 0)"),
                  {TSalesInvoiceSnapshot::Write(TSalesInvoiceSnapshot::Read(q, kept))});
    ExecSQLValues(q, QStringLiteral("insert into RECURRINGDETAIL (ID, SEQ, ESTIMATEDDATE, STATUS, ESTINVOICENO) values (11, 1, "
                                    "'2026-06-04', 0, 'SI-R11')"));
    q.Close();
    Commit();
    const QString nextNumber = QStringLiteral("select coalesce(max(NextNumber), '') from NextInvoiceNumber where ModuleID = 4");
    const QString nextBefore = SelectText(Q(), nextNumber);
    Commit();
    const Currency invoices = Read(QStringLiteral("select count(*) from ARINV"));
    const auto rowOnFile = [&] {
        return testsupport::RowsOnFile(Company.Path(), QStringLiteral("select coalesce(STATUS, 0), coalesce(INVOICEID, 0) from "
                                                                      "RECURRINGDETAIL where ID = 11 and SEQ = 1"));
    };

    auto dm = Invoice();
    dm->FillFromRecurring(11, 1);
    dm->OnBeforeCommit = [] { throw Exception(QStringLiteral("refused")); };
    for (int refusal = 0; refusal < 2; ++refusal) {
        SCOPED_TRACE(refusal);
        // The second time the clerk takes the row again before saving.
        if (refusal == 1)
            dm->FillFromRecurring(11, 1);
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("refused"));
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV")), invoices);
        EXPECT_EQ(rowOnFile(), QStringList{QStringLiteral("0|0")});
        EXPECT_EQ(dm->EnteredInvoiceNo, QStringLiteral("SI-R11"));
        EXPECT_EQ(dm->LineCount(), 2);
    }
    dm->OnBeforeCommit = nullptr;
    dm->SaveAndCommit();
    const int made = dm->Header().ARInvoiceID;
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV where RECURRINGID = 11")), C("1"));
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = %1").arg(made)),
              QStringLiteral("SI-R11"));
    Commit();
    EXPECT_EQ(rowOnFile(), QStringList{QStringLiteral("1|%1").arg(made)});
    EXPECT_EQ(SelectText(Q(), nextNumber), nextBefore);
    Commit();
    // The occurrence is made: another workstation is told so.
    auto other = Invoice();
    EXPECT_NE(MessageOf([&] { other->FillFromRecurring(11, 1); }), QStringLiteral("<no error>"));
    other.reset();
    ExpectJournalsBalance();
}
