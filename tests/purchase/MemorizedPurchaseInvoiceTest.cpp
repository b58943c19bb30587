// Memorized and recurring purchase invoices: a saved bill kept as a memorized transaction fills
// new bills with its header values, goods and expenses; a row of a recurring schedule makes its
// bill with the schedule's vendor, date, description and number, marks the row done and leaves
// the number series alone. What cannot be read leaves the bill as it was.

#include "PurchaseFixture.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "ledger/RecurringDM.h"
#include "model/xml/PurchaseInvoiceSnapshot.h"
#include "rtl/Format.h"

using namespace ProjectResourceString;

namespace purchasetest {

namespace {

class MemorizedPurchaseTest : public PurchaseTest {
protected:
    // A taxed bill of goods and an expense, with a cash discount, kept as "BULANAN".
    int Memorized()
    {
        auto dm = Invoice({{"A", "3", "1000"}, {"B", "2", "2500"}});
        dm->SetInvoiceIsTaxable(true);
        dm->SetLineDiscount(0, QStringLiteral("10"));
        dm->AppendExpense(QString(Accounts::FreightExpense), C("150"));
        dm->SetDescription(QStringLiteral("Sewa gudang"));
        dm->SetCashDiscount(C("100"));
        dm->SaveAndCommit();
        dm->MemorizeInvoice(QStringLiteral("BULANAN"), QStringLiteral("Tagihan bulanan"), false);
        dm->SaveAndCommit();
        return dm->Header().APInvoiceID;
    }

    // Schedule R-5 repeating the memorized bill, its June row (SEQ 2) due and numbered "PI-JUNI".
    void JuneRowOfTheMemorizedBill()
    {
        const int kept = Memorized();
        TIBSQL& q = Q();
        ExecSQLValues(q, QStringLiteral("insert into RECURRING (ID, RECURRINGNO, TRANSTYPE, PERSONID, RECURRINGDATA, "
                                        "STATUS) values (5, 'R-5', 80, 20, ?, 0)"),
                      {TPurchaseInvoiceSnapshot::Write(TPurchaseInvoiceSnapshot::Read(q, kept))});
        ExecSQLValues(q, QStringLiteral("insert into RECURRINGDETAIL (ID, SEQ, ESTIMATEDDATE, STATUS, ESTDESCRIPTION, "
                                        "ESTINVOICENO) values (5, 2, '2026-06-04', 0, 'Sewa Juni', 'PI-JUNI')"));
        q.Close();
        Commit();
    }
};

} // namespace

TEST_F(MemorizedPurchaseTest, AMemorizedBillFillsANewBill)
{
    const int kept = Memorized();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MemorizeDetail where MemorizeNo = 'BULANAN' and TransType = 80")), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Users_MemTrans where UserID = %1").arg(Clerk)), 1);
    auto original = Module(kept);
    const Currency amount = original->Header().InvoiceAmount;
    original->Cancel();

    auto dm = Module();
    dm->LoadMemorized({QStringLiteral("BULANAN")});
    EXPECT_EQ(dm->Header().VendorID, Vendor);
    EXPECT_TRUE(dm->Header().InvoiceIsTaxable);
    EXPECT_EQ(dm->Header().Description, QStringLiteral("Sewa gudang"));
    ASSERT_EQ(dm->LineCount(), 2);
    EXPECT_EQ(dm->Line(0).ItemNo, QStringLiteral("A"));
    EXPECT_EQ(dm->Line(0).Quantity, C("3"));
    EXPECT_EQ(dm->Line(0).ItemDiscPC, QStringLiteral("10"));
    EXPECT_EQ(dm->Line(1).BrutoUnitPrice, C("2500"));
    ASSERT_EQ(dm->ExpenseCount(), 1);
    EXPECT_EQ(dm->Expense(0).Amount, C("150"));
    EXPECT_EQ(dm->Header().CashDiscount, C("100"));
    EXPECT_EQ(dm->Header().InvoiceAmount, amount);
    dm->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from APInv where APInvoiceID = %1").arg(dm->Header().APInvoiceID)),
              amount);
    // Twice: the lines of both are added.
    auto twice = Module();
    twice->LoadMemorized({QStringLiteral("BULANAN"), QStringLiteral("BULANAN")});
    EXPECT_EQ(twice->LineCount(), 4);
    EXPECT_EQ(twice->ExpenseCount(), 2);
    twice->Cancel();
    ExpectBooksBalance();
}

