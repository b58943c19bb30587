// Two clerks receiving new serial numbers of one item at the same moment, on two connections:
// while the first clerk's bill is posted and not committed, the second saves a bill of another
// new number of the item, and is refused a bill of the first clerk's number, with nothing of that
// bill stored (not even the other new number it carried). Each number is on file once.

#include "PurchaseFixture.h"

#include "core/LockConflictUnit.h"
#include "core/ProjectResourceString.h"
#include "support/CompanyFixture.h"

using namespace ProjectResourceString;

namespace purchasetest {

TEST_F(PurchaseTest, NewSerialNumbersOfOneItemAreHeldEachOnItsOwn)
{
    auto other = testsupport::OpenCompany(Company.Path());
    const auto numberRows = [&](const char* number) {
        return Rows(QStringLiteral("select count(*) from SERIALNUMBERS where ITEMNO = 'N' and SERIALNUMBER = '%1'")
                        .arg(QLatin1String(number)));
    };
    const auto stock = [&](const char* number) {
        return Read(QStringLiteral("select coalesce(sum(h.QUANTITY * h.SNSIGN), 0) from SNHISTORY h join SERIALNUMBERS s "
                                   "on s.SNID = h.SNID where s.ITEMNO = 'N' and s.SERIALNUMBER = '%1'")
                        .arg(QLatin1String(number)));
    };

    auto first = Invoice({{"N", "1", "3000"}});
    first->SetLineSerialNumbers(0, {QStringLiteral("SN-A")});
    ASSERT_TRUE(first->SaveInvoice()); // posted, not committed

    // Another new number of the same item: saved meanwhile.
    auto second = Invoice({{"N", "1", "3000"}}, Vendor, false, other.get());
    second->SetLineSerialNumbers(0, {QStringLiteral("SN-B")});
    EXPECT_EQ(MessageOf([&] { second->SaveAndCommit(); }), QStringLiteral("<no error>"));
    const int secondID = second->Header().APInvoiceID;
    second.reset();

    // The first clerk's number, with a new one beside it: refused, and nothing of it stays.
    const int bills = Rows(QStringLiteral("select count(*) from APINV"));
    const int history = Rows(QStringLiteral("select count(*) from ITEMHIST"));
    auto third = Invoice({{"N", "2", "3000"}}, Vendor, false, other.get());
    third->SetLineSerialNumbers(0, {QStringLiteral("SN-C"), QStringLiteral("SN-A")});
    bool stored = false;
    EXPECT_EQ(MessageOf([&] {
                  third->SaveAndCommit();
                  stored = true;
              }),
              FormatEditedByOtherMsg(STR_SERIALNUMBER.Text(), QStringLiteral("SN-A")));
    EXPECT_FALSE(stored);
    third.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV")), bills);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ITEMHIST")), history);
    EXPECT_EQ(numberRows("SN-C"), 0);

    first->SaveAndCommit();
    first.reset();
    for (const char* number : {"SN-A", "SN-B"}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(numberRows(number), 1);
        EXPECT_EQ(stock(number), C("1"));
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1").arg(secondID)), 1);
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'N'")), C("2"));
    other.reset();
    ExpectBooksBalance();
}

} // namespace purchasetest
