// The figures of assets bought in the middle of a month and sold in the same year: an intangible
// licence, whose depreciation is credited to its asset account, of which one unit of four is
// sold, and a vehicle sold whole. The disposal's debit of the licence's asset account takes the
// sold share of the depreciation off, its credit the sold cost; cost, accumulated depreciation,
// book value, the year's depreciation and the gain or loss are worked by hand.
#include "OtherReportsFixture.h"

#include "support/QStringPrint.h"

#include <gtest/gtest.h>

using namespace otherreporttest;

class FixedAssetSaleFiguresTest : public AssetCompanyTest {
protected:
    void SetUp() override
    {
        AssetCompanyTest::SetUp();
        DepreciateFrom(2024, 2);
        FLicence = NewAsset("LIS-02", "Lisensi basis data", 4, D(2024, 2, 17), 11, 24, "48000000", "4", true, true, "1805");
        FVehicle = NewAsset("KND-02", "Mobil box", 1, D(2024, 2, 17), 11, 24, "48000000", "4", false, true, "1801");
        DepreciateThrough(2024, 6);
        Sell(FLicence, D(2024, 7, 15), "1", "4", "5000000");
        Sell(FVehicle, D(2024, 7, 15), "4", "4", "30000000");
        DepreciateThrough(2024, 12);
    }
    int FLicence = 0, FVehicle = 0;
};

TEST_F(FixedAssetSaleFiguresTest, ASoldShareTakesItsCostAndItsDepreciationOffEachInItsOwnColumn)
{
    // 2,000,000 a month from March to June on 48,000,000 over 24 months; the licence's sale of
    // one unit in four takes 12,000,000 of cost and 2,000,000 of depreciation off, leaving a book
    // value of 10,000,000 sold for 5,000,000; then 1,500,000 a month from July to December. The
    // vehicle's 8,000,000 of depreciation goes with its whole cost, sold for 30,000,000.
    const struct {
        int* Asset;
        const char* List;    // cost, this year's adjustment, cost before it, accumulated, book value, depreciation, units and cost sold
        const char* Sale;    // the sale's row of the history: cost, accumulated, expense, gain or loss
        const char* Closing; // the history's balances at its end: cost, accumulated, expense, gain or loss
    } cases[] = {
        {&FLicence, "36000000:-12000000:48000000:15000000:21000000:17000000:1:12000000", "-12000000:-2000000:0:-5000000",
         "36000000:15000000:17000000:-5000000"},
        {&FVehicle, "0:-48000000:48000000:0:0:8000000:4:48000000", "-48000000:-8000000:0:-10000000", "0:0:8000000:-10000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.Asset);
        EXPECT_EQ(Rows(QStringLiteral("select FA_ASSETCOST, FA_THISYEARADJ, FA_COST, FA_ACMDEPR, FA_BOOKVALUE, FA_DEPTHISYEAR, FA_QTYDISPOSED, "
                                      "FA_VALUEDISPOSED from FA_RPTLIST(%1, '2024-12-31')")
                           .arg(*c.Asset)),
                  QStringList{QLatin1String(c.List)});
        EXPECT_EQ(Rows(QStringLiteral("select FA_ASSETCOST, FA_ACMDEPR, FA_DEPREXP, FA_GAINLOSS from FA_REPORT(%1, '2024-01-01', '2024-12-31') "
                                      "where ICODE = -2")
                           .arg(*c.Asset)),
                  QStringList{QLatin1String(c.Sale)});
        EXPECT_EQ(Rows(QStringLiteral("select FA_CBCOST, FA_CBACM, FA_CBDEPR, FA_CBGL from FA_REPORT(%1, '2024-01-01', '2024-12-31') "
                                      "where ICODE = -1")
                           .arg(*c.Asset)),
                  QStringList{QLatin1String(c.Closing)});
    }
    // The licence's asset account holds its book value.
    EXPECT_EQ(Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where FASSETID = %1 and GLACCOUNT = '1805'").arg(FLicence)),
              Amount("21000000"));
}
