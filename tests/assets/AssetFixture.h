#pragma once
// A seeded ledger company with the accounts of fixed assets (asset, accumulated depreciation,
// depreciation expense, retained earnings) and assets written as rows, and the readings the
// asset tests compare: an asset's balance on an account from its ledger rows by plain SQL,
// vouchers that do not balance, the rows of the ledger as text.

#include "support/LedgerFixture.h"

#include "rtl/DateTime.h"

#include <QtCore/QStringList>

namespace assettest {

namespace Accounts {
constexpr const char* Asset = "1801";
constexpr const char* AccumDepr = "1802";
constexpr const char* DeprExpense = "6301";
constexpr const char* RetainedEarning = "3201";
constexpr const char* GainLoss = "7301";
} // namespace Accounts

struct TAssetRow {
    int ID = 1;
    const char* Code = "FA-1";
    int Method = 11;
    const char* Cost = "1200";
    const char* Residue = "0";
    int Life = 12;
    TDateTime Usage;
    int WithFirstYear = 0;
    const char* Quantity = "1";
};

class AssetTest : public ledgertest::LedgerTest {
protected:
    void SetUp() override;
    // Writes an asset row with its single expenditure line (cash) and commits.
    void AddAsset(const TAssetRow& a);
    // An asset as the asset module keeps it (its type, fiscal type, rate and acquisition journal
    // number set), depreciated from its usage date to `until` with a voucher of its own.
    void AddDepreciatedAsset(const TAssetRow& a, const char* rate, TDateTime until);
    // Minus the sum of the asset's ledger rows on the account, read by plain SQL.
    Currency AssetBalance(int assetID, const char* account);
    // Vouchers whose lines do not add up to zero, or whose lines differ from their ledger rows.
    QStringList UnbalancedVouchers();
    QStringList Rows(const QString& sql);
    // The ledger rows and voucher lines, as text in key order.
    QStringList Ledger();
};

TDateTime D(int y, int m, int d);

} // namespace assettest
