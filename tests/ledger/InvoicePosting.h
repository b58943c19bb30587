#pragma once
// Saving a sales invoice as its data module does: the ARINV and ARINVDET rows, then the
// invoice handed to its poster (TPost_SI), all in the caller's transaction.

#include "posting/SalesInvoicePoster.h"
#include "support/LedgerFixture.h"

#include <QtCore/QString>
#include <vector>

class TIBSQL;

namespace ledgertest {

struct SalesInvoice {
    int ID = 1;
    QString Number = QStringLiteral("SI-1");
    int GLHistID = 1;
    TDateTime Date = EncodeDate(2024, 5, 10);
    int CustomerID = 10;
    int CurrencyID = 1;
    bool DeliveryOrder = false;
    Currency Rate = Currency(1);
    int RateType = 0;
    QString ARAccount = Accounts::Receivable;
    Currency Freight;
    QString FreightAccount = QStringLiteral("4401");
    Currency CashDiscount;
    Currency Tax1, Tax2;
    QString Tax1Account = QStringLiteral("2201"), Tax2Account = QStringLiteral("2201");
    Currency TaxableTotal1, TaxableTotal2;
    Currency DiscountTax1, DiscountTax2;
    bool TaxInclusive = false;
    bool HalfAwayRounding = false;
    QString DepositTo;
    Currency Payment;
    bool BankForeign = false;
    int BankRateType = 0;
    int ProjectID = 0;
    int WarehouseID = 1;
    TItemList Items;
    std::vector<TPost_SI::TDownPayment> DownPayments;
    Currency DownPaymentTotal;
};

// A line of an item: quantity in document units, unit ratio, price per document unit.
TItemRecord SalesLine(const char* itemNo, const char* qty, const char* price, const char* cost,
                      const char* discount = "0", const char* ratio = "1");

// The invoice subtotal: the lines' extended amounts (gross less discount and allocated amount).
Currency InvoiceSubtotal(const SalesInvoice& inv);

// What the invoice's data module hands the poster.
TSalesInvoicePosting Posting(const SalesInvoice& inv, int userID = 1);

// Writes the invoice rows (replacing earlier ones) and posts its journal.
void SaveSalesInvoice(TIBSQL& q, const SalesInvoice& inv, TPost_SI& post, int userID = 1);

} // namespace ledgertest