// A memorized document of another kind, or one that cannot be read, takes nothing; a number
// already used or empty is refused.
TEST_F(MemorizedPurchaseTest, WhatIsNoMemorizedPurchaseInvoiceTakesNothing)
{
    Memorized();
    TIBSQL& q = Q();
    ExecSQLValues(q, QStringLiteral("insert into MemorizeDetail (ID, MemorizeNo, MemorizeData, TransType) values (901, "
                                    "'RUSAK', ?, 80)"),
                  {QByteArray("<KESTROVA><TRANSACTIONS><PURCHASEINVOICE><ITEMLINE><ITEMNO>A</ITEMNO><QUANTITY>x</QUANTITY>"
                              "</ITEMLINE></PURCHASEINVOICE></TRANSACTIONS></KESTROVA>")});
    ExecSQLValues(q, QStringLiteral("insert into MemorizeDetail (ID, MemorizeNo, MemorizeData, TransType) values (902, "
                                    "'LAIN', ?, 65)"),
                  {QByteArray("<KESTROVA><TRANSACTIONS><SALESINVOICE><ITEMLINE><ITEMNO>A</ITEMNO></ITEMLINE>"
                              "</SALESINVOICE></TRANSACTIONS></KESTROVA>")});
    q.Close();
    Commit();
    for (const char* number : {"RUSAK", "LAIN"}) {
        SCOPED_TRACE(number);
        auto dm = Invoice({{"B", "1", "700"}});
        dm->SetDescription(QStringLiteral("sendiri"));
        EXPECT_FALSE(MessageOf([&] { dm->LoadMemorized({QStringLiteral("BULANAN"), QString::fromLatin1(number)}); }).isEmpty());
        ASSERT_EQ(dm->LineCount(), 1);
        EXPECT_EQ(dm->ExpenseCount(), 0);
        EXPECT_EQ(dm->Header().Description, QStringLiteral("sendiri"));
        EXPECT_EQ(dm->Header().InvoiceAmount, dm->Line(0).ExtAmount + dm->Header().Tax1Amount);
        dm->Cancel();
    }
    auto again = Module(Rows(QStringLiteral("select max(APInvoiceID) from APInv")));
    EXPECT_EQ(MessageOf([&] { again->MemorizeInvoice(QStringLiteral("BULANAN"), QString(), true); }),
              Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {Str_Number.Text() + QStringLiteral(" 'BULANAN'")}));
    EXPECT_EQ(MessageOf([&] { again->MemorizeInvoice(QStringLiteral("  "), QString(), true); }),
              Format(MSG_ERROR_UPDATEDATA_1.Text(), {Str_Number.Text()}));
    again->Cancel();
    // A bill not saved yet is not there to be kept.
    auto fresh = Invoice({{"B", "1", "700"}});
    EXPECT_EQ(MessageOf([&] { fresh->MemorizeInvoice(QStringLiteral("BARU"), QString(), true); }), MSG_DATAHASDELETE.Text());
    fresh->Cancel();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MemorizeDetail")), 3);
}

// A receipt of goods is kept under its own code (135), read as the bill it is like; a new
// receipt takes its vendor and goods.
TEST_F(MemorizedPurchaseTest, AReceiptOfGoodsIsKeptUnderItsOwnCode)
{
    auto receipt = Invoice({{"A", "4", "1000"}}, Vendor, true);
    receipt->SaveAndCommit();
    receipt->MemorizeInvoice(QStringLiteral("TERIMA"), QStringLiteral("Terima bulanan"), true);
    receipt->SaveAndCommit();
    receipt.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MemorizeDetail where MemorizeNo = 'TERIMA' and TransType = 135")), 1);
    auto next = Module(-1, true);
    next->LoadMemorized({QStringLiteral("TERIMA")});
    EXPECT_EQ(next->Header().VendorID, Vendor);
    ASSERT_EQ(next->LineCount(), 1);
    EXPECT_EQ(next->Line(0).Quantity, C("4"));
    next->Cancel();
}

