#pragma once
// The period end posts the vendor payments and the purchase invoices of the month after it
// again, once its revaluation has changed the rates their realized differences rest on; these
// are the purchase documents' own routines for it, handed to the period end at program start.

// Hands the routines that post a stored vendor payment and a stored purchase invoice again to
// the period end.
void RegisterPurchaseReposting();
