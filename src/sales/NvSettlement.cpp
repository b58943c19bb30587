/*
 * Answers whether an invoice still owes something from a summary object it owns, and reads and
 * writes the per-user fiscal switches. The two owing questions look only at amounts the summary
 * already holds, so the transaction and invoice must be set and LoadSummary called before them.
 * The factory decides whether a receivable or a payable summary is behind the answer.
 */
#include "sales/NvSettlement.h"

#include "core/UtilitySettings.h"
#include "settings/Registry.h"

#include <cassert>

TNvSettlement::TNvSettlement(std::unique_ptr<TNvInvoiceSummary> summary) : FSummary(std::move(summary)) {}

TNvSettlement::~TNvSettlement() = default;

void TNvSettlement::SetTransaction(TIBTransaction* transaction) { FSummary->SetTransaction(transaction); }

void TNvSettlement::SetInvoiceID(int invoiceID) { FSummary->SetInvoiceID(invoiceID); }

void TNvSettlement::SetRate(Currency rate)
{
    // A zero or negative rate is ignored and the rate held before stays, 1 at the start.
    if (rate > Currency() && rate != FRate)
        FRate = rate;
}

void TNvSettlement::SetFiscalRate(Currency rate)
{
    if (rate > Currency() && rate != FFiscalRate)
        FFiscalRate = rate;
}

void TNvSettlement::LoadSummary() { FSummary->Load(); }

// Any amount but zero counts, an overpaid (negative) owing too.
bool TNvSettlement::HasOwing() const { return FSummary->Owing.Raw() != 0; }

bool TNvSettlement::HasOwingDC() const { return FSummary->OwingDC.Raw() != 0; }

TNvARSettlementReg::TNvARSettlementReg() : TNvSettlementReg(std::make_unique<TNvARSummary>()) {}

TNvAPSettlementReg::TNvAPSettlementReg() : TNvSettlementReg(std::make_unique<TNvAPSummary>()) {}

std::unique_ptr<TNvSettlementReg> TNvSettlementRegFactory::CreateARSettlement() const
{
    return std::make_unique<TNvARSettlementReg>();
}

std::unique_ptr<TNvSettlementReg> TNvSettlementRegFactory::CreateAPSettlement() const
{
    return std::make_unique<TNvAPSettlementReg>();
}

uint16_t TNvIncludeFiscalRegistry::ReadValue() const
{
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    return uint16_t(reg.ReadInteger(QStringLiteral("PREFERENCES"), ValueName(), 2));
}

void TNvIncludeFiscalRegistry::WriteValue(uint16_t value)
{
    // The assert stops a debug build; where asserts are compiled out, the test after it still
    // keeps the value from being written.
    assert(value <= 2 && "the fiscal settlement switch is 0, 1 or 2");
    if (value > 2)
        return;
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    reg.WriteInteger(QStringLiteral("PREFERENCES"), ValueName(), value);
}
