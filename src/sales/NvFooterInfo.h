#pragma once
// The footer texts of the sales invoice and sales order windows: the invoice's summary lines
// and the term discount the customer would get, the order's down payment (the shared part is in
// ui/DocumentFooterInfo.h).

#include "ui/DocumentFooterInfo.h"

class TdmARInvoice;
class TdmSalesOrder;

class TNvARFooterInfo : public TNvInvoiceFooterInfo {
public:
    explicit TNvARFooterInfo(TdmARInvoice& owner);
    // The footer as the invoice window shows it: the summary lines of a stored document (read
    // again when reload is set), then the term discount.
    QString FooterText(bool reload);

protected:
    QString GetFooterText() override;
    void PrepareSummary(TNvInvoiceSummary& summary) override;

private:
    TdmARInvoice& FOwner;
};

class TNvSOFooterInfo : public TNvOrderFooterInfo {
public:
    explicit TNvSOFooterInfo(TdmSalesOrder& owner);

protected:
    QString GetFooterText() override;

private:
    TdmSalesOrder& FOwner;
};
