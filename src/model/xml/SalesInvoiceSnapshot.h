#pragma once
// The stored copy of a sales invoice: what a memorized transaction keeps of it (the header values
// a new invoice takes and its lines), written as one element of a stored transaction document
// and read back when a memorized transaction is copied into a new invoice.

#include "model/xml/InvoiceSnapshot.h"

#include <QtCore/QByteArray>

using TSalesInvoiceLineCopy = TInvoiceLineCopy;

struct TSalesInvoiceCopy : TInvoiceCopy {
    int CustomerID = 0;
    QString ARAccount;
    bool CustomerIsTaxable = false;
    Currency Freight;
    QString FreightAccount;
    int TermsID = 0;
    int SalesmanID = 0;
    QString ShipTo[5];
    int ShipVia = 0;
    QString FOB;
};

class TSalesInvoiceSnapshot {
public:
    // The element of one sales invoice in a stored transaction document.
    static const QString ElementName;
    // The transaction-type code sales invoices are memorized under.
    static constexpr int TypeCode = 65;
    // Reads the stored invoice on the caller's statement; raises when it is gone.
    // A delivery order is read as the invoice it is kept like when asked for.
    static TSalesInvoiceCopy Read(TIBSQL& q, int arInvoiceID, bool deliveryOrder = false);
    static QByteArray Write(const TSalesInvoiceCopy& invoice);
    // The invoice of one element; a document of another kind, or an unreadable value, is refused.
    static TSalesInvoiceCopy FromNode(const TNvXMLNode& element);
    // Stores the invoice as a memorized transaction under the number and description in the
    // statement's transaction (assigned to a user who is not an administrator); its ID. An empty
    // number or one in use is refused.
    // typeCode 60 keeps a delivery order (read as an invoice, stored under 60).
    static int Memorize(TIBSQL& q, int arInvoiceID, const QString& memorizeNo, const QString& description, int userID,
                        bool isAdministrator, int typeCode = TypeCode);
};
