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
    const char* ClerkRights() const override { return "FAR = 1, FAC = 1, FAE = 1, FAV = 1, FAREV = 1, JVC = 1, JVE = 1, JVD = 1, USERLEVEL = 0"; }
    std::span<const char* const> CompanySeed() const override;
    void RegisterForms() override;
    // The clerk's rights become the SET list given (the privileges are read again).
    void SetClerkRights(const char* setList);
};

class FixedAssetCompanyTest : public OtherReportsTest {
protected:
    void SetUp() override;
    // The id of the asset of that code.
    int AssetID(const char* code);

    // What the reports are compared with, by plain SQL over the asset's ledger rows up to a day:
    // the asset account's balance, the accumulated depreciation account's credit balance, the
    // expense of a date range, the gain (positive) or loss on the gain-or-loss account.
    Currency PlainCost(int asset, TDateTime to);
    Currency PlainAccumulated(int asset, TDateTime to);
    Currency PlainExpense(int asset, TDateTime from, TDateTime to);
    Currency PlainGainLoss(int asset, TDateTime from, TDateTime to);

private:
    int NewAsset(const char* code, const char* name, int type, TDateTime bought, int method, int life, const char* cost,
                 const char* quantity, bool intangible, bool fiscal, const char* assetAccount);
    void DepreciateThrough(int year, int month);
    int FNextMonth = 0; // year * 12 + month - 1 of the next month to depreciate
};

} // namespace otherreporttest
