#pragma once
// The stored copy of a purchase invoice: what a memorized or recurring transaction keeps of it
// (the header values a new invoice takes, its item lines and its expense lines), written as one
// element of a stored transaction document and read back when it is copied into a new invoice.

#include "model/xml/NvXMLDocument.h"
#include "rtl/Currency.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QString>
#include <vector>

class TIBSQL;

struct TPurchaseInvoiceLineCopy {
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

struct TPurchaseExpenseCopy {
    QString GLAccount;
    Currency Amount;
    QString Description;
    bool AllocToItemCost = false;
    int DeptID = 0;
    int ProjectID = 0;
};

struct TPurchaseInvoiceCopy {
    int VendorID = 0;
    QString APAccount;
    int WarehouseID = -1;          // -1: none kept
    Currency Rate;                 // 0: not kept
    Currency FiscalRate;           // 0: not kept
    bool InvoiceIsTaxable = false;
    bool InclusiveTax = false;
    int Tax1ID = 0, Tax2ID = 0;
    QString Description;
    Currency CashDiscount;
    QString CashDiscPC;
    std::vector<TPurchaseInvoiceLineCopy> Lines;
    std::vector<TPurchaseExpenseCopy> Expenses;
    // The document's own number, date and amount, as a schedule made from it proposes them.
    QString DocumentNo;
    QDate DocumentDate;
    Currency DocumentAmount;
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
