// Memorized sales orders: an order stored as a snapshot under a number, and the snapshot copied
// into another order.

#include "SalesOrderDM.h"
#include "SalesMemorizedXml.h"

#include "core/ProjectResourceString.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QDate>

using namespace ProjectResourceString;
using namespace salesmemorized;

namespace {

// Memorize writes the order under this element and LoadMemorizedTransactions asks ReadMemorized
// for it, so a new name would leave snapshots already stored unreadable as orders.
const QString OrderElement = QStringLiteral("SALESORDER");
// The order window's MemorizedType returns the same 55, while the quotation window's returns 54; a
// change here has to be made there too.
constexpr int MemorizedOrderType = 55;

} // namespace

// Writes the header as it stands in memory, so changes not yet saved are in the snapshot, and
// leaves the order itself unchanged. The element names are a storage format:
// LoadMemorizedTransactions and TakeMemorizedTax look the values up by the same names.
int TdmSalesOrder::Memorize(const QString& memorizeNo, const QString& description, bool isAdministrator)
{
    TNvXMLDocument doc(QStringLiteral("KESTROVA"), ListName);
    TNvXMLNode& e = *doc.TransactionList().AddChild(OrderElement);
    const TSalesDocumentHeader& h = FHeader;
    PutId(e, QStringLiteral("CUSTOMERID"), h.CustomerID);
    Put(e, QStringLiteral("PONO"), FPONo);
    // A ship date that isn't set is stored as empty text, which the load skips. The ISO form reads
    // back the same under any regional setting.
    Put(e, QStringLiteral("ESTSHIPDATE"), FEstShipDate.Value() > 0 ? FEstShipDate.ToQDate().toString(Qt::ISODate) : QString());
    Put(e, QStringLiteral("DESCRIPTION"), h.Description);
    // The five address lines, index 0 to 4, become SHIPTO1 to SHIPTO5.
    for (int k = 0; k < 5; ++k)
        Put(e, QStringLiteral("SHIPTO%1").arg(k + 1), h.ShipTo[k]);
    PutId(e, QStringLiteral("SHIPVIA"), FShipVia);
    PutId(e, QStringLiteral("TERMS"), FTerms);
    PutAmount(e, QStringLiteral("FREIGHT"), h.Freight);
    Put(e, QStringLiteral("FOB"), FFOB);
    Put(e, QStringLiteral("FREIGHTACCNT"), FFreightAccount);
    PutAmount(e, QStringLiteral("CASHDISCOUNT"), h.CashDiscount);
    Put(e, QStringLiteral("CASHDISCPC"), h.CashDiscPC);
    // The rate, advance account and taxes the order was entered with.
    PutAmount(e, QStringLiteral("RATE"), h.Rate);
    Put(e, QStringLiteral("DPACCOUNT"), FDPAccount);
    PutId(e, QStringLiteral("TAX1ID"), h.Tax1ID);
    PutId(e, QStringLiteral("TAX2ID"), h.Tax2ID);
    Put(e, QStringLiteral("TAX1CODE"), h.Tax1Code);
    Put(e, QStringLiteral("TAX2CODE"), h.Tax2Code);
    // A rate is written just for a tax the order has; without one, TakeMemorizedTax keeps the rate
    // LoadTax gives.
    if (h.Tax1ID > 0)
        PutAmount(e, QStringLiteral("TAX1RATE"), h.Tax1Rate);
    if (h.Tax2ID > 0)
        PutAmount(e, QStringLiteral("TAX2RATE"), h.Tax2Rate);
    Put(e, QStringLiteral("TAXINCLUSIVE"), h.InclusiveTax ? QStringLiteral("1") : QStringLiteral("0"));
    Put(e, QStringLiteral("CUSTOMERISTAXABLE"), h.CustomerIsTaxable ? QStringLiteral("1") : QStringLiteral("0"));
    PutMemorizedLines(e, false);
    return StoreMemorized(doc, memorizeNo, description, isAdministrator, MemorizedOrderType);
}