// A schedule made from a saved bill: the bill is its first, executed row and points to it; the
// next row is pending a month later with the bill's amount.
TEST_F(MemorizedPurchaseTest, AScheduleIsMadeFromASavedBill)
{
    const int kept = Memorized();
    const int transactionID = Rows(QStringLiteral("select TRANSACTIONID from APINV where APINVOICEID = %1").arg(kept));
    const Currency amount = Read(QStringLiteral("select INVOICEAMOUNT from APINV where APINVOICEID = %1").arg(kept));
    TdmRecurring schedule(80, transactionID, Db.get(), -1);
    ASSERT_EQ(schedule.RowCount(), 2);
    EXPECT_EQ(schedule.DocumentAmount(), amount);
    schedule.Save(true);
    const int id = schedule.Header().Id;
    EXPECT_EQ(Rows(QStringLiteral("select RECURRINGID from APINV where APINVOICEID = %1").arg(kept)), id);
    EXPECT_EQ(Rows(QStringLiteral("select INVOICEID from RECURRINGDETAIL where ID = %1 and SEQ = 1 and STATUS = 1").arg(id)), kept);
    EXPECT_EQ(Rows(QStringLiteral("select PERSONID from RECURRING where ID = %1").arg(id)), Vendor);
    EXPECT_EQ(Read(QStringLiteral("select ESTIMATEDAMOUNT from RECURRINGDETAIL where ID = %1 and SEQ = 2 and STATUS = 0").arg(id)),
              amount);
    // A stored schedule reads its amount back from the kept bill.
    TdmRecurring again(0, 0, Db.get(), id);
    EXPECT_EQ(again.DocumentAmount(), amount);
    // The same bill cannot be repeated twice.
    EXPECT_THROW(TdmRecurring(80, transactionID, Db.get(), -1), Exception);
}

TEST_F(MemorizedPurchaseTest, ARecurringRowMakesItsBill)
{
    JuneRowOfTheMemorizedBill();
    auto numbering = Module();
    const QString proposed = numbering->EnteredSequenceNo;
    numbering->Cancel();

    auto dm = Module();
    dm->SetDescription(QStringLiteral("x"));
    dm->LoadRecurring(5, 2);
    EXPECT_EQ(dm->Header().VendorID, Vendor);
    EXPECT_EQ(dm->Header().InvoiceDate, EncodeDate(2026, 6, 4));
    EXPECT_EQ(dm->Header().Description, QStringLiteral("Sewa Juni"));
    EXPECT_EQ(dm->EnteredSequenceNo, QStringLiteral("PI-JUNI"));
    EXPECT_TRUE(dm->NumberFromRecurring);
    EXPECT_EQ(dm->Header().RecurringID, 5);
    ASSERT_EQ(dm->LineCount(), 2);
    EXPECT_EQ(dm->ExpenseCount(), 1);

    // A second clerk making the same schedule's bill meanwhile is told it is held.
    auto other = Module();
    EXPECT_EQ(MessageOf([&] { other->LoadRecurring(5, 2); }), MSG_CANNOT_LOCKED.Text());
    EXPECT_EQ(other->LineCount(), 0);
    EXPECT_EQ(other->Header().RecurringID, 0);
    other->Cancel();

    dm->SaveAndCommit();
    const int id = dm->Header().APInvoiceID;
    dm.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv where APInvoiceID = %1 and SequenceNo = 'PI-JUNI' and "
                                  "RecurringID = 5")
                       .arg(id)),
              1);
    EXPECT_EQ(Read(QStringLiteral("select INVOICEID from RECURRINGDETAIL where ID = 5 and SEQ = 2")), Currency(id));
    EXPECT_EQ(Read(QStringLiteral("select STATUS from RECURRINGDETAIL where ID = 5 and SEQ = 2")), C("1"));
    // The series still proposes what it proposed before.
    auto next = Module();
    EXPECT_EQ(next->EnteredSequenceNo, proposed);
    next->Cancel();
    ExpectBooksBalance();
}

