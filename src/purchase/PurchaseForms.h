#pragma once

// Registers the purchase windows the pages open by name: the purchase order and the
// requisition, and their lists.
void RegisterPurchaseForms();
