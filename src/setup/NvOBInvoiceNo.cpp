/*
 * Proposes document numbers for one window. GetNextNumber repeats the current number until
 * MarkUsed or SetAdvance raises the advance flag; the next call then searches on from the current
 * number and clears the flag. SaveNextNumber hands the last base to the series.
 */
#include "setup/NvOBInvoiceNo.h"

#include "core/ActivityNumber.h"
#include "core/UtilityText.h"
#include "fb/IBSQL.h"

#include <cassert>

TCurrentInvoiceNo::TCurrentInvoiceNo(TNumberingFactory numbering) : FNumbering(std::move(numbering)) {}

TCurrentInvoiceNo::~TCurrentInvoiceNo()
{
    FHandedOut.clear();
}

QString TCurrentInvoiceNo::GetNextNumber(TIBDatabase* database, TIBTransaction* transaction)
{
    assert(transaction && "opening-balance numbering without a transaction");
    TIBSQL sql;
    sql.SetDatabase(database);
    sql.SetTransaction(transaction);
    const std::unique_ptr<TActivityNumber> numbering = FNumbering();
    // Noted before the search, so the loop below also refuses the number just used. If 5 is used
    // but not yet stored and the search returns 5 again, the loop steps on from 5 and searches
    // again.
    FHandedOut << FCurrentNumber;
    if (FCurrentNumber.isEmpty()) {
        FCurrentNumber = numbering->FindFreeNumber(&sql, FBaseNumber, -1);
    } else if (FAdvance) {
        QString from = FCurrentNumber;
        FCurrentNumber = numbering->FindFreeNumber(&sql, FCurrentNumber, -1);
        // A number proposed before may still be waiting, unsaved, in the window.
        while (FHandedOut.contains(FCurrentNumber)) {
            from = NextDocumentNumber(from);
            FCurrentNumber = numbering->FindFreeNumber(&sql, from, -1);
        }
    }
    FAdvance = false;
    sql.Close();
    return FCurrentNumber;
}

bool TCurrentInvoiceNo::MarkUsed(const QString& number)
{
    if (number != FCurrentNumber)
        return false;
    FBaseNumber = number;
    FAdvance = true;
    return true;
}

void TCurrentInvoiceNo::SaveNextNumber(TIBDatabase* database, TIBTransaction* transaction)
{
    if (FBaseNumber.isEmpty())
        return;
    TIBSQL sql;
    sql.SetDatabase(database);
    sql.SetTransaction(transaction);
    FNumbering()->SaveNextNumber(&sql, FBaseNumber, true);
}

void TCurrentInvoiceNo::Assign(const TCurrentInvoiceNo& other)
{
    // The current number and the handed-out list stay this window's own.
    FBaseNumber = other.FBaseNumber;
    FAdvance = other.FAdvance;
}
