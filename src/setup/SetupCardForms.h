#pragma once
// Registers the factories of the master-record card windows (TfrmCurrency, TfrmShipment,
// TfrmTax, TfrmTerm, TfrmCusType, TfrmComission, TfrmDept) and of their list windows
// (TfrmCurrencies, TfrmShipments, TfrmTaxes, TfrmTerms, TfrmCusTypes, TfrmCommisionRange,
// TfrmDepartments), and of the company information and preferences windows (TfrmCompany,
// TfrmPreference), with the page
// registry's form factories. Start-up calls it once.

void RegisterSetupCardForms();
