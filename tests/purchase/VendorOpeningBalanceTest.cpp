// Opening-balance invoices of a vendor written by two clerks at once: a bill number the vendor
// already has is refused as a bill number, whichever key the server names first, and never
// taken for a clash of the series' form number.

#include "PurchaseFixture.h"

#include "core/ProjectResourceString.h"
#include "setup/OBInvoiceWriter.h"

using namespace ProjectResourceString;

namespace purchasetest {

namespace {

TOBInvoiceData OpeningBill(const char* number, const char* amount)
{
    TOBInvoiceData d;
    d.InvoiceNo = QString::fromLatin1(number);
    d.InvoiceDate = EncodeDate(2025, 12, 31);
    d.Amount = C(amount);
    d.PersonID = Vendor;
    d.PersonNo = QStringLiteral("V1");
    return d;
}

} // namespace

TEST_F(PurchaseTest, OpeningBalanceBillNumberOfTheVendorIsRefusedAsABillNumberForEitherClerk)
{
    const QString refused = Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {strInvoiceNo.Text()});
    Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGLACCNT) values ('0', "
                        "'Opening balance', 1, '3101')"));
    Commit();
    auto other = testsupport::OpenCompany(Company.Path());
    testsupport::CompanySession one(*Db);
    testsupport::CompanySession two(*other);
    TOBInvoiceWriter first(false, Db.get(), &one.T, Clerk);
    TOBInvoiceWriter second(false, other.get(), &two.T, Clerk);
    first.ConfirmUsedNumber = false;
    second.ConfirmUsedNumber = false;

    // The first clerk's bill is stored and not committed: the second clerk's bill of the same
    // vendor and number is refused for its bill number, with nothing of it stored.
    TOBInvoiceData a = OpeningBill("OB-7", "1000");
    ASSERT_TRUE(first.Save(a));
    TOBInvoiceData b = OpeningBill("OB-7", "2500");
    EXPECT_EQ(MessageOf([&] { second.Save(b); }), refused);
    EXPECT_EQ(b.InvoiceID, -1);
    two.T.Rollback();
    one.T.Commit();

    // Committed: refused the same way.
    two.T.StartTransaction();
    TOBInvoiceData c = OpeningBill("OB-7", "2500");
    EXPECT_EQ(MessageOf([&] { second.Save(c); }), refused);
    two.T.Rollback();

    // A stored opening bill renamed to the vendor's other bill number is refused too.
    two.T.StartTransaction();
    TOBInvoiceData d = OpeningBill("OB-8", "300");
    ASSERT_TRUE(second.Save(d));
    two.T.Commit();
    two.T.StartTransaction();
    d.InvoiceNo = QStringLiteral("OB-7");
    EXPECT_EQ(MessageOf([&] { second.Save(d); }), refused);
    two.T.Rollback();

    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv where VendorID = 20 and InvoiceNo = 'OB-7'")), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv where VendorID = 20 and InvoiceNo = 'OB-8'")), 1);
    EXPECT_EQ(Read(QStringLiteral("select InvoiceAmount from APInv where InvoiceNo = 'OB-7'")), C("1000"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

} // namespace purchasetest
