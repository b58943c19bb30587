#pragma once
// The stored copies of a purchase order and of a purchase requisition: what a memorized
// transaction keeps of them (the header values a new document takes where it has none, and the
// lines it always adds), written as one element of a stored transaction document and read back
// when it is copied into a document being entered.

#include "model/xml/NvXMLDocument.h"
#include "rtl/Currency.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <array>
#include <vector>

class TIBSQL;

struct TPurchaseOrderLineCopy {
    QString ItemNo;
    QString Description;
    Currency Quantity;
    QString ItemUnit;
    Currency UnitRatio = Currency(1);
    Currency UnitPrice;
    QString TaxCodes;
    QString ItemDiscPC;
    std::array<QString, 10> Reserved;
};

struct TPurchaseOrderCopy {
    int VendorID = 0;
    Currency Rate;                 // 0: not kept
    std::array<QString, 5> ShipTo;
    int ShipVia = 0;
    QString DPAccount;
    QString FOB;
    bool InclusiveTax = false;
    bool VendorIsTaxable = false;
    Currency CashDiscount;
    QString CashDiscPC;
    int TermID = 0;
    Currency Freight;
    QString FreightAccnt;
    QString Description;
    std::vector<TPurchaseOrderLineCopy> Lines;
};

class TPurchaseOrderSnapshot {
public:
    static const QString ElementName;
    // The transaction-type code purchase orders are memorized under.
    static constexpr int TypeCode = 110;
    static TPurchaseOrderCopy Read(TIBSQL& q, int poID);
    static QByteArray Write(const TPurchaseOrderCopy& order);
    // The order of one element; a document of another kind, or an unreadable value, is refused.
    static TPurchaseOrderCopy FromNode(const TNvXMLNode& element);
    // Stores the saved order as a memorized transaction; its ID.
    static int Memorize(TIBSQL& q, int poID, const QString& memorizeNo, const QString& description, int userID,
                        bool isAdministrator);
};

struct TRequisitionLineCopy {
    QString ItemNo;                // empty: a line of a description only
    QString Description;
    Currency Quantity;
    QString ItemUnit;
    Currency UnitRatio = Currency(1);
    QString Notes;
    std::array<QString, 10> Reserved;
    int DeptID = 0;
    int ProjectID = 0;
};

struct TRequisitionCopy {
    QString Description;
    std::vector<TRequisitionLineCopy> Lines;
};

class TRequisitionSnapshot {
public:
    static const QString ElementName;
    // The transaction-type code requisitions are memorized under.
    static constexpr int TypeCode = 79;
    static TRequisitionCopy Read(TIBSQL& q, int reqID);
    static QByteArray Write(const TRequisitionCopy& requisition);
    static TRequisitionCopy FromNode(const TNvXMLNode& element);
    static int Memorize(TIBSQL& q, int reqID, const QString& memorizeNo, const QString& description, int userID,
                        bool isAdministrator);
};
