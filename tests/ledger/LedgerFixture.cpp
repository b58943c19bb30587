// The ledger company is built once into the test support library (support/LedgerFixture.cpp);
// a folder that still includes this file as its copy of the fixture gets nothing twice.