// The server refuses the commit of a schedule's bill: the row's mark went with it, so the bill
// saved again marks its row made once, keeps the schedule's number and leaves the series' own.
TEST_F(MemorizedPurchaseTest, ARecurringBillWhoseCommitIsRefusedMarksItsRowWhenSavedAgain)
{
    JuneRowOfTheMemorizedBill();
    testsupport::CreateCommitRefusal(*Db);
    const QString proposed = Module()->EnteredSequenceNo;
    const int bills = Rows(QStringLiteral("select count(*) from APInv"));

    auto dm = Module();
    dm->LoadRecurring(5, 2);
    testsupport::MarkCommitRefused(*Db, *dm->WorkTransaction(), true);
    EXPECT_NE(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), bills);
    EXPECT_EQ(Read(QStringLiteral("select STATUS from RECURRINGDETAIL where ID = 5 and SEQ = 2")), Currency());
    EXPECT_TRUE(dm->IsNewDocument());
    EXPECT_TRUE(dm->NumberFromRecurring);
    EXPECT_EQ(dm->EnteredSequenceNo, QStringLiteral("PI-JUNI"));
    dm->SaveAndCommit();
    const int id = dm->Header().APInvoiceID;
    dm.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), bills + 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv where APInvoiceID = %1 and SequenceNo = 'PI-JUNI' and "
                                  "RecurringID = 5")
                       .arg(id)),
              1);
    EXPECT_EQ(Read(QStringLiteral("select INVOICEID from RECURRINGDETAIL where ID = 5 and SEQ = 2")), Currency(id));
    EXPECT_EQ(Read(QStringLiteral("select STATUS from RECURRINGDETAIL where ID = 5 and SEQ = 2")), C("1"));
    EXPECT_EQ(Module()->EnteredSequenceNo, proposed);
    ExpectBooksBalance();
}

// A schedule row that cannot be read leaves no schedule on the bill and the bill as it was.
TEST_F(MemorizedPurchaseTest, ARecurringRowThatCannotBeReadLeavesTheBill)
{
    TIBSQL& q = Q();
    ExecSQLValues(q, QStringLiteral("insert into RECURRING (ID, RECURRINGNO, TRANSTYPE, PERSONID, RECURRINGDATA, STATUS) "
                                    "values (6, 'R-6', 80, 20, ?, 0)"),
                  {QByteArray("<KESTROVA><TRANSACTIONS><PURCHASEINVOICE><RATE>abc</RATE></PURCHASEINVOICE>"
                              "</TRANSACTIONS></KESTROVA>")});
    ExecSQLValues(q, QStringLiteral("insert into RECURRINGDETAIL (ID, SEQ, ESTIMATEDDATE, STATUS) values (6, 1, "
                                    "'2026-06-04', 0)"));
    q.Close();
    Commit();
    auto dm = Module();
    const int i = dm->AppendLine(QStringLiteral("A"));
    dm->SetLineQuantity(i, C("1"));
    EXPECT_FALSE(MessageOf([&] { dm->LoadRecurring(6, 1); }).isEmpty());
    EXPECT_EQ(dm->Header().RecurringID, 0);
    EXPECT_FALSE(dm->NumberFromRecurring);
    EXPECT_EQ(dm->LineCount(), 1);
    dm->Cancel();
    EXPECT_EQ(Read(QStringLiteral("select STATUS from RECURRINGDETAIL where ID = 6 and SEQ = 1")), Currency());
}

// A bill filled from one schedule row and then from another is made from the second alone: the
// first row stays open for a bill of its own.
TEST_F(MemorizedPurchaseTest, ASecondRecurringRowLeavesTheFirstOpen)
{
    const int kept = Memorized();
    TIBSQL& q = Q();
    ExecSQLValues(q, QStringLiteral("insert into RECURRING (ID, RECURRINGNO, TRANSTYPE, PERSONID, RECURRINGDATA, STATUS) "
                                    "values (7, 'R-7', 80, 20, ?, 0)"),
                  {TPurchaseInvoiceSnapshot::Write(TPurchaseInvoiceSnapshot::Read(q, kept))});
    ExecSQLValues(q, QStringLiteral("insert into RECURRINGDETAIL (ID, SEQ, ESTIMATEDDATE, STATUS) values (7, 1, "
                                    "'2026-06-04', 0)"));
    ExecSQLValues(q, QStringLiteral("insert into RECURRINGDETAIL (ID, SEQ, ESTIMATEDDATE, STATUS) values (7, 2, "
                                    "'2026-07-04', 0)"));
    q.Close();
    Commit();
    auto dm = Module();
    dm->LoadRecurring(7, 1);
    dm->LoadRecurring(7, 2);
    EXPECT_EQ(dm->Header().InvoiceDate, EncodeDate(2026, 7, 4));
    dm->SaveAndCommit();
    const int id = dm->Header().APInvoiceID;
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select STATUS from RECURRINGDETAIL where ID = 7 and SEQ = 2")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select INVOICEID from RECURRINGDETAIL where ID = 7 and SEQ = 2")), Currency(id));
    EXPECT_EQ(Read(QStringLiteral("select coalesce(STATUS, 0) from RECURRINGDETAIL where ID = 7 and SEQ = 1")), Currency());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from RECURRINGDETAIL where ID = 7 and SEQ = 1 and INVOICEID is null")), 1);
}

