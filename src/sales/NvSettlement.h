#pragma once
// Whether the invoice open in an invoice module still owes something, in the ordinary sense
// (OWING) and as fiscal payments see it (OWINGDC): the invoice windows ask before they open a
// receipt or payment for the invoice. Every question reads the owing afresh. The per-user
// switches whether fiscal settlements are included live beside it in the settings.

#include "core/NvInvoiceSummary.h"
#include "rtl/Currency.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>

class TIBTransaction;

class TNvSettlement {
public:
    explicit TNvSettlement(std::unique_ptr<TNvInvoiceSummary> summary);
    virtual ~TNvSettlement();

    void SetTransaction(TIBTransaction* transaction);
    void SetInvoiceID(int invoiceID);
    // Kept for the receipt or payment that settles the invoice.
    void SetPersonID(int personID) { FPersonID = personID; }
    void SetRate(Currency rate);
    void SetFiscalRate(Currency rate);
    void SetFromSourceDocuments(bool fromSource) { FFromSource = fromSource; }
    void SetUserID(int userID) { FUserID = userID; }
    void LoadSummary();
    bool HasOwing() const;
    bool HasOwingDC() const;
    const TNvInvoiceSummary& Summary() const { return *FSummary; }

private:
    std::unique_ptr<TNvInvoiceSummary> FSummary;
    int FPersonID = 0;
    Currency FRate = Currency(1);
    Currency FFiscalRate = Currency(1);
    bool FFromSource = false;
    int FUserID = 0;
};

// A settlement with the invoice module's question whether to settle the fiscal owing too.
class TNvSettlementReg : public TNvSettlement {
public:
    using TNvSettlement::TNvSettlement;
    std::function<bool(const QString&)> OnConfirmAutoFiscalSettlement;
};

class TNvARSettlementReg : public TNvSettlementReg {
public:
    TNvARSettlementReg();
};

class TNvAPSettlementReg : public TNvSettlementReg {
public:
    TNvAPSettlementReg();
};

class TNvSettlementRegFactory {
public:
    std::unique_ptr<TNvSettlementReg> CreateARSettlement() const;
    std::unique_ptr<TNvSettlementReg> CreateAPSettlement() const;
};

// One per-user setting (0, 1 or 2; 2 when never written) of whether fiscal settlements count.
class TNvIncludeFiscalRegistry {
public:
    virtual ~TNvIncludeFiscalRegistry() = default;
    uint16_t ReadValue() const;
    // A value above 2 is a programming error and writes nothing.
    void WriteValue(uint16_t value);
    virtual QString ValueName() const = 0;
};

class TNvIncludeARFiscalRegistry : public TNvIncludeFiscalRegistry {
public:
    QString ValueName() const override { return QStringLiteral("Include_ARFiscal_Setlmnt"); }
};

class TNvIncludeAPFiscalRegistry : public TNvIncludeFiscalRegistry {
public:
    QString ValueName() const override { return QStringLiteral("Include_APFiscal_Setlmnt"); }
};
