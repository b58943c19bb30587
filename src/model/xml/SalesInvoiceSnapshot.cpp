/*
 * Keeps a sales invoice as XML and restores it, adding freight, terms, salesman and shipping
 * values to what TInvoiceSnapshot handles for both kinds of invoice. Read hands the shared reader
 * a list of extra columns and a callback that picks them up from the header row. Write and
 * FromNode carry the same values as child elements, found again by name. Memorize passes Read and
 * Write, joined in one callback, to StoredDocumentFields.
 */
#include "model/xml/SalesInvoiceSnapshot.h"

#include "model/xml/StoredDocumentFields.h"

#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>

namespace sdf = StoredDocumentFields;

namespace {

const TInvoiceSnapshotSide SalesSide{"ARINV",     "ARINVDET",  "ARINVOICEID",   "CUSTOMERID", "ARACCOUNT",
                                     "CUSTOMERISTAXABLE", "INVOICENO", "DELIVERYORDER", "DOID", 30};

TInvoiceCopyParty SalesParty(TSalesInvoiceCopy& c) { return {c.CustomerID, c.ARAccount, c.CustomerIsTaxable}; }

// Shared by Write and FromNode, so both directions use the same element name for each address
// line.
const char* const ShipToNames[5] = {"SHIPTO1", "SHIPTO2", "SHIPTO3", "SHIPTO4", "SHIPTO5"};

} // namespace

const QString TSalesInvoiceSnapshot::ElementName = QStringLiteral("SALESINVOICE");

TSalesInvoiceCopy TSalesInvoiceSnapshot::Read(TIBSQL& q, int id, bool deliveryOrder)
{
    TSalesInvoiceCopy c;
    // Lines of other documents' goods (delivery orders) are not kept.
    TInvoiceSnapshot::Read(q, SalesSide, id, deliveryOrder ? 1 : 0, c, SalesParty(c),
                           QStringLiteral("FREIGHT, FREIGHTACCNT, TERMSID, SALESMANID, SHIPTO1, SHIPTO2, SHIPTO3, SHIPTO4, "
                                          "SHIPTO5, SHIPVIA, FOB"),
                           [&](TIBSQL& h) {
                               // The extra columns start at this index in the order of the list
                               // above: FREIGHT at f, the five address lines at f + 4 to f + 8,
                               // FOB at f + 10. Inserting a column shifts the offsets after it.
                               const int f = TInvoiceSnapshot::FirstMoreColumn;
                               c.Freight = sdf::CurAt(h, f);
                               c.FreightAccount = h.Fields(f + 1).AsString();
                               c.TermsID = sdf::IntAt(h, f + 2);
                               c.SalesmanID = sdf::IntAt(h, f + 3);
                               for (int k = 0; k < 5; ++k)
                                   c.ShipTo[k] = h.Fields(f + 4 + k).AsString();
                               c.ShipVia = sdf::IntAt(h, f + 9);
                               c.FOB = h.Fields(f + 10).AsString();
                           });
    return c;
}

QByteArray TSalesInvoiceSnapshot::Write(const TSalesInvoiceCopy& c)
{
    TNvXMLDocument doc(QStringLiteral("KESTROVA"), QStringLiteral("TRANSACTIONS"));
    TNvXMLNode* e = doc.TransactionList().AddChild(ElementName);
    TInvoiceSnapshot::WriteHeader(*e, SalesSide, c, c.CustomerID, c.ARAccount, c.CustomerIsTaxable);
    sdf::Put(*e, "FREIGHT", c.Freight);
    sdf::Put(*e, "FREIGHTACCNT", c.FreightAccount);
    sdf::Put(*e, "TERMSID", c.TermsID);
    sdf::Put(*e, "SALESMANID", c.SalesmanID);
    // An empty address line is left out, yet the others keep their places because each has its own
    // name: with SHIPTO2 empty, SHIPTO3 still returns to index 2.
    for (int k = 0; k < 5; ++k)
        sdf::Put(*e, ShipToNames[k], c.ShipTo[k]);
    sdf::Put(*e, "SHIPVIA", c.ShipVia);
    sdf::Put(*e, "FOB", c.FOB);
    TInvoiceSnapshot::WriteDocumentAndLines(*e, SalesSide, c);
    return doc.SaveToBytes();
}

TSalesInvoiceCopy TSalesInvoiceSnapshot::FromNode(const TNvXMLNode& e)
{
    if (e.NodeName() != ElementName)
        throw EDocumentInvalid();
    TSalesInvoiceCopy c;
    TInvoiceSnapshot::HeaderFromNode(e, SalesSide, c, SalesParty(c));
    // Values left out by Write come back as a zero amount, 0 or empty text, while a number that
    // cannot be read refuses the document. Long texts are shortened without an error.
    c.Freight = sdf::Amount(e, "FREIGHT");
    c.FreightAccount = sdf::Text(e, "FREIGHTACCNT").left(30);
    c.TermsID = sdf::Int(e, "TERMSID");
    c.SalesmanID = sdf::Int(e, "SALESMANID");
    for (int k = 0; k < 5; ++k)
        c.ShipTo[k] = sdf::Text(e, ShipToNames[k]).left(80);
    c.ShipVia = sdf::Int(e, "SHIPVIA");
    c.FOB = sdf::Text(e, "FOB").left(20);
    // The result of TakeLine can be ignored because a sales invoice has no second kind of line;
    // the header elements were already read by name.
    for (int i = 0; i < e.ChildCount(); ++i)
        TInvoiceSnapshot::TakeLine(*e.Child(i), SalesSide, c);
    return c;
}

int TSalesInvoiceSnapshot::Memorize(TIBSQL& q, int arInvoiceID, const QString& memorizeNo, const QString& description,
                                    int userID, bool isAdministrator, int typeCode)
{
    // Type 60 reads a delivery order and the default 65 an invoice; the same code is stored with
    // the document. The callback captures by reference, which holds because it runs before this
    // call returns.
    return StoredDocumentFields::Memorize(q, [&] { return Write(Read(q, arInvoiceID, typeCode == 60)); }, typeCode, memorizeNo, description,
                                          userID, isAdministrator);
}
