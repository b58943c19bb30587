#pragma once
// The stored copy of a sales invoice: what a memorized transaction keeps of it (the header values
// a new invoice takes and its lines), written as one element of a stored transaction document
// and read back when a memorized transaction is copied into a new invoice.

#include "model/xml/NvXMLDocument.h"
#include "rtl/Currency.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QString>
#include <vector>

class TIBSQL;

struct TSalesInvoiceLineCopy {
    QString ItemNo;
    QString Description;
    Currency Quantity;
    QString ItemUnit;
    Currency UnitRatio = Currency(1);
    QString TaxCodes;
    Currency BrutoUnitPrice;
    QString ItemDiscPC;
    int WarehouseID = -1;          // -1: none kept
    int DeptID = 0;
    int ProjectID = 0;
};

struct TSalesInvoiceCopy {
    int CustomerID = 0;
    QString ARAccount;
    int WarehouseID = -1;          // -1: none kept
    Currency Rate;                 // 0: not kept
    Currency FiscalRate;           // 0: not kept
    bool CustomerIsTaxable = false;
    bool InclusiveTax = false;
    int Tax1ID = 0, Tax2ID = 0;
    QString Description;
    Currency CashDiscount;
    QString CashDiscPC;
    Currency Freight;
    QString FreightAccount;
    int TermsID = 0;
    int SalesmanID = 0;
    QString ShipTo[5];
    int ShipVia = 0;
    QString FOB;
    std::vector<TSalesInvoiceLineCopy> Lines;
    // The document's own number, date and amount, as a schedule made from it proposes them.
    QString DocumentNo;
    QDate DocumentDate;
    Currency DocumentAmount;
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
