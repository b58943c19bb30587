// The opening-balance invoice list of a person: numbers of new rows, live rows and rows of
// stored invoices marked for removal, the number checks of the invoice window and the amount
// limit at the person's rate.

#include "support/CompanyFixture.h"

#include "setup/VendorOB.h"

using namespace testsupport;

namespace {

class PersonOBListTest : public CompanyTest {
protected:
    template <class TList>
    std::unique_ptr<TList> List(int personID)
    {
        auto list = std::make_unique<TList>();
        list->Database = Db.get();
        list->Transaction = Tr.get();
        list->UserID = 1;
        list->PersonID = personID;
        return list;
    }
};

TEST_F(PersonOBListTest, NewRowsAreNumberedLiveRowsCountedAndStoredOnesMarked)
{
    auto list = List<TCustomerOB>(5);
    const TDateTime date = EncodeDate(2026, 1, 1);
    // Rows typed in the window: each used number moves the series on; an unused one is offered again.
    TOBDetail* first = list->AddInvoice(QString(), Variant(), -1, Currency(100), date);
    EXPECT_EQ(first->InvoiceNo, QStringLiteral("1000"));
    list->ConfirmLastAdded();
    TOBDetail* empty = list->AddInvoice(QString(), Variant(), -1, Currency(), date);
    EXPECT_EQ(empty->InvoiceNo, QStringLiteral("1001"));
    list->ConfirmLastAdded();
    list->RemoveLive(1);
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(list->AddInvoice(QString(), Variant(), -1, Currency(50), date)->InvoiceNo, QStringLiteral("1001"));
    list->ConfirmLastAdded();

    // A stored invoice removed stays, marked, and no longer counts.
    list->AddInvoice(QStringLiteral("OLD-1"), Variant(3), 77, Currency(900), date);
    ASSERT_EQ(list->LiveCount(), 3);
    list->RemoveLive(2);
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->LiveCount(), 2);
    EXPECT_EQ(list->Items(2)->InvoiceID, 77);
    EXPECT_EQ(list->Items(2)->Amount, Currency());
    EXPECT_EQ(list->LiveItem(2), nullptr);

    // A copy for the window carries items and numbering.
    TCustomerOB copy;
    copy.Assign(*list);
    EXPECT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.Items(1)->InvoiceNo, QStringLiteral("1001"));
    EXPECT_EQ(copy.Numbering().GetBaseNumber(), QStringLiteral("1001"));
}

TEST_F(PersonOBListTest, DuplicateAndUsedNumbersAreFoundAndTheAmountLimitHolds)
{
    ExecCommit(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, CUSTOMERID) values (1, "
                              "'SI-9', 0, 99)"));
    ExecCommit(QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, VENDORID, POSTED) values (1, "
                              "'P1', 'PI-9', 99, 1)"));
    ExecCommit(QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, VENDORID, POSTED) values (2, "
                              "'P2', 'PI-8', 6, 1)"));
    const TDateTime date = EncodeDate(2026, 1, 1);

    auto customer = List<TCustomerOB>(5);
    // A sales invoice of any customer counts.
    EXPECT_TRUE(customer->InvoiceNoExists(QStringLiteral("SI-9")));
    EXPECT_FALSE(customer->InvoiceNoExists(QStringLiteral("SI-1")));
    customer->AddInvoice(QStringLiteral("A"), Variant(), -1, Currency(1), date);
    customer->AddInvoice(QStringLiteral("SI-9"), Variant(), -1, Currency(1), date);
    customer->AddInvoice(QStringLiteral("A"), Variant(), -1, Currency(1), date);
    EXPECT_EQ(customer->FindBadInvoiceNo(), 2);
    // A marked invoice with the same number takes no part.
    customer->Items(2)->InitialAmount = Currency(1);
    customer->RemoveLive(2);
    EXPECT_EQ(customer->FindBadInvoiceNo(), 1);

    auto vendor = List<TVendorOB>(6);
    // Only this vendor's posted invoices count.
    EXPECT_FALSE(vendor->InvoiceNoExists(QStringLiteral("PI-9")));
    EXPECT_TRUE(vendor->InvoiceNoExists(QStringLiteral("PI-8")));
    // A hostile number is data, not statement text.
    EXPECT_FALSE(vendor->InvoiceNoExists(QStringLiteral("x' or 1=1 --")));

    // 500,000,000,000,000 at rate 2 overflows; at rate 1 it is taken.
    TOBDetail* item = vendor->AddInvoice(QStringLiteral("B"), Variant(), -1, Currency(10), date);
    vendor->Rate = Currency(2);
    const Currency huge = Currency::FromString(QStringLiteral("500000000000000"));
    try {
        item->SetAmount(huge);
        ADD_FAILURE() << "overflowing amount taken";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Opening Balance can't be more than 922 trillion!"));
    }
    EXPECT_EQ(item->Amount, Currency(10));
    vendor->Rate = Currency(1);
    item->SetAmount(huge);
    EXPECT_EQ(item->Amount, huge);

    // Numbers: too long refused with the message, blank refused silently.
    EXPECT_THROW(item->SetInvoiceNo(QString(31, QLatin1Char('9'))), Exception);
    EXPECT_THROW(item->SetInvoiceNo(QStringLiteral("   ")), EAbort);
    EXPECT_EQ(item->InvoiceNo, QStringLiteral("B"));
}

} // namespace
