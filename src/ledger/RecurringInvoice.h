#pragma once
// Stored copies of saved documents and the readers that bring them back.
//
// A memorized transaction (table MemorizeDetail) and a recurring schedule (table Recurring with
// its rows in RecurringDetail) both keep a snapshot of one saved document as an XML document in
// a blob column. The entry modules read a snapshot back through TCustomRecurringInvoice: to copy
// memorized transactions into a new document (TObjCopyDetail), or to create the document of one
// scheduled row (TObjRecurringInvoice), in the caller's own transaction.
//
// TVoucherSnapshot writes the snapshot of a voucher (journal voucher, other payment, other
// deposit); TMemorizeDetail stores one as a memorized transaction and TRecurringObj prepares and
// saves a new schedule from a saved voucher.

#include "model/xml/NvXMLDocument.h"
#include "rtl/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <vector>

class TIBSQL;

// Transaction-type codes of the vouchers.
namespace VoucherTypeCode {
constexpr int JournalVoucher = 95;
constexpr int Payment = 100;
constexpr int Deposit = 105;
// The code of a voucher kind as the voucher module counts it (1 journal voucher, 2 payment, 3 deposit).
inline int OfKind(int kind) { return kind == 2 ? Payment : kind == 3 ? Deposit : JournalVoucher; }
}

// The header values of one scheduled row.
struct TRecurringInvoice {
    QString EstInvoiceNo;
    int PersonId = 0;
    QString GLAccount;
    QDate EstimatedDate;
    QString EstDescription;
};

// One voucher line as a snapshot keeps it: the account, the base amount as the voucher stores it
// (signed for a journal voucher, positive for the lines of payments and deposits), the rate, the
// subsidiary person, the memo, the department and project by number.
struct TVoucherLineCopy {
    QString GLAccount;
    Currency GLAmount;
    Currency Rate;
    int Subsidiary = 0;
    QString Description;
    QString DeptNo;
    QString ProjectNo;
    // The amount in the line's currency (for payments and deposits the one the clerk typed).
    Currency PrimeAmount;
};

// One voucher as a snapshot keeps it.
struct TVoucherCopy {
    QString Source;
    QString TransType;
    QString TransDescription;
    QString JVNumber;
    QDate TransDate;
    QString GLAccount; // cash or bank account of a payment or deposit
    Currency JVAmount;
    QString Payee;
    QString ChequeNo;
    std::vector<TVoucherLineCopy> Lines;
};

// The snapshot of a voucher: written from the tables, read back from the document.
class TVoucherSnapshot {
public:
    // The element of one voucher in the document's list of transactions.
    static const QString ElementName;
    // Reads the stored voucher (JV and its lines; the bank line of payments and deposits is the
    // header's account and amount) on the caller's statement. Raises when the voucher is gone.
    static TVoucherCopy Read(TIBSQL& q, int jvid);
    // The snapshot document of a voucher, as bytes for the blob column.
    static QByteArray Write(const TVoucherCopy& voucher);
    // The voucher of one transaction element; raises "Invalid Document" when it is not one.
    static TVoucherCopy FromNode(const TNvXMLNode& element);
    // The only voucher of a stored snapshot; raises "Invalid Document" for bytes that are no
    // snapshot, and refuses a snapshot that holds not exactly one voucher.
    static TVoucherCopy FromBytes(const QByteArray& data);
};

// Reads stored snapshots on the caller's statement (and so in the caller's transaction).
class TCustomRecurringInvoice {
public:
    explicit TCustomRecurringInvoice(TIBSQL* sql) : SQL(sql) {}
    virtual ~TCustomRecurringInvoice() = default;
    TCustomRecurringInvoice(const TCustomRecurringInvoice&) = delete;
    TCustomRecurringInvoice& operator=(const TCustomRecurringInvoice&) = delete;

    TIBSQL* SQL;
    // The parsed document; empty before the first load.
    std::unique_ptr<TNvXMLDocument> Document;

    // Parses the named blob column of the statement's current row into Document. A blob that is
    // not a stored transaction document raises "Invalid Document".
    void LoadDocument(const QString& columnName);
    // Reads MemorizeData of the memorized transaction with that number; raises when there is none.
    void LoadMemorizeData(const QString& memorizeNo);
    // Number of transactions the document holds, and one of them (from 0).
    int ContentCount() const;
    TNvXMLNode* Content(int index) const;
    // The only transaction of the document; a document that holds not exactly one is refused
    // as invalid.
    const TNvXMLNode& SingleContent() const;
    // The only voucher of the document; a document that holds not exactly one transaction, or
    // no voucher, is refused.
    TVoucherCopy SingleVoucher() const;
};

