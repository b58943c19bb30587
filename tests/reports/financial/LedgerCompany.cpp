// The ledger reports' company, built here as there.
#include "../ledger/LedgerReportsFixture.cpp"
