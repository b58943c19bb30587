// The numbers an opening-balance list gives its invoices before it is bound to a company: none
// handed out without a database, and a given number kept to what an invoice number holds.

#include "setup/VendorOB.h"

#include "rtl/DateTime.h"

#include <gtest/gtest.h>

namespace {

TEST(PersonOBNumberTest, AnUnboundListHandsOutNoNumberAndAGivenOneIsCutTo255Characters)
{
    TCustomerOB customers;
    TVendorOB vendors;
    for (TOpeningBalance* list : {static_cast<TOpeningBalance*>(&customers), static_cast<TOpeningBalance*>(&vendors)}) {
        // no database: the new invoice waits for its number
        TOBDetail* blank = list->AddInvoice(QString(), Variant(), -1, Currency(250), EncodeDate(2026, 1, 1));
        ASSERT_NE(blank, nullptr);
        EXPECT_TRUE(blank->InvoiceNo.isEmpty());
        EXPECT_EQ(blank->Amount, Currency(250));
        EXPECT_EQ(blank->InitialAmount, Currency(250));
        const QString longNumber(300, QLatin1Char('7'));
        TOBDetail* cut = list->AddInvoice(longNumber, Variant(3), -1, Currency(10), EncodeDate(2026, 1, 2));
        EXPECT_EQ(cut->InvoiceNo, longNumber.left(255));
        EXPECT_EQ(cut->TermsID.toInt(), 3);
        EXPECT_EQ(list->LiveCount(), 2);
    }
}

} // namespace
