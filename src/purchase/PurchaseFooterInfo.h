#pragma once
// The footer texts of the purchase invoice and purchase order windows (see
// ui/DocumentFooterInfo.h).

#include "ui/DocumentFooterInfo.h"

class TdmAPInvoice;
class TdmPurchaseOrder;

class TNvAPFooterInfo : public TNvInvoiceFooterInfo {
public:
    explicit TNvAPFooterInfo(TdmAPInvoice& owner);
    // The footer as the purchase invoice window shows it: the summary lines of a stored bill
    // (read again when reload is set), then the term discount.
    QString FooterText(bool reload);

protected:
    QString GetFooterText() override;
    void PrepareSummary(TNvInvoiceSummary& summary) override;

private:
    TdmAPInvoice& FOwner;
};

class TNvPOFooterInfo : public TNvOrderFooterInfo {
public:
    explicit TNvPOFooterInfo(const TdmPurchaseOrder& owner);

protected:
    QString GetFooterText() override;

private:
    const TdmPurchaseOrder& FOwner;
};
