/*
 * Builds the seeded company that the purchase tests run on, opens purchase documents in it and
 * reads the resulting books back. Module and Payment hand over an open, unsaved document, and
 * Invoice adds item lines to one from Module. The Saved helpers go on to commit and return only
 * the ID, so a test reopens the document by that ID. The checks read through the fixture's own
 * connection, while RunOverlappingRounds interleaves work on two connections given by the caller.
 */
#include "PurchaseFixture.h"

#include "core/ProjectResourceString.h"

namespace purchasetest {

namespace {

// Order matters: the tax rows come before the PERSONDATA and ITEM rows that refer to them. The
// updates rely on rows made by LedgerTest::SetUp; an SQL update that matches no row raises no
// error.
const char* const PurchaseSeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', '1601', 'PPN')",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (2, 'L', 20, '2201', '1601', 'PPnBM')",
    "update PERSONDATA set TAX1ID = 1 where ID = 20",
    "update ITEM set UNIT1 = 'PCS', UNIT2 = 'BOX', RATIO2 = 10, UNITPRICE = 5000, TAXCODES = 'P' where ITEMNO = 'A'",
    "update ITEM set UNIT1 = 'M3', UNITPRICE = 2000, TAXCODES = 'P' where ITEMNO = 'B'",
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, MANAGESN, FORCESN) values ('N', 'Genset', 0, 'UNT', 1, 1)",
};

} // namespace

void PurchaseTest::SetUp()
{
    LedgerTest::SetUp();
    for (const char* s : PurchaseSeed)
        Exec(QString::fromLatin1(s));
    Commit();
    AddUser(Clerk, QStringLiteral("CLERK"), 2);
    // USERID 1 is the value of Clerk, written out here, so the two must change together. The row
    // has to exist first, hence AddUser before it.
    Exec(QStringLiteral("update USERS set PURCHASEC = 1, PURCHASEE = 1, PURCHASED = 1, RECEIVEITEMC = 1, RECEIVEITEME = 1, "
                        "RECEIVEITEMD = 1, MAKEPAYMENTC = 1, MAKEPAYMENTE = 1, MAKEPAYMENTD = 1 where USERID = 1"));
    Commit();
}

std::unique_ptr<TdmAPInvoice> PurchaseTest::Module(int id, bool receiveItem, int vendor, TIBDatabase* db)
{
    auto dm = std::make_unique<TdmAPInvoice>(nullptr, receiveItem, Clerk, nullptr, db ? db : Db.get());
    dm->ConnectDatabase();
    dm->OpenInvoice(id);
    // A negative id means a new document. A reopened one keeps its stored vendor, date and number,
    // and the vendor argument is ignored.
    if (id < 0) {
        dm->SetVendorID(vendor);
        dm->SetInvoiceDate(March5);
        // Every document carries its own bill number; tests of the number set their own.
        dm->SetInvoiceNo(QStringLiteral("BILL-%1").arg(dm->Header().APInvoiceID));
    }
    return dm;
}

std::unique_ptr<TdmAPInvoice> PurchaseTest::Invoice(
    std::initializer_list<std::tuple<const char*, const char*, const char*>> lines, int vendor, bool receiveItem,
    TIBDatabase* db)
{
    auto dm = Module(-1, receiveItem, vendor, db);
    for (const auto& [item, qty, price] : lines) {
        const int i = dm->AppendLine(QString::fromLatin1(item));
        dm->SetLineQuantity(i, C(qty));
        dm->SetLinePrice(i, C(price));
    }
    return dm;
}

int PurchaseTest::SavedInvoice(const char* item, const char* qty, const char* price, int vendor)
{
    auto dm = Invoice({{item, qty, price}}, vendor);
    dm->SaveAndCommit();
    return dm->Header().APInvoiceID;
}

int PurchaseTest::SavedDownPayment(const char* amount)
{
    auto dp = Module();
    dp->SetIsDownPayment(true);
    dp->AppendExpense(QString(Accounts::PurchaseAdvance), C(amount));
    dp->SetInvoiceIsTaxable(false);
    dp->SaveAndCommit();
    return dp->Header().APInvoiceID;
}

int PurchaseTest::SavedInvoiceUsing(int downPaymentID, const char* amount)
{
    auto final = Invoice({{"B", "10", "1000"}});
    // Item B carries tax code P at 10 %; untaxed, the invoice stays at 10 x 1,000 = 10,000.
    final->SetInvoiceIsTaxable(false);
    final->SetDownPaymentUse(downPaymentID, C(amount));
    final->SaveAndCommit();
    return final->Header().APInvoiceID;
}

std::unique_ptr<TdmAPCheque> PurchaseTest::Payment(int id, int vendor, TIBDatabase* db)
{
    auto dm = std::make_unique<TdmAPCheque>(nullptr, db ? db : Db.get(), nullptr, id, Clerk);
    dm->ConnectDatabase();
    if (id < 0) {
        dm->SetVendorID(vendor);
        dm->SetChequeDate(March5);
        dm->SetPaymentDate(March5);
    }
    return dm;
}

// Commits first, so the query runs in a new transaction and not in one that may still show an
// older state. Pending changes on the fixture's connection become permanent as well.
Currency PurchaseTest::Read(const QString& sql)
{
    Commit();
    return Amount(sql);
}

void PurchaseTest::ExpectBooksBalance()
{
    Commit();
    EXPECT_TRUE(UnbalancedJournals().empty());
    // Each product is cast to four decimals before summing, and coalesce turns an empty history
    // into 0.
    EXPECT_EQ(Balance(Accounts::Inventory), Read(QStringLiteral("select coalesce(sum(cast(Quantity * Cost as numeric(18, 4))), 0) from "
                                              "ItemHist where TxType = 'P'")));
    // What the rupiah vendor's invoices still owe is what the payable holds, less what the
    // journals of the receipts of goods left on unbilled goods.
    EXPECT_EQ(-Balance(Accounts::Payable), Read(QStringLiteral("select coalesce(sum(OWING), 0) from APInv where VendorID = 20 and "
                                               "Posted = 1")));
}

// Both clerks run on the calling thread; the overlap comes solely from holding back the first
// commit. The second's commit shares an attempt with its work, so an exception in the work skips
// it.
void RunOverlappingRounds(int rounds, TIBDatabase* first, TIBDatabase* second, const ClerkWork& work,
                          const ClerkAttempt& attempt, int& round)
{
    for (round = 0; round < rounds; ++round) {
        // Declared inside the loop so that no commit is carried over from an earlier round.
        std::function<void()> firstCommit, secondCommit;
        attempt([&] { work(first, firstCommit); });
        attempt([&] {
            work(second, secondCommit);
            if (secondCommit)
                secondCommit();
        });
        // Calling an empty std::function would throw, and attempt would meet that as a failure of
        // the step.
        if (firstCommit)
            attempt(firstCommit);
    }
}

} // namespace purchasetest
