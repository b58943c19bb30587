#include "tax/PPN1106Unit.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"

TInvoiceRec* TInvoice::AddItem()
{
    FItems.emplace_back();
    return &FItems.back();
}

TInvoiceRec* TInvoice::GetInvoiceRec(int index)
{
    return index >= 0 && index < Count() ? &FItems[std::size_t(index)] : nullptr;
}

TInvoiceRec* TInvoice::FindInvoice(int start, int invoiceId)
{
    for (int i = start < 0 ? 0 : start; i < Count(); ++i)
        if (FItems[std::size_t(i)].InvoiceId() == invoiceId)
            return &FItems[std::size_t(i)];
    return nullptr;
}

void TPPNInvoice::AddInvoice(TInvoice& list, int invoiceId)
{
    if (!list.FindInvoice(0, invoiceId))
        list.AddItem()->SetInvoiceId(invoiceId);
}

void TPPNInvoice::AddReturn(TInvoice& list, int invoiceId, int returnId)
{
    for (int i = 0; i < list.Count(); ++i)
        if (TInvoiceRec* r = list.GetInvoiceRec(i); r->ReturnId() == returnId) {
            r->SetInvoiceId(invoiceId);
            return;
        }
    TInvoiceRec* r = list.AddItem();
    r->SetInvoiceId(invoiceId);
    r->SetReturnId(returnId);
}

void TPPNInvoice::FindReturn(TInvoice& list, int invoiceId, int& position, bool& found, int& returnId)
{
    found = false;
    for (int i = position < 0 ? 0 : position; i < list.Count(); ++i)
        if (TInvoiceRec* r = list.GetInvoiceRec(i); r->InvoiceId() == invoiceId) {
            found = true;
            position = i + 1;
            returnId = r->ReturnId();
            return;
        }
}

void TPPNInvoice::AddOutputInvoice(int invoiceId) { AddInvoice(FOutputInvoices, invoiceId); }
void TPPNInvoice::AddInputInvoice(int invoiceId) { AddInvoice(FInputInvoices, invoiceId); }
void TPPNInvoice::AddOutputReturn(int invoiceId, int returnId) { AddReturn(FOutputReturns, invoiceId, returnId); }
void TPPNInvoice::AddInputReturn(int invoiceId, int returnId) { AddReturn(FInputReturns, invoiceId, returnId); }

void TPPNInvoice::FindOutputReturn(int invoiceId, int& position, bool& found, int& returnId)
{
    FindReturn(FOutputReturns, invoiceId, position, found, returnId);
}

void TPPNInvoice::FindInputReturn(int invoiceId, int& position, bool& found, int& returnId)
{
    FindReturn(FInputReturns, invoiceId, position, found, returnId);
}

void TPPNInvoice::Clear()
{
    FOutputInvoices.Clear();
    FOutputReturns.Clear();
    FInputInvoices.Clear();
    FInputReturns.Clear();
}

TTaxRec* TTaxPembetulan::AddTaxRec()
{
    FItems.emplace_back();
    return &FItems.back();
}

TTaxRec* TTaxPembetulan::GetTaxRec(int index)
{
    return index >= 0 && index < Count() ? &FItems[std::size_t(index)] : nullptr;
}

TTaxRec* TTaxPembetulan::FindTaxRec(int year, int fromPeriod, int toPeriod)
{
    for (TTaxRec& r : FItems)
        if (r.PPNYear() == year && r.FromPeriod() == fromPeriod && r.ToPeriod() == toPeriod)
            return &r;
    return nullptr;
}

void TPPN::GetLastPembetulan(TIBSQL& q, int excludeId, int year, int fromPeriod, int toPeriod, int& next, int& lastId)
{
    next = -1;
    lastId = -1;
    ExecSQLValues(q,
                  QStringLiteral("select Id, FromPeriod, ToPeriod, Pembetulan from PPN1106 where PPNYear = ? and "
                                 "FromPeriod = ? and ToPeriod = ?"),
                  {year, fromPeriod, toPeriod});
    for (; !q.Eof(); q.Next()) {
        const int pembetulan = q.FieldByName(QStringLiteral("PEMBETULAN")).AsInteger();
        const int id = q.FieldByName(QStringLiteral("ID")).AsInteger();
        if (pembetulan > next && id != excludeId) {
            next = pembetulan;
            lastId = id;
        }
    }
    q.Close();
    next += 1;
}
