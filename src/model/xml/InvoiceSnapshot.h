#pragma once
// What the stored copy of an invoice keeps alike on either side of the books: the header values
// a new invoice takes (the person, the account the invoice is owed on, its warehouse, rates,
// taxes, description and cash discount), the item lines, and the document's own number, date
// and amount. Each side names its tables and columns in a TInvoiceSnapshotSide and keeps what it
// adds of its own (a sales invoice's freight and shipping, a purchase invoice's expense lines).

#include "model/xml/NvXMLDocument.h"
#include "rtl/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <functional>
#include <array>
#include <vector>

class TIBSQL;

struct TInvoiceLineCopy {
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
    // the line's ten custom fields and its control quantity
    std::array<QString, 10> Reserved;
    Currency QtyControl;
};

// The header values and lines both sides keep; the person, its account and whether the invoice
// is taxed are the side's own fields (see TInvoiceCopyParty).
struct TInvoiceCopy {
    int WarehouseID = -1;          // -1: none kept
    Currency Rate;                 // 0: not kept
    Currency FiscalRate;           // 0: not kept
    bool InclusiveTax = false;
    int Tax1ID = 0, Tax2ID = 0;
    QString Description;
    Currency CashDiscount;
    QString CashDiscPC;
    std::vector<TInvoiceLineCopy> Lines;
    // The document's own number, date and amount, as a schedule made from it proposes them.
    QString DocumentNo;
    QDate DocumentDate;
    Currency DocumentAmount;
};

// The fields a side names its person, the account and the invoice's taxing by.
struct TInvoiceCopyParty {
    int& PersonID;
    QString& Account;
    bool& Taxable;
};

// A side's tables and columns (fixed names, never outside text).
struct TInvoiceSnapshotSide {
    const char* HeaderTable;       // "APINV"
    const char* LineTable;         // "APITMDET"
    const char* KeyColumn;         // "APINVOICEID"
    const char* PersonColumn;      // "VENDORID"
    const char* AccountColumn;     // "APACCOUNT"
    const char* TaxableColumn;     // "INVOICEISTAXABLE"
    const char* NumberColumn;      // "SEQUENCENO"
    // The header column that tells the document's kind, read with the value the caller asks for.
    const char* KindColumn;
    // A line with this column set takes another document's goods: not kept.
    const char* SourceLineColumn;
    // How long a kept discount formula may be.
    int DiscountLength;
};

class TInvoiceSnapshot {
public:
    // Reads the stored invoice's header and lines on the caller's statement; raises when it is
    // gone. moreColumns (when given) are read with the header, from column FirstMoreColumn on,
    // by readMore.
    static constexpr int FirstMoreColumn = 15;
    static void Read(TIBSQL& q, const TInvoiceSnapshotSide& side, int id, int kind, TInvoiceCopy& c,
                     TInvoiceCopyParty party, const QString& moreColumns = QString(),
                     const std::function<void(TIBSQL&)>& readMore = nullptr);
    // The header values the sides share, first in the element.
    static void WriteHeader(TNvXMLNode& e, const TInvoiceSnapshotSide& side, const TInvoiceCopy& c, int personID,
                            const QString& account, bool taxable);
    // The document's number, date and amount, then the lines.
    static void WriteDocumentAndLines(TNvXMLNode& e, const TInvoiceSnapshotSide& side, const TInvoiceCopy& c);
    // The header values, the document's number, date and amount of an element; an unreadable
    // value refuses the document.
    static void HeaderFromNode(const TNvXMLNode& e, const TInvoiceSnapshotSide& side, TInvoiceCopy& c,
                               TInvoiceCopyParty party);
    // An item line of the element taken into c; false when the node is none. A line without an
    // item refuses the document.
    static bool TakeLine(const TNvXMLNode& n, const TInvoiceSnapshotSide& side, TInvoiceCopy& c);
};