// The reader of memorized transactions copied into a document.
class TObjCopyDetail : public TCustomRecurringInvoice {
public:
    using TCustomRecurringInvoice::TCustomRecurringInvoice;
    // The stored documents of the memorized transactions with those numbers, every one read and
    // checked before the caller touches its document: each must hold exactly one transaction, an
    // element named element, or refuse raises the caller's error for that number.
    static std::vector<std::unique_ptr<TNvXMLDocument>> LoadSingleDocuments(
        TIBSQL* sql, const QStringList& memorizeNos, const QString& element, const std::function<void(const QString& number)>& refuse);
};

// The reader of one scheduled row of a recurring schedule.
class TObjRecurringInvoice : public TCustomRecurringInvoice {
public:
    using TCustomRecurringInvoice::TCustomRecurringInvoice;
    TRecurringInvoice Header;
    // Reads the schedule joined with its row: header values and the stored document. Raises
    // when the row does not exist (another user deleted it).
    void LoadRecurringDetail(int id, int seq);
    // Refuses a row already made into a document that still exists (another user made it since
    // the row was shown): "The recurring transaction of %s has already been created". Called
    // with the schedule locked, so two users never both make one occurrence.
    void RefuseIfMade(int id, int seq);
    // Holds the schedule on the reader's statement (refused with "cannot lock" while another
    // workstation holds it), refuses the row when it is made already and reads it; the
    // document it stores is the only transaction (SingleContent).
    const TNvXMLNode& LoadOccurrence(int id, int seq);
    // Marks the row done with the document it created.
    void MarkDetailInvoiced(int id, int seq, int documentId);
    // The mark went with a refused commit of the document made from the row: the schedule is
    // held again (refused with "cannot lock" while another workstation holds it) and the row
    // marked made by documentId again, unless another workstation made it meanwhile.
    void MarkDetailInvoicedAgain(int id, int seq, int documentId);
};

// Stores a saved voucher as a memorized transaction.
class TMemorizeDetail {
public:
    // Captures the voucher of the transaction ID and stores it under the number and
    // description in the statement's transaction; a user who is not an administrator gets it
    // assigned. Returns the new ID. An empty number gives "Field %s must have a value"; a number
    // in use "%s already exist".
    static int Memorize(TIBSQL& q, int transactionID, int typeCode, const QString& memorizeNo,
                        const QString& description, int userID, bool isAdministrator);
    // The memorized transactions of a type that a user may pick: number and description. A user
    // restricted to his own sees only those assigned to him.
    static QList<QStringList> ListForUser(TIBSQL& q, int typeCode, int userID, bool onlyAssigned);
};

// The saved document a new schedule is made from: a sales invoice (65), a purchase invoice (80)
// or a voucher (95, 100, 105), with its snapshot and what the schedule proposes from it.
struct TRecurringSource {
    int Key = 0;          // ARInvoiceId, APInvoiceId or JVId
    QByteArray Data;      // the snapshot for RecurringData
    QString Number;       // invoice number, the purchase invoice's form number, voucher number
    QDate Date;
    Currency Amount;
    QString Description;
    int PersonId = 0;     // customer or vendor
    QString GLAccount;    // bank account of a payment or deposit

    // Finds the document of the transaction ID, locks it for editing (a document held by
    // another user shows "Can not edit/delete ..." and aborts silently; a missing one raises
    // "Cannot edit!. Data has been deleted by another user.") and reads it.
    static TRecurringSource Read(TIBSQL& q, int type, int transactionID);
    // The document key of the transaction ID, 0 when there is none.
    static int KeyOf(TIBSQL& q, int type, int transactionID);
    // The amount of the document a stored snapshot holds; 0 for no snapshot or another type.
    // A snapshot that does not read raises the document's error.
    static Currency AmountOf(int type, const QByteArray& data);
    // The link kind of TPost_Recurring for the type: 'A', 'P' or '_'.
    static QChar LinkKind(int type);
    // Whether the document of that key belongs to a schedule already.
    static bool IsScheduled(TIBSQL& q, int type, int key);
};

// A new recurring schedule made from a saved document.
class TRecurringObj {
public:
    // Prepares and saves the schedule of the voucher of the transaction ID: its number, the
    // voucher as the first, executed row and one pending row a month later; links the voucher
    // to the schedule and stores the schedule's number as the last one used. Returns its ID.
    static int CreateFromDocument(TIBSQL& q, int transactionID, int typeCode);
};
