#pragma once
// Registration of the business-object families with the class registry and with the lookup
// targets, in the documented order: setup, ledger masters, persons, items, projects, document
// bases, then the document families.

void RegisterSetupObjects();
void RegisterLedgerMasterObjects();
void RegisterPersonObjects();
void RegisterItemObjects();
void RegisterProjectObjects();
void RegisterDocumentBaseObjects();
void RegisterSalesObjects();
void RegisterPurchaseObjects();
void RegisterSettlementObjects();

// Every family above, in that order.
void RegisterBusinessObjectFamilies();
