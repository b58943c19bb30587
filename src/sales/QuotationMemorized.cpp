// Memorized sales quotations: a quotation stored as a snapshot under a number, and the snapshot
// copied into another quotation.

#include "QuotationDM.h"
#include "SalesMemorizedXml.h"

#include "core/ProjectResourceString.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

using namespace ProjectResourceString;
using namespace salesmemorized;

namespace {

const QString QuotationElement = QStringLiteral("SALESQUOTATION");
constexpr int MemorizedQuotationType = 54;

// ShipTo counts from zero and the element names from one, so index 0 is stored as QUOTETO1 and
// index 4 as QUOTETO5. Storing and loading both take their names from here and so cannot drift
// apart.
QString QuoteTo(int k) { return QStringLiteral("QUOTETO%1").arg(k + 1); }

} // namespace

// Builds the snapshot from the header, the notes and the lines. Only what is put here can be taken
// over later, so a field added here needs its counterpart in LoadMemorizedTransactions.
int TdmQuotation::Memorize(const QString& memorizeNo, const QString& description, bool isAdministrator)
{
    TNvXMLDocument doc(QStringLiteral("KESTROVA"), ListName);
    TNvXMLNode& e = *doc.TransactionList().AddChild(QuotationElement);
    const TSalesDocumentHeader& h = FHeader;
    PutId(e, QStringLiteral("CUSTOMERID"), h.CustomerID);
    Put(e, QStringLiteral("DESCRIPTION"), h.Description);
    for (int k = 0; k < 5; ++k)
        Put(e, QuoteTo(k), h.ShipTo[k]);
    PutAmount(e, QStringLiteral("FREIGHT"), h.Freight);
    Put(e, QStringLiteral("NOTES"), FNotes);
    PutId(e, QStringLiteral("SALESMANID"), h.SalesmanID);
    PutAmount(e, QStringLiteral("CASHDISCOUNT"), h.CashDiscount);
    Put(e, QStringLiteral("CASHDISCPC"), h.CashDiscPC);
    PutMemorizedLines(e, true);
    return StoreMemorized(doc, memorizeNo, description, isAdministrator, MemorizedQuotationType);
}

void TdmQuotation::LoadMemorizedTransactions(const QStringList& memorizeNos)
{
    if (memorizeNos.isEmpty())
        return;
    // Every snapshot is read and checked before the quotation is touched.
    const auto documents = ReadMemorized(memorizeNos, QuotationElement, [](const QString& number) {
        return Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_QUOTATION.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')});
    });
    // SetCustomerID, SetSalesmanID or TakeMemorizedLines may throw when part of a snapshot is
    // already taken. These five copies are what the catch block puts back, so a member newly
    // changed in the loop has to be copied here too.
    const TSalesDocumentHeader header = FHeader;
    const std::vector<TSalesDocumentLine> lines = FLines;
    const bool wasModified = FModified;
    const QString notes = FNotes;
    const int nextSeq = NextSeq();
    try {
        for (const auto& doc : documents) {
            const TNvXMLNode& e = *doc->TransactionList().Child(0);
            const int customer = IdOf(e, "CUSTOMERID");
            if (FHeader.CustomerID <= 0 && customer > 0)
                SetCustomerID(customer);
            BeginEdit();
            TSalesDocumentHeader& h = FHeader;
            // Only an empty field is filled, so among several snapshots the first that has a value
            // wins: if the first has no description and the second has "Pump", "Pump" is taken and
            // a third one's is ignored.
            if (h.Description.isEmpty())
                h.Description = TextOf(e, "DESCRIPTION").left(2000);
            for (int k = 0; k < 5; ++k)
                if (h.ShipTo[k].isEmpty())
                    h.ShipTo[k] = TextOf(e, QuoteTo(k)).left(35);
            if (h.Freight.Raw() == 0)
                h.Freight = AmountOf(e, "FREIGHT");
            if (FNotes.isEmpty())
                FNotes = TextOf(e, "NOTES").left(500);
            // A salesman still in use, as when the clerk chooses him.
            if (h.SalesmanID <= 0)
                SetSalesmanID(IdOf(e, "SALESMANID"));
            TakeMemorizedLines(e, true);
        }
    } catch (...) {
        FHeader = header;
        FLines = lines;
        FModified = wasModified;
        FNotes = notes;
        SetNextSeq(nextSeq);
        throw;
    }
}

// A list of one number, so the same checks and the same restoring on failure apply.
void TdmQuotation::LoadMemorizedTransaction(int memorizeID) { LoadMemorizedTransactions({MemorizedNumber(memorizeID)}); }
