// The ledger tests' company (chart of accounts, currencies, default accounts, customers, items,
// warehouses) serves the sales returns as well.
#include "ledger/LedgerFixture.cpp"
