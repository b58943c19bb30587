#pragma once
// The stored copy of a purchase invoice: what a memorized or recurring transaction keeps of it
// (the header values a new invoice takes, its item lines and its expense lines), written as one
// element of a stored transaction document and read back when it is copied into a new invoice.

#include "model/xml/InvoiceSnapshot.h"

#include <QtCore/QByteArray>

using TPurchaseInvoiceLineCopy = TInvoiceLineCopy;

struct TPurchaseExpenseCopy {
    QString GLAccount;
    Currency Amount;
    QString Description;
    bool AllocToItemCost = false;
    int DeptID = 0;
    int ProjectID = 0;
};

struct TPurchaseInvoiceCopy : TInvoiceCopy {
    int VendorID = 0;
    QString APAccount;
    bool InvoiceIsTaxable = false;
    std::vector<TPurchaseExpenseCopy> Expenses;
};

class TPurchaseInvoiceSnapshot {
public:
    // The element of one purchase invoice in a stored transaction document.
    static const QString ElementName;
    // The transaction-type code purchase invoices are memorized and made recurring under.
    static constexpr int TypeCode = 80;
    // Reads the stored purchase invoice on the caller's statement; raises when it is gone.
    // A receipt of goods (not posted) is read as the invoice it is kept like when asked for.
    static TPurchaseInvoiceCopy Read(TIBSQL& q, int apInvoiceID, bool receiveItem = false);
    static QByteArray Write(const TPurchaseInvoiceCopy& invoice);
    // The invoice of one element; a document of another kind, or an unreadable value, is refused.
    static TPurchaseInvoiceCopy FromNode(const TNvXMLNode& element);
    // Stores the invoice as a memorized transaction; its ID (see StoredDocumentFields::Memorize).
    // typeCode 135 keeps a receipt of goods (read as an invoice, stored under 135).
    static int Memorize(TIBSQL& q, int apInvoiceID, const QString& memorizeNo, const QString& description, int userID,
                        bool isAdministrator, int typeCode = TypeCode);
};
