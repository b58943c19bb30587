// The ledger tests' company (chart of accounts, currencies, default accounts, customers, items,
// warehouses) serves the sales documents as well.
#include "ledger/LedgerFixture.cpp"
