// The ledger tests' company (chart of accounts, currencies, default accounts, customers,
// vendors, items, warehouses) serves the documents the period end posts again.
#include "ledger/LedgerFixture.cpp"
