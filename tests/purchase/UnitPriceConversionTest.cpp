// A price carried from one unit of an item into another on the purchase invoice and the purchase
// return, the way every document converts it: times the base units of the new unit over those of
// the old one, rounded once with halves to even; unit names match exactly as the item spells
// them, and a unit the item does not have leaves the price as it is.

#include "ReturnFixture.h"

using namespace purchasetest;

TEST_F(ReturnTest, APriceTakenInAnotherUnitOfTheItemIsCarriedIntoTheLinesUnit)
{
    // Item A: PCS, and BOX of ten.
    const struct {
        const char* from;
        const char* to;
        const char* price;
        const char* expected;
    } cases[] = {
        {"BOX", "PCS", "1000.0005", "100.0000"}, // 100.00005: the half goes to the even digit
        {"BOX", "PCS", "1000.0015", "100.0002"}, // 100.00015
        {"PCS", "BOX", "5000.1234", "50001.2340"},
        {"box", "PCS", "1000", "1000"},          // not the item's BOX
        {"DUS", "PCS", "1000", "1000"},          // no unit of the item
        {"PCS", "", "1000", "1000"},
    };
    auto invoice = Invoice({{"A", "1", "5000"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to + " " + c.price);
        EXPECT_EQ(invoice->ConvertUnitPrice(0, QLatin1String(c.from), QLatin1String(c.to), C(c.price)), C(c.expected));
    }
    invoice.reset();

    // The return's line is in PCS: a price of the vendor's history in another unit comes into it.
    const int bill = SavedInvoice("A", "5", "5000");
    auto ret = Return();
    ret->SetInvoiceID(bill);
    const int i = ret->AddSourceLine(1);
    ASSERT_EQ(ret->Line(i).ItemUnit, QStringLiteral("PCS"));
    for (const auto& c : cases) {
        if (QLatin1String(c.to) != QLatin1String("PCS"))
            continue;
        SCOPED_TRACE(std::string(c.from) + " " + c.price);
        EXPECT_EQ(ret->ConvertUnitPrice(i, QLatin1String(c.from), C(c.price)), C(c.expected));
    }
}
