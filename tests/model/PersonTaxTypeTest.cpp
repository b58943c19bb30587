// The tax type of a customer or vendor as report filters offer it: the company's output tax
// types for customers, its input tax types for vendors, read when the object is made.

#include "core/DatabaseDM.h"
#include "model/objects/NvObjPersonData.h"
#include "model/objects/NvObjSalesman.h"
#include "support/CompanyFixture.h"
#include "support/IndonesianMessages.h"
#include <gtest/gtest.h>

namespace persontaxtype {

class PersonTaxTypeTest : public ProgramCompanyTest {};

TEST_F(PersonTaxTypeTest, CustomersOfferOutputTypesAndVendorsInputTypes)
{
    ExecCommit(QStringLiteral("insert into TAXTYPE_OUT (ID, TAXCODE, TAXNAME) values (5, '2', 'B')"));
    ExecCommit(QStringLiteral("insert into TAXTYPE_OUT (ID, TAXCODE, TAXNAME) values (7, '1', 'Penyerahan')"));
    ExecCommit(QStringLiteral("insert into TAXTYPE_IN (ID, TAXCODE, TAXNAME) values (5, '2', 'B')"));

    auto customer = NvNew<TNvObjCustomer>();
    EXPECT_TRUE(customer->TaxType.HasValueList());
    // Ordered by code; the code follows a 0 and three blanks separate it from the name.
    EXPECT_EQ(customer->TaxType.ListValues(), (QStringList{"7", "5", "0"}));
    EXPECT_EQ(customer->TaxType.ListCaptions(), (QStringList{"01   Penyerahan", "02   B", "Unclassified"}));

    auto vendor = NvNew<TNvObjVendor>();
    EXPECT_TRUE(vendor->TaxType.HasValueList());
    EXPECT_EQ(vendor->TaxType.ListValues(), (QStringList{"5", "0"}));
    EXPECT_EQ(vendor->TaxType.ListCaptions(), (QStringList{"B", "Unclassified"}));

    // In Indonesian the closing entry is the Indonesian word; the company's own names stay.
    testsupport::ScopedIndonesianMessages ina;
    auto customerIna = NvNew<TNvObjCustomer>();
    EXPECT_EQ(customerIna->TaxType.ListCaptions(), (QStringList{"01   Penyerahan", "02   B", "Tidak Terklasifikasi"}));
    auto vendorIna = NvNew<TNvObjVendor>();
    EXPECT_EQ(vendorIna->TaxType.ListCaptions(), (QStringList{"B", "Tidak Terklasifikasi"}));
}

// A salesman's commission line prints an empty base as the first choice, in the program's language.
TEST_F(PersonTaxTypeTest, AnEmptyCommissionBasePrintsTheFirstChoiceInTheProgramsLanguage)
{
    auto english = NvNew<TNvObjSalesmanComission>();
    EXPECT_EQ(english->PercentageFrom.ListCaptions(), (QStringList{"Sales Amount", "Gross Profit"}));
    EXPECT_EQ(english->PercentageFrom.DisplayScript().value(1), QStringLiteral("  TfrxMemoView(Sender).memo.text := 'Sales Amount';"));
    testsupport::ScopedIndonesianMessages ina;
    auto indonesian = NvNew<TNvObjSalesmanComission>();
    EXPECT_EQ(indonesian->PercentageFrom.ListCaptions(), (QStringList{"Nilai Penjualan", "Laba Kotor"}));
    EXPECT_EQ(indonesian->PercentageFrom.DisplayScript().value(0),
              QStringLiteral("if (SALESMANCOMISSION.PERCENTAGEFROM=null) then"));
    EXPECT_EQ(indonesian->PercentageFrom.DisplayScript().value(1),
              QStringLiteral("  TfrxMemoView(Sender).memo.text := 'Nilai Penjualan';"));
}

TEST_F(PersonTaxTypeTest, WithoutTaxTypesOrWithoutACompanyNothingIsOffered)
{
    // No rows: no "Unclassified" either.
    auto customer = NvNew<TNvObjCustomer>();
    EXPECT_TRUE(customer->TaxType.HasValueList());
    EXPECT_TRUE(customer->TaxType.ListValues().isEmpty());
    EXPECT_TRUE(customer->TaxType.ListCaptions().isEmpty());

    // Objects can still be made while no company is open.
    SetDatabaseDM(nullptr);
    auto vendor = NvNew<TNvObjVendor>();
    EXPECT_TRUE(vendor->TaxType.ListValues().isEmpty());
    SetDatabaseDM(Dm.get());
}

} // namespace persontaxtype
