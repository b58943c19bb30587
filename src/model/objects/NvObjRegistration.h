#pragma once
// Registration of the business-object families with the class registry and with the lookup
// targets, in the documented order: setup, ledger masters, persons, items, projects, document
// bases, then the document families, project analysis, ledger documents, fixed assets,
// production, recurring and adjustment objects and users.

void RegisterSetupObjects();
void RegisterLedgerMasterObjects();
void RegisterPersonObjects();
void RegisterItemObjects();
void RegisterProjectObjects();
void RegisterDocumentBaseObjects();
void RegisterSalesObjects();
void RegisterPurchaseObjects();
void RegisterSettlementObjects();
void RegisterProjectAnalysisObjects();
void RegisterLedgerDocumentObjects();
void RegisterFixedAssetObjects();
void RegisterManufacturingObjects();
void RegisterRecurringAndAdjustmentObjects();
void RegisterUserObjects();

// Every family above, in that order.
void RegisterBusinessObjectFamilies();
