#pragma once
// The tax invoice (VAT invoice) of a stored sales invoice, printed away from the invoice's own
// window (the VAT return's output grid prints it): the VAT-invoice template of the invoice's
// currency (the default one, else the first made), its layout read through the company's
// connection with the invoice's key, the pages prepared.

#include <memory>

class TIBDatabase;
class TIBTransaction;
class TfrxReport;

// templateID -1 chooses the template as above; an invoice without tax, a missing invoice or no
// VAT-invoice template for its currency is refused with a message and nothing is prepared.
std::unique_ptr<TfrxReport> PrepareSalesTaxInvoiceReport(TIBDatabase* database, TIBTransaction* transaction, int templateID,
                                                         int arInvoiceID);
