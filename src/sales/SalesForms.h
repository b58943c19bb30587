#pragma once

// Registers the sales windows the pages open by name: the sales invoice and delivery order, the
// sales order and the sales quotation.
void RegisterSalesForms();
