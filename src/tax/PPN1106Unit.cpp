/*
 * Keeps in-memory lists of invoice and return IDs and works out the next correction number of a
 * tax period. Each list holds its records in a deque, with two maps beside it that lead from an
 * invoice or a return to record indexes. The add functions write records and maps together, and
 * the find functions rely on the maps. Records are not removed singly, only by clearing the whole
 * list, so an index stays valid until then. The correction number comes from the database, not
 * from these lists.
 */
#include "tax/PPN1106Unit.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"

#include <algorithm>

// The deque grows without moving its elements, so the pointer stays valid while more items are
// added, until Clear. The look-up maps are not touched here; the caller has to enter the new
// index.
TInvoiceRec* TInvoice::AddItem()
{
    FItems.emplace_back();
    return &FItems.back();
}

TInvoiceRec* TInvoice::GetInvoiceRec(int index)
{
    return index >= 0 && index < Count() ? &FItems[std::size_t(index)] : nullptr;
}

// Once either map has an entry, only items entered in FByInvoice can be found.
TInvoiceRec* TInvoice::FindInvoice(int start, int invoiceId)
{
    // Items added through AddItem alone (without the look-ups) are read through.
    if (FByInvoice.empty() && FByReturn.empty()) {
        for (int i = start < 0 ? 0 : start; i < Count(); ++i)
            if (FItems[std::size_t(i)].InvoiceId() == invoiceId)
                return &FItems[std::size_t(i)];
        return nullptr;
    }
    const auto it = FByInvoice.find(invoiceId);
    if (it == FByInvoice.end())
        return nullptr;
    // The indexes ascend, so the first one not below start is the nearest match. The ID is
    // compared again because SetInvoiceId on a record does not update the map.
    for (int i : it->second)
        if (i >= start && FItems[std::size_t(i)].InvoiceId() == invoiceId)
            return &FItems[std::size_t(i)];
    return nullptr;
}

void TInvoice::Clear()
{
    FItems.clear();
    FByInvoice.clear();
    FByReturn.clear();
}

int TInvoice::FindReturnIndex(int returnId) const
{
    const auto it = FByReturn.find(returnId);
    return it == FByReturn.end() ? -1 : it->second;
}

// The index must belong to an existing item; it is not checked here. The old ID has to be read
// before it is overwritten, or the index would stay listed under the former invoice.
void TInvoice::MoveToInvoice(int index, int invoiceId)
{
    TInvoiceRec& r = FItems[std::size_t(index)];
    auto& old = FByInvoice[r.InvoiceId()];
    old.erase(std::remove(old.begin(), old.end(), index), old.end());
    r.SetInvoiceId(invoiceId);
    auto& now = FByInvoice[invoiceId];
    // Inserting at the sorted place keeps the indexes ascending, as the searches expect: index 2
    // moved into {0, 5} gives {0, 2, 5}.
    now.insert(std::upper_bound(now.begin(), now.end(), index), index);
}

void TPPNInvoice::AddInvoice(TInvoice& list, int invoiceId)
{
    if (list.FByInvoice.count(invoiceId))
        return;
    list.AddItem()->SetInvoiceId(invoiceId);
    list.FByInvoice[invoiceId].push_back(list.Count() - 1);
}

void TPPNInvoice::AddReturn(TInvoice& list, int invoiceId, int returnId)
{
    // A known return keeps its record and index and only changes its invoice, so no second record
    // arises.
    if (const int i = list.FindReturnIndex(returnId); i >= 0) {
        list.MoveToInvoice(i, invoiceId);
        return;
    }
    TInvoiceRec* r = list.AddItem();
    r->SetInvoiceId(invoiceId);
    r->SetReturnId(returnId);
    list.FByInvoice[invoiceId].push_back(list.Count() - 1);
    list.FByReturn[returnId] = list.Count() - 1;
}

// Callers walk through the returns of an invoice by passing position back in. With items at
// indexes 0 and 2, a start at 0 finds index 0 and sets position to 1, the next call finds index 2
// and sets it to 3, and the third reports not found.
void TPPNInvoice::FindReturn(TInvoice& list, int invoiceId, int& position, bool& found, int& returnId)
{
    found = false;
    const auto it = list.FByInvoice.find(invoiceId);
    if (it == list.FByInvoice.end())
        return;
    for (int i : it->second)
        if (i >= position) {
            found = true;
            position = i + 1;
            returnId = list.GetInvoiceRec(i)->ReturnId();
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

// Starting at -1 makes a stored correction number 0 count as higher, and makes the final addition
// yield 0 when no row qualifies. Stored numbers 0 and 1 give 2. The strict comparison keeps the
// first row read among equal numbers.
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
