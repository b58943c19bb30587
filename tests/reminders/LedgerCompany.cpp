// The ledger tests' company (chart of accounts, currencies, customers, vendors, items) serves the
// reminders as well.
#include "ledger/LedgerFixture.cpp"
