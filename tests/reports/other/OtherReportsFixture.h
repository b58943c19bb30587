#pragma once
// The program side of the master-data list and fixed-asset report tests: a signed-in clerk with
// the fixed-asset rights and the administrator level over the ledger company with the accounts,
// fiscal types and asset types of the assets; the asset windows and the other reports registered
// as the program registers them at start.
//
// FixedAssetCompanyTest adds the assets, each made through the asset module as a clerk saves it
// and depreciated month by month by the period end's depreciation step from May 2020 to December
// 2024: a vehicle (2022, straight line, revalued on 30 June 2023), a building (2021, straight
// line), ten machines (2023, declining; three sold on 31 March 2024), a licence (intangible,
// 2024, its life changed on 30 June 2024) and land (2020, not depreciated, not fiscal).

#include "support/ReportCompanyTest.h"

#include <QtCore/QString>

namespace otherreporttest {

class OtherReportsTest : public testsupport::ReportCompanyTest {
protected:
    const char* ClerkRights() const override { return "FAR = 1, FAC = 1, FAE = 1, FAV = 1, FAREV = 1, JVC = 1, JVE = 1, JVD = 1, DEPTR = 1, TAXR = 1, USERLEVEL = 0"; }
    std::span<const char* const> CompanySeed() const override;
    void RegisterForms() override;
    // The clerk's rights become the SET list given (the privileges are read again).
    void SetClerkRights(const char* setList);
};

// Assets made through the asset module as a clerk saves them, depreciated by the period end's
// step month by month and sold through the module's disposal.
class AssetCompanyTest : public OtherReportsTest {
protected:
    // One cost line of the amount paid from 1101; an intangible asset's depreciation is credited
    // to its asset account, any other's to 1802.
    int NewAsset(const char* code, const char* name, int type, TDateTime bought, int method, int life, const char* cost,
                 const char* quantity, bool intangible, bool fiscal, const char* assetAccount);
    // The period ends from the month given (first call) or after the last one depreciated up to
    // the month.
    void DepreciateFrom(int year, int month) { FNextMonth = year * 12 + month - 1; }
    void DepreciateThrough(int year, int month);
    // Units of the asset sold on the day for the price into 1101, the gain or loss on 7301.
    void Sell(int asset, TDateTime day, const char* quantity, const char* outstanding, const char* price);

private:
    int FNextMonth = 0; // year * 12 + month - 1 of the next month to depreciate
};

class FixedAssetCompanyTest : public AssetCompanyTest {
protected:
    void SetUp() override;
    // The id of the asset of that code.
    int AssetID(const char* code);

    // What the reports are compared with, by plain SQL over the asset's ledger rows up to a day:
    // the asset account's balance, the accumulated depreciation account's credit balance, the
    // expense of a date range, the gain (positive) or loss on the gain-or-loss account (an
    // intangible asset's account holds both: its cost from the register's journals less what a
    // sale credits, its depreciation from the vouchers less what a sale debits).
    Currency PlainCost(int asset, TDateTime to);
    Currency PlainAccumulated(int asset, TDateTime to);
    Currency PlainExpense(int asset, TDateTime from, TDateTime to);
    Currency PlainGainLoss(int asset, TDateTime from, TDateTime to);
};

} // namespace otherreporttest