// Two workstations open when a schedule's bill falls due make it once: the second is told the
// schedule is held while the first has the bill open, and after the first saved, that it was made.
TEST_F(MemorizedPurchaseTest, TwoWorkstationsMakeADueBillOnce)
{
    const int kept = Memorized();
    const int transactionID = Rows(QStringLiteral("select TRANSACTIONID from APINV where APINVOICEID = %1").arg(kept));
    TdmRecurring schedule(80, transactionID, Db.get(), -1);
    schedule.Save(true);
    const int id = schedule.Header().Id;
    Commit();
    Exec(QStringLiteral("update RECURRINGDETAIL set ESTIMATEDDATE = current_date where ID = %1 and SEQ = 2").arg(id));
    Commit();
    const QString number = SelectText(Q(), QStringLiteral("select RECURRINGNO from RECURRING where ID = %1").arg(id));
    Commit();

    std::unique_ptr<TIBDatabase> db2 = testsupport::OpenCompany(Company.Path());
    auto first = Module();
    auto second = Module(-1, false, Vendor, db2.get());
    first->LoadRecurring(id, 2);
    EXPECT_EQ(MessageOf([&] { second->LoadRecurring(id, 2); }), MSG_CANNOT_LOCKED.Text());
    EXPECT_EQ(second->LineCount(), 0);
    EXPECT_EQ(second->Header().RecurringID, 0);
    first->SaveAndCommit();
    const int made = first->Header().APInvoiceID;
    first.reset();
    const QString refused = QStringLiteral("The recurring transaction of %1 has already been created").arg(number);
    EXPECT_EQ(MessageOf([&] { second->LoadRecurring(id, 2); }), refused);
    EXPECT_EQ(second->LineCount(), 0);
    second->Cancel();
    second.reset();
    auto late = Module(-1, false, Vendor, db2.get());
    EXPECT_EQ(MessageOf([&] { late->LoadRecurring(id, 2); }), refused);
    late->Cancel();
    late.reset();
    db2.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where RECURRINGID = %1 and APINVOICEID <> %2").arg(id).arg(kept)), 1);
    EXPECT_EQ(Rows(QStringLiteral("select INVOICEID from RECURRINGDETAIL where ID = %1 and SEQ = 2 and STATUS = 1").arg(id)), made);
    ExpectBooksBalance();
}

// A schedule's bill whose commit is refused leaves its row open again; another workstation makes
// the row's bill meanwhile. The first bill saved again is refused, not made a second time from the
// row, and the row points at the other workstation's bill.
TEST_F(MemorizedPurchaseTest, ARowMadeElsewhereAfterARefusedCommitIsNotMadeTwice)
{
    JuneRowOfTheMemorizedBill();
    testsupport::CreateCommitRefusal(*Db);
    const int bills = Rows(QStringLiteral("select count(*) from APInv"));
    auto dm = Module();
    dm->LoadRecurring(5, 2);
    testsupport::MarkCommitRefused(*Db, *dm->WorkTransaction(), true);
    EXPECT_NE(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    auto otherDb = testsupport::OpenCompany(Company.Path());
    int otherID = 0;
    {
        auto other = Module(-1, false, Vendor, otherDb.get());
        other->LoadRecurring(5, 2);
        other->SaveAndCommit();
        otherID = other->Header().APInvoiceID;
    }
    const QString outcome = MessageOf([&] { dm->SaveAndCommit(); });
    EXPECT_NE(outcome, QStringLiteral("<no error>"));
    dm.reset();
    otherDb.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), bills + 1);
    EXPECT_EQ(Read(QStringLiteral("select INVOICEID from RECURRINGDETAIL where ID = 5 and SEQ = 2")), Currency(otherID));
    ExpectBooksBalance();
}

} // namespace purchasetest
