#pragma once
// The owing position of one saved sales or purchase invoice: what is still owed (in its own
// currency and as the fiscal payments see it), what was paid, discounted, returned and withheld,
// and whether it is in the company's home currency. It only reads; every Load reads afresh.

#include "rtl/Currency.h"

class TIBSQL;
class TIBTransaction;

class TNvInvoiceSummary {
public:
    virtual ~TNvInvoiceSummary() = default;

    void SetInvoiceID(int invoiceID) { InvoiceID = invoiceID; }
    void SetTransaction(TIBTransaction* transaction) { Transaction = transaction; }
    // Reads the invoice set; a summary without a transaction is a programming error.
    void Load();

    int InvoiceID = 0;
    TIBTransaction* Transaction = nullptr;
    bool IsHomeCurrency = false;
    Currency Owing;
    Currency OwingDC;
    Currency TaxDiscPayment;
    Currency DiscPayment;
    Currency TaxPaidAmount;
    Currency TaxReturnAmount;
    Currency PaidAmount;
    Currency ReturnAmount;
    Currency PPh23Amount;

protected:
    virtual void ReadSummary(TIBSQL& q) = 0;
    // Copies the amounts of the statement's row (currency first, then the ten amounts).
    void TakeRow(TIBSQL& q);
};

class TNvARSummary : public TNvInvoiceSummary {
protected:
    void ReadSummary(TIBSQL& q) override;
};

class TNvAPSummary : public TNvInvoiceSummary {
protected:
    void ReadSummary(TIBSQL& q) override;
};
