// The ledger tests' company (chart of accounts, currencies, default accounts, vendors, items,
// warehouses) serves the purchase documents as well.
#include "ledger/LedgerFixture.cpp"
