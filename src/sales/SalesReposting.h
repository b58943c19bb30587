#pragma once
// The period end posts the customer receipts and the sales invoices of the month after it
// again, once its revaluation has changed the rates their realized differences rest on; these
// are the sales documents' own routines for it, handed to the period end at program start.

// Hands the routines that post a stored customer receipt and a stored sales invoice's journal
// again to the period end.
void RegisterSalesReposting();
