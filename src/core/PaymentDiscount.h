#pragma once
// The discount rows of one invoice a payment settles, as the customer receipt keeps them and as
// the discount dialog shows them to the receipt and to the vendor payment alike.

#include "rtl/Currency.h"

#include <QtCore/QString>

// One discount row of an invoice allocation: the account that carries the discount.
struct TARPaymentDiscount {
    QString Account;
    Currency Amount;
    int DeptID = 0;
    int ProjectID = 0;
};

// An invoice as the discount dialog of its row shows it.
struct TARDiscountInfo {
    QString InvoiceNo;
    Currency Amount;
    Currency Owing;                // what the payment may settle of it
    QString TermName;
    Currency Suggested;            // the early-payment discount its terms give (0: none)
};