// Merges the snapshots in the order of the list. A header field is filled just while it is empty,
// so the first snapshot with a value wins: with PO numbers A1 and B2 and an order without one, A1
// stays. Lines are taken from each snapshot. If anything raises, the whole merge is undone and the
// exception passed on.
void TdmSalesOrder::LoadMemorizedTransactions(const QStringList& memorizeNos)
{
    if (memorizeNos.isEmpty())
        return;
    // Every snapshot is read and checked before the order is touched.
    const auto documents = ReadMemorized(memorizeNos, OrderElement, [](const QString& number) {
        return Format(MSG_SO_MEMORIZED_NOT_ORDER.Text(), {number});
    });
    // What the catch block puts back. A field newly filled in the loop needs a copy here and a
    // line there, or a failed load leaves it half merged.
    const TSalesDocumentHeader header = FHeader;
    const std::vector<TSalesDocumentLine> lines = FLines;
    const bool wasModified = FModified;
    const QString poNo = FPONo;
    const TDateTime estShipDate = FEstShipDate;
    const int shipVia = FShipVia, terms = FTerms;
    const QString fob = FFOB;
    const QString dpAccount = FDPAccount;
    const QString freightAccount = FFreightAccount;
    const QSet<int> underCost = FUnderCostLines;
    const int nextSeq = NextSeq();
    try {
        for (const auto& doc : documents) {
            const TNvXMLNode& e = *doc->TransactionList().Child(0);
            const int customer = IdOf(e, "CUSTOMERID");
            // The customer comes first because setting it fills other fields, and the tests for
            // empty fields below must see those values.
            if (FHeader.CustomerID <= 0 && customer > 0)
                SetCustomerID(customer);
            BeginEdit();
            TSalesDocumentHeader& h = FHeader;
            if (FPONo.isEmpty())
                FPONo = TextOf(e, "PONO").left(30);
            if (FEstShipDate.Value() <= 0 && !TextOf(e, "ESTSHIPDATE").isEmpty()) {
                // Text that is no ISO date raises, and so undoes the snapshots merged before this
                // one as well.
                const QDate date = QDate::fromString(TextOf(e, "ESTSHIPDATE"), Qt::ISODate);
                if (!date.isValid())
                    throw EDocumentInvalid();
                FEstShipDate = TDateTime::FromQDate(date);
            }
            if (h.Description.isEmpty())
                h.Description = TextOf(e, "DESCRIPTION").left(2000);
            for (int k = 0; k < 5; ++k)
                if (h.ShipTo[k].isEmpty())
                    h.ShipTo[k] = TextOf(e, QStringLiteral("SHIPTO%1").arg(k + 1).toLatin1().constData()).left(35);
            // What the snapshot names must still be there and usable, as when the clerk enters it.
            if (FShipVia <= 0)
                SetShipVia(IdOf(e, "SHIPVIA"));
            if (FTerms <= 0)
                SetTerms(IdOf(e, "TERMS"));
            // A freight of zero counts as not entered and gives way to the snapshot's.
            if (h.Freight.Raw() == 0)
                h.Freight = AmountOf(e, "FREIGHT");
            if (FFOB.isEmpty())
                FFOB = TextOf(e, "FOB").left(20);
            if (FFreightAccount.isEmpty())
                SetFreightAccount(TextOf(e, "FREIGHTACCNT").left(30));
            // Each only where the order has none: a customer gives an order its rate, its
            // taxable and included-tax marks, and the taxes and advance account it has.
            if (h.Rate.Raw() == 0 && AmountOf(e, "RATE").Raw() > 0)
                h.Rate = AmountOf(e, "RATE");
            if (FDPAccount.isEmpty() && !TextOf(e, "DPACCOUNT").isEmpty())
                SetDPAccount(TextOf(e, "DPACCOUNT").left(30));
            // The tax fields are passed by reference, so the call writes straight into the order's
            // header.
            TakeMemorizedTax(e, 1, h.Tax1ID, h.Tax1Code, h.Tax1Rate);
            TakeMemorizedTax(e, 2, h.Tax2ID, h.Tax2Code, h.Tax2Rate);
            TakeMemorizedLines(e, false);
        }
    } catch (...) {
        FHeader = header;
        FLines = lines;
        FModified = wasModified;
        FPONo = poNo;
        FEstShipDate = estShipDate;
        FShipVia = shipVia;
        FTerms = terms;
        FFOB = fob;
        FDPAccount = dpAccount;
        FFreightAccount = freightAccount;
        FUnderCostLines = underCost;
        // The line sequence goes back too, so the next line is numbered as if the load had not
        // been tried.
        SetNextSeq(nextSeq);
        throw;
    }
}

// Takes tax n (1 or 2) from the snapshot as a unit. If the order has that tax already, or the
// snapshot has none, ID, code and rate all stay, so a code or rate is not mixed with another tax's
// ID.
void TdmSalesOrder::TakeMemorizedTax(const TNvXMLNode& e, int n, int& taxID, QString& code, Currency& rate)
{
    const int stored = IdOf(e, QStringLiteral("TAX%1ID").arg(n));
    if (taxID > 0 || stored <= 0)
        return;
    taxID = stored;
    // Today's code and rate are the starting values, replaced below by stored ones. A tax now at
    // 11 that was memorized at 10 comes back at 10.
    LoadTax(taxID, code, rate);
    // The code and rate the order was priced at, where it kept them.
    if (!TextOf(e, QStringLiteral("TAX%1CODE").arg(n)).isEmpty())
        code = TextOf(e, QStringLiteral("TAX%1CODE").arg(n)).left(3);
    // The text is tested, not the amount, so a stored rate of 0 is taken while a missing one is
    // not.
    if (!TextOf(e, QStringLiteral("TAX%1RATE").arg(n)).isEmpty())
        rate = AmountOf(e, QStringLiteral("TAX%1RATE").arg(n));
    // For a customer who isn't taxable the code alone is emptied; the tax ID and rate stay on the
    // order.
    if (!FHeader.CustomerIsTaxable)
        code.clear();
}

void TdmSalesOrder::LoadMemorizedTransaction(int memorizeID) { LoadMemorizedTransactions({MemorizedNumber(memorizeID)}); }
