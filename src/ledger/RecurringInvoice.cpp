/*
 * Turns saved documents into XML snapshots in blob columns and turns those snapshots back into
 * documents, and stores the memorized transactions and recurring schedules built on them. Saving
 * goes from the tables into a plain copy struct, from there to bytes and into an insert; loading
 * parses the blob into Document, checks how many transactions it holds and hands out a node or a
 * copy. All database work runs on the statement the caller passes in, and nothing here commits, so
 * the caller's transaction decides whether the rows, links and marks stay. One statement serves
 * successive queries, so values are copied out of its fields before it is closed or run again.
 * Work on a schedule or its source document takes the lock first and reads afterwards.
 */
#include "ledger/RecurringInvoice.h"

#include "core/ActivityNumber.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "posting/GLAccntUpdateUnit.h"
#include "model/xml/PurchaseInvoiceSnapshot.h"
#include "model/xml/SalesInvoiceSnapshot.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"

namespace {

constinit TResString RI_MUST_HAVE_VALUE{"RECURRING_MUST_HAVE_VALUE", "Field %s must have a value"};
constinit TResString RI_ALREADY_EXIST{"RECURRING_ALREADY_EXIST", "%s already exist"};
constinit TResString RI_MEMORIZE_NO{"RECURRING_MEMORIZE_NO", "Memorize No"};
constinit TResString RI_NUMBER{"RECURRING_NUMBER", "Number"};
// Raised when a snapshot's transaction count is not one, by the voucher readers and by AmountOf;
// SingleContent raises EDocumentInvalid for the same condition.
constinit TResString RI_NOT_ONE_DOCUMENT{"RECURRING_NOT_ONE_DOCUMENT", "The stored transaction must hold exactly one document"};
constinit TResString RI_NOT_A_VOUCHER{"RECURRING_NOT_A_VOUCHER", "The stored transaction is not a voucher"};
constinit TResString RI_MEMORIZED_NOT_FOUND{"RECURRING_MEMORIZED_NOT_FOUND", "Memorized transaction %s not found"};
// Shared by the lookups that find no voucher, no source document or no schedule row, so the user
// gets one text for all of them.
constinit TResString RI_DATA_DELETED{"RECURRING_DATA_DELETED", "Cannot edit!. Data has been deleted by another user."};
constinit TResString RI_ALREADY_CREATED{"JV_RECURRING_JVR_ALREADY_CREATED",
                                        "The recurring transaction of %s has already been created"};

// The message tables translate these texts.
const TResStringGroup RecurringInvoiceTexts{&RI_MUST_HAVE_VALUE, &RI_ALREADY_EXIST, &RI_MEMORIZE_NO,
    &RI_NUMBER, &RI_NOT_ONE_DOCUMENT, &RI_NOT_A_VOUCHER, &RI_MEMORIZED_NOT_FOUND, &RI_DATA_DELETED, &RI_ALREADY_CREATED};

// The list name given both when a snapshot is written and when it is parsed; the two sides must
// agree, and blobs already stored depend on it.
const QString riList = QStringLiteral("TRANSACTIONS");

// A missing child and an empty child both give an empty string. The readers rely on this, because
// riPut leaves empty values out of the document.
QString riText(const TNvXMLNode& parent, const char* name)
{
    const TNvXMLNode* child = parent.FirstChild(QString::fromLatin1(name));
    return child ? child->Text() : QString();
}

// An absent or empty amount counts as zero, but text that does not parse raises, so a damaged
// figure never turns silently into 0. Fields with another default, such as RATE, must test for
// empty text before calling this.
Currency riAmount(const TNvXMLNode& parent, const char* name)
{
    const QString text = riText(parent, name);
    if (text.isEmpty())
        return Currency();
    Currency value;
    if (!Currency::TryFromString(text, value))
        throw EDocumentInvalid();
    return value;
}

// Writes no element for an empty value, so each reader has to supply the default itself.
void riPut(TNvXMLNode& parent, const char* name, const QString& value)
{
    if (!value.isEmpty())
        parent.AddChild(QString::fromLatin1(name))->SetText(value);
}

// Cuts to at most length characters and does not strip spaces: with length 3, "ABCD" becomes
// "ABC", and a shorter text stays as it is.
QString riTrimmed(const QString& s, int length) { return s.left(length); }

} // namespace

// Written by Write and demanded by FromNode; with a different name, voucher snapshots already
// stored would be refused.
const QString TVoucherSnapshot::ElementName = QStringLiteral("VOUCHER");

// ------------------------------------------------------------------ snapshot of a voucher

TVoucherCopy TVoucherSnapshot::Read(TIBSQL& q, int jvid)
{
    // Two queries run one after the other on q: the header row is copied and the statement closed
    // before the lines are selected.
    TVoucherCopy v;
    ExecSQLValues(q, QStringLiteral("select JVNUMBER, TRANSDATE, SOURCE, TRANSTYPE, TRANSDESCRIPTION, JVAMOUNT, PAYEE, "
                                    "CHEQUENO from JV where JVID = ?"),
                  {jvid});
    if (q.Eof()) {
        q.Close();
        throw Exception(RI_DATA_DELETED.Text());
    }
    v.JVNumber = q.Fields(0).AsString();
    v.TransDate = q.Fields(1).IsNull() ? QDate() : q.Fields(1).AsDateTime().ToQDate();
    v.Source = q.Fields(2).AsString();
    v.TransType = q.Fields(3).AsString();
    v.TransDescription = q.Fields(4).AsString();
    v.JVAmount = q.Fields(5).IsNull() ? Currency() : q.Fields(5).AsCurrency();
    v.Payee = q.Fields(6).AsString();
    v.ChequeNo = q.Fields(7).AsString();
    q.Close();
    // Only these two kinds have a bank line. For another voucher a row with SEQ 0 is an ordinary
    // line and is kept.
    const bool bankKind = v.TransType == QLatin1String("PMT") || v.TransType == QLatin1String("DPT");
    ExecSQLValues(q, QStringLiteral("select J.SEQ, J.GLACCOUNT, J.GLAMOUNT, J.RATE, J.SUBSIDIARY, J.DESCRIPTION, D.DEPTNO, "
                                    "P.PROJECTNO, J.PRIMEAMOUNT from JVDET J left join DEPARTMENT D on D.DEPTID = J.DEPTID "
                                    "left join PROJECT P on P.PROJECTID = J.PROJECTID where J.JVID = ? order by J.SEQ"),
                  {jvid});
    for (; !q.Eof(); q.Next()) {
        if (bankKind && q.Fields(0).AsInteger() == 0) {
            // The bank line: the voucher's cash or bank account and the typed amount.
            v.GLAccount = q.Fields(1).AsString();
            // Without a PRIMEAMOUNT on the bank line, the header's own JVAMOUNT read above stays
            // in force.
            if (!q.Fields(8).IsNull()) {
                const Currency prime = q.Fields(8).AsCurrency();
                // The header amount is kept without a sign: a bank line of -250 and one of 250
                // both give a JVAmount of 250.
                v.JVAmount = prime < Currency() ? -prime : prime;
            }
            // The bank line stays out of Lines, since the header already carries its account and
            // amount; adding it would record it twice.
            continue;
        }
        TVoucherLineCopy line;
        line.GLAccount = q.Fields(1).AsString();
        line.GLAmount = q.Fields(2).IsNull() ? Currency() : q.Fields(2).AsCurrency();
        // A missing rate means 1, not 0. FromNode applies the same default, so a line reads the
        // same from the table and from a snapshot.
        line.Rate = q.Fields(3).IsNull() ? Currency(1) : q.Fields(3).AsCurrency();
        line.Subsidiary = q.Fields(4).IsNull() ? 0 : q.Fields(4).AsInteger();
        line.Description = q.Fields(5).AsString();
        line.DeptNo = q.Fields(6).AsString();
        line.ProjectNo = q.Fields(7).AsString();
        // Without an amount in the line's currency the base amount stands in for it, which agrees
        // with the default rate of 1.
        line.PrimeAmount = q.Fields(8).IsNull() ? line.GLAmount : q.Fields(8).AsCurrency();
        v.Lines.push_back(line);
    }
    q.Close();
    return v;
}

QByteArray TVoucherSnapshot::Write(const TVoucherCopy& v)
{
    // The child names written here are the ones FromNode looks up, so a rename needs both sides
    // changed and would still lose the field in snapshots already stored.
    TNvXMLDocument doc(QStringLiteral("KESTROVA"), riList);
    TNvXMLNode* e = doc.TransactionList().AddChild(ElementName);
    riPut(*e, "SOURCE", v.Source);
    riPut(*e, "TRANSTYPE", v.TransType);
    riPut(*e, "TRANSDESCRIPTION", v.TransDescription);
    riPut(*e, "JVNUMBER", v.JVNumber);
    // Dates in one fixed form, whatever the user's date format.
    riPut(*e, "TRANSDATE", v.TransDate.isValid() ? v.TransDate.toString(Qt::ISODate) : QString());
    riPut(*e, "GLACCOUNT", v.GLAccount);
    riPut(*e, "JVAMOUNT", v.JVAmount.ToString());
    riPut(*e, "PAYEE", v.Payee);
    riPut(*e, "CHEQUENO", v.ChequeNo);
    for (const TVoucherLineCopy& l : v.Lines) {
        TNvXMLNode* n = e->AddChild(QStringLiteral("ACCOUNTLINE"));
        riPut(*n, "GLACCOUNT", l.GLAccount);
        riPut(*n, "GLAMOUNT", l.GLAmount.ToString());
        riPut(*n, "RATE", l.Rate.ToString());
        // 0 stands for no subsidiary and is left out; FromNode turns the missing element back into
        // 0.
        riPut(*n, "SUBSIDIARY", l.Subsidiary ? QString::number(l.Subsidiary) : QString());
        riPut(*n, "DESCRIPTION", l.Description);
        riPut(*n, "DEPTNO", l.DeptNo);
        riPut(*n, "PROJECTNO", l.ProjectNo);
        riPut(*n, "PRIMEAMOUNT", l.PrimeAmount.ToString());
    }
    return doc.SaveToBytes();
}

TVoucherCopy TVoucherSnapshot::FromNode(const TNvXMLNode& e)
{
    // The element name is checked before any field is read, because an invoice element would
    // otherwise come through as a voucher with mostly empty fields.
    if (e.NodeName() != ElementName)
        throw Exception(RI_NOT_A_VOUCHER.Text());
    TVoucherCopy v;
    v.Source = riTrimmed(riText(e, "SOURCE"), 2);
    v.TransType = riTrimmed(riText(e, "TRANSTYPE"), 3);
    // Texts are cut to fixed lengths on reading, not on writing: a description of 2050 characters
    // is stored whole in the snapshot and comes back as its first 2000.
    v.TransDescription = riTrimmed(riText(e, "TRANSDESCRIPTION"), 2000);
    v.JVNumber = riTrimmed(riText(e, "JVNUMBER"), 30);
    const QString date = riText(e, "TRANSDATE");
    // A voucher without a date is valid and leaves TransDate invalid, just as Read does for a null
    // date. Only text that is present but is no ISO date raises.
    if (!date.isEmpty()) {
        v.TransDate = QDate::fromString(date, Qt::ISODate);
        if (!v.TransDate.isValid())
            throw EDocumentInvalid();
    }
    v.GLAccount = riTrimmed(riText(e, "GLACCOUNT"), 30);
    v.JVAmount = riAmount(e, "JVAMOUNT");
    v.Payee = riTrimmed(riText(e, "PAYEE"), 240);
    v.ChequeNo = riTrimmed(riText(e, "CHEQUENO"), 30);
    for (int i = 0; i < e.ChildCount(); ++i) {
        const TNvXMLNode& n = *e.Child(i);
        // Header fields and lines are children of the same element, so everything that is not a
        // line is passed over here. Lines keep their order in the document.
        if (n.NodeName() != QLatin1String("ACCOUNTLINE"))
            continue;
        TVoucherLineCopy l;
        l.GLAccount = riTrimmed(riText(n, "GLACCOUNT"), 30);
        l.GLAmount = riAmount(n, "GLAMOUNT");
        // riAmount would give 0 for a missing rate, so emptiness is tested first and gives 1.
        l.Rate = riText(n, "RATE").isEmpty() ? Currency(1) : riAmount(n, "RATE");
        // Starts as true because toInt is not called for an empty subsidiary, which is valid and
        // means 0. Text such as "12x" sets it to false and the document is refused.
        bool ok = true;
        const QString subsidiary = riText(n, "SUBSIDIARY");
        l.Subsidiary = subsidiary.isEmpty() ? 0 : subsidiary.toInt(&ok);
        if (!ok)
            throw EDocumentInvalid();
        l.Description = riTrimmed(riText(n, "DESCRIPTION"), 80);
        l.DeptNo = riTrimmed(riText(n, "DEPTNO"), 30);
        l.ProjectNo = riTrimmed(riText(n, "PROJECTNO"), 30);
        // The same fallback as in Read: a line with GLAMOUNT 80 and no PRIMEAMOUNT gets 80 for
        // both.
        l.PrimeAmount = riText(n, "PRIMEAMOUNT").isEmpty() ? l.GLAmount : riAmount(n, "PRIMEAMOUNT");
        v.Lines.push_back(l);
    }
    return v;
}

TVoucherCopy TVoucherSnapshot::FromBytes(const QByteArray& data)
{
    // The count is checked before Child(0) is taken, so an empty list raises the message instead
    // of reaching for a node that is not there.
    const std::unique_ptr<TNvXMLDocument> doc = TNvXMLDocument::LoadFromBytes(data, riList);
    if (!doc || doc->TransactionList().ChildCount() != 1)
        throw Exception(RI_NOT_ONE_DOCUMENT.Text());
    return FromNode(*doc->TransactionList().Child(0));
}

// ------------------------------------------------------------------ readers

void TCustomRecurringInvoice::LoadDocument(const QString& columnName)
{
    // Emptied before the new blob is read, so a load that fails leaves no document behind rather
    // than the previous one, which could be mistaken for the requested one.
    Document.reset();
    const QByteArray data = SQL->FieldByName(columnName).AsBytes();
    Document = TNvXMLDocument::LoadFromBytes(data, riList);
}

void TCustomRecurringInvoice::LoadMemorizeData(const QString& memorizeNo)
{
    ExecSQLValues(*SQL, QStringLiteral("select MemorizeData from MemorizeDetail where MemorizeNo = ?"), {memorizeNo});
    if (SQL->Eof()) {
        SQL->Close();
        throw Exception(Format(RI_MEMORIZED_NOT_FOUND.Text(), {memorizeNo}));
    }
    // The blob is read from the open row, so the statement can be closed only after parsing. The
    // catch closes it on failure too, leaving it ready for the caller's next query.
    try {
        LoadDocument(QStringLiteral("MemorizeData"));
    } catch (...) {
        SQL->Close();
        throw;
    }
    SQL->Close();
}

int TCustomRecurringInvoice::ContentCount() const
{
    // Gives 0 before the first load and after a failed one, so the tests for exactly one
    // transaction also cover a missing document.
    return Document ? Document->TransactionList().ChildCount() : 0;
}

TNvXMLNode* TCustomRecurringInvoice::Content(int index) const
{
    // The node belongs to Document and lasts only until the next load or the end of the reader.
    return Document ? Document->TransactionList().Child(index) : nullptr;
}

std::vector<std::unique_ptr<TNvXMLDocument>> TObjCopyDetail::LoadSingleDocuments(
    TIBSQL* sql, const QStringList& memorizeNos, const QString& element, const std::function<void(const QString& number)>& refuse)
{
    // Results follow the order of memorizeNos, and a number given twice yields two separate
    // documents. One failure discards those already read, so the caller gets either the whole set
    // or an exception.
    std::vector<std::unique_ptr<TNvXMLDocument>> documents;
    for (const QString& number : memorizeNos) {
        TObjCopyDetail reader(sql);
        reader.LoadMemorizeData(number);
        // The count must come first: Content(0) is dereferenced only once exactly one transaction
        // is known to be there.
        if (reader.ContentCount() != 1 || reader.Content(0)->NodeName() != element) {
            refuse(number);
            // A refusal that does not raise still keeps the document out.
            throw EAssertionFailed(QStringLiteral("Invalid Document"));
        }
        // Ownership moves out of the reader, which ends with this pass of the loop; the parsed
        // document lives on in the result.
        documents.push_back(std::move(reader.Document));
    }
    return documents;
}

const TNvXMLNode& TCustomRecurringInvoice::SingleContent() const
{
    // The reference returned points into Document, so the caller must keep this reader alive and
    // load nothing else while using it.
    if (ContentCount() != 1)
        throw EDocumentInvalid();
    return *Content(0);
}

TVoucherCopy TCustomRecurringInvoice::SingleVoucher() const
{
    // Unlike SingleContent this returns a copy, which stays valid after the reader is gone or has
    // loaded another document.
    if (ContentCount() != 1)
        throw Exception(RI_NOT_ONE_DOCUMENT.Text());
    return TVoucherSnapshot::FromNode(*Content(0));
}

void TObjRecurringInvoice::LoadRecurringDetail(int id, int seq)
{
    // The values are bound as seq, then id, because the placeholder for Seq stands in the join,
    // ahead of the one in the where clause. Swapping them would read another row without any
    // error.
    ExecSQLValues(*SQL, QStringLiteral("select m.RecurringData, m.PersonId, m.GLAccount, m.TransType, d.ESTIMATEDDATE, "
                                       "d.ESTDESCRIPTION, d.ESTINVOICENO from Recurring m inner join RecurringDetail d "
                                       "on m.Id = d.Id and d.Seq = ? where m.Id = ?"),
                  {seq, id});
    if (SQL->Eof()) {
        SQL->Close();
        throw Exception(RI_DATA_DELETED.Text());
    }
    try {
        // Header is filled before the blob is parsed. If parsing raises, Header already holds this
        // row while Document is empty, so neither should be used after an exception.
        Header.PersonId = SQL->Fields(1).IsNull() ? 0 : SQL->Fields(1).AsInteger();
        Header.GLAccount = SQL->Fields(2).AsString();
        Header.EstimatedDate = SQL->Fields(4).IsNull() ? QDate() : SQL->Fields(4).AsDateTime().ToQDate();
        Header.EstDescription = SQL->Fields(5).AsString();
        Header.EstInvoiceNo = SQL->Fields(6).AsString();
        LoadDocument(QStringLiteral("RecurringData"));
    } catch (...) {
        SQL->Close();
        throw;
    }
    SQL->Close();
}

const TNvXMLNode& TObjRecurringInvoice::LoadOccurrence(int id, int seq)
{
    // The order is lock, check, read. A check made before the lock could pass on two workstations
    // at once, and both would then create the occurrence.
    TPost_Recurring schedule;
    if (!schedule.LockRecord(*SQL, id, true))
        throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    // An occurrence made by another user meanwhile is not made twice.
    RefuseIfMade(id, seq);
    LoadRecurringDetail(id, seq);
    return SingleContent();
}

void TObjRecurringInvoice::RefuseIfMade(int id, int seq)
{
    // Runs on the reader's own statement, so it must come before LoadRecurringDetail or after that
    // has closed its query.
    ExecSQLValues(*SQL, QStringLiteral("select d.Status, d.InvoiceId, m.RecurringNo, m.TransType from RecurringDetail d inner "
                                       "join Recurring m on m.Id = d.Id where d.Id = ? and d.Seq = ?"),
                  {id, seq});
    // A row counts as made only with Status 1 and an InvoiceId. A row that does not exist counts
    // as not made; LoadOccurrence then has it refused by LoadRecurringDetail.
    const bool done = !SQL->Eof() && !SQL->Fields(0).IsNull() && SQL->Fields(0).AsInteger() == 1 && !SQL->Fields(1).IsNull();
    const int madeID = done ? SQL->Fields(1).AsInteger() : 0;
    // The number and type are taken before the close, as the message and the choice of table below
    // still need them.
    const QString recurringNo = SQL->Eof() ? QString() : SQL->Fields(2).AsString();
    const int type = SQL->Eof() || SQL->Fields(3).IsNull() ? 0 : SQL->Fields(3).AsInteger();
    SQL->Close();
    if (!done)
        return;
    // A row whose document was deleted since is to be made again.
    const QString sql = type == 65   ? QStringLiteral("select ARInvoiceId from ARInv where ARInvoiceId = ?")
                        : type == 80 ? QStringLiteral("select APInvoiceId from APInv where APInvoiceId = ?")
                                     : QStringLiteral("select JVId from JV where JVId = ?");
    // For a row of type 65 with Status 1 and InvoiceId 512, ARInv is searched for 512: if found,
    // the row is refused; if the invoice is gone, the method returns and the row may be made
    // again. The answer is kept in a variable so the statement is closed before the exception.
    const bool exists = SelectExists(*SQL, sql, {madeID});
    SQL->Close();
    if (exists)
        throw Exception(Format(RI_ALREADY_CREATED.Text(), {recurringNo}));
}

void TObjRecurringInvoice::MarkDetailInvoiced(int id, int seq, int documentId)
{
    // Neither locks nor checks anything, so the schedule must already be held and the row tested,
    // as MarkDetailInvoicedAgain does just before calling it.
    ExecSQLValues(*SQL, QStringLiteral("update RecurringDetail set InvoiceId = ?, Status = 1 where Id = ? and Seq = ?"),
                  {documentId, id, seq});
}

void TObjRecurringInvoice::MarkDetailInvoicedAgain(int id, int seq, int documentId)
{
    // The same lock and check as in LoadOccurrence, but without reading the snapshot, so Header
    // and Document stay as they were.
    TPost_Recurring schedule;
    if (!schedule.LockRecord(*SQL, id, true))
        throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    RefuseIfMade(id, seq);
    MarkDetailInvoiced(id, seq, documentId);
    SQL->Close();
}

// ------------------------------------------------------------------ memorizing

int TMemorizeDetail::Memorize(TIBSQL& q, int transactionID, int typeCode, const QString& memorizeNo,
                              const QString& description, int userID, bool isAdministrator)
{
    // Trimmed once, before both the check and the insert, so " 12 " and "12" are the same number
    // and blanks alone count as empty.
    const QString number = memorizeNo.trimmed();
    if (number.isEmpty())
        throw Exception(Format(RI_MUST_HAVE_VALUE.Text(), {RI_MEMORIZE_NO.Text()}));
    // The search does not look at the type, so a number used by a memorized transaction of one
    // type is refused for all others as well.
    if (SelectExists(q, QStringLiteral("select ID from MemorizeDetail where MemorizeNo = ?"), {number}))
        throw Exception(Format(RI_ALREADY_EXIST.Text(), {RI_NUMBER.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')}));
    const int jvid = SelectInteger(q, QStringLiteral("select JVID from JV where TransactionID = ?"), {transactionID});
    if (jvid == 0)
        throw Exception(RI_DATA_DELETED.Text());
    // The snapshot always comes from JV, whatever typeCode says; the code is only stored, and
    // ListForUser filters by it later.
    const QByteArray data = TVoucherSnapshot::Write(TVoucherSnapshot::Read(q, jvid));
    // The ID is fetched before the insert because the assignment row and the return value need it
    // too.
    const int id = SelectInteger(q, QStringLiteral("select MemorizeID from GetMemorizeDetailID"));
    ExecSQLValues(q, QStringLiteral("insert into MemorizeDetail (ID, MemorizeNo, Description, MemorizeData, TransType) "
                                    "values (?, ?, ?, ?, ?)"),
                  {id, number, description.left(256), data, typeCode});
    // Without this row a user restricted to assigned transactions would not find his own new entry
    // in ListForUser.
    if (!isAdministrator)
        ExecSQLValues(q, QStringLiteral("insert into Users_MemTrans (UserID, MemorizeID) values (?, ?)"), {userID, id});
    return id;
}

QList<QStringList> TMemorizeDetail::ListForUser(TIBSQL& q, int typeCode, int userID, bool onlyAssigned)
{
    QList<QStringList> rows;
    // The inner join drops transactions that have no assignment to this user; the other query
    // leaves userID out altogether.
    if (onlyAssigned)
        ExecSQLValues(q, QStringLiteral("select m.MemorizeNo, m.Description from MemorizeDetail m inner join Users_MemTrans u "
                                        "on u.MemorizeID = m.ID where m.TransType = ? and u.UserID = ? order by m.MemorizeNo"),
                      {typeCode, userID});
    else
        ExecSQLValues(q, QStringLiteral("select MemorizeNo, Description from MemorizeDetail where TransType = ? "
                                        "order by MemorizeNo"),
                      {typeCode});
    for (; !q.Eof(); q.Next())
        rows << QStringList{q.Fields(0).AsString(), q.Fields(1).AsString()};
    q.Close();
    return rows;
}

// ------------------------------------------------------------------ recurring schedules

// ------------------------------------------------------------------ schedule sources

int TRecurringSource::KeyOf(TIBSQL& q, int type, int transactionID)
{
    // For type 65 only rows with DeliveryOrder 0 qualify. Another row of the same transaction
    // gives key 0, which Read reports as deleted data.
    const QString sql = type == 65   ? QStringLiteral("select ARInvoiceId from ARInv where TransactionId = ? and DeliveryOrder = 0")
                        : type == 80 ? QStringLiteral("select APInvoiceId from APInv where TransactionId = ?")
                                     : QStringLiteral("select JVId from JV where TransactionId = ?");
    const int key = SelectInteger(q, sql, {transactionID});
    q.Close();
    return key;
}

QChar TRecurringSource::LinkKind(int type)
{
    // Read locks with this letter and CreateFromDocument links with it, so both reach the same
    // kind of document. Types other than 65 and 80 all give '_'.
    return type == 65 ? QLatin1Char('A') : type == 80 ? QLatin1Char('P') : QLatin1Char('_');
}

bool TRecurringSource::IsScheduled(TIBSQL& q, int type, int key)
{
    // A null link is read as 0 and means not scheduled; a key that matches no document gives the
    // same answer.
    const QString sql = type == 65   ? QStringLiteral("select coalesce(RecurringId, 0) from ARInv where ARInvoiceId = ?")
                        : type == 80 ? QStringLiteral("select coalesce(RecurringId, 0) from APInv where APInvoiceId = ?")
                                     : QStringLiteral("select coalesce(RecurringId, 0) from JV where JVId = ?");
    const bool scheduled = SelectInteger(q, sql, {key}) != 0;
    q.Close();
    return scheduled;
}

TRecurringSource TRecurringSource::Read(TIBSQL& q, int type, int transactionID)
{
    TRecurringSource s;
    s.Key = KeyOf(q, type, transactionID);
    // Tested before locking, since key 0 names no document.
    if (s.Key == 0)
        throw Exception(RI_DATA_DELETED.Text());
    // The source stays locked while the schedule is prepared, so nobody changes or deletes it
    // under the new schedule.
    TPost_Recurring lock;
    // The lock comes before the snapshot, otherwise the stored copy could differ from the document
    // the schedule is linked to.
    lock.LockTransaction(q, s.Key, LinkKind(type), true);
    // An invoice proposes its own number, date, amount and description, and its person.
    const auto fromInvoice = [&s](const auto& c, const QByteArray& data, int person) {
        // Generic because the sales and purchase copies are different types that share these field
        // names; only the person's field differs, so it is passed separately.
        s.Data = data;
        s.Number = c.DocumentNo;
        s.Date = c.DocumentDate;
        s.Amount = c.DocumentAmount;
        s.Description = c.Description;
        s.PersonId = person;
    };
    if (type == 65) {
        const TSalesInvoiceCopy c = TSalesInvoiceSnapshot::Read(q, s.Key);
        fromInvoice(c, TSalesInvoiceSnapshot::Write(c), c.CustomerID);
    } else if (type == 80) {
        const TPurchaseInvoiceCopy c = TPurchaseInvoiceSnapshot::Read(q, s.Key);
        fromInvoice(c, TPurchaseInvoiceSnapshot::Write(c), c.VendorID);
    } else {
        const TVoucherCopy v = TVoucherSnapshot::Read(q, s.Key);
        s.Data = TVoucherSnapshot::Write(v);
        s.Number = v.JVNumber;
        s.Date = v.TransDate;
        s.Amount = v.JVAmount;
        s.Description = v.TransDescription;
        // Only payments and deposits propose an account. PersonId stays 0 for every voucher.
        if (type != 95)
            s.GLAccount = v.GLAccount;
    }
    return s;
}

Currency TRecurringSource::AmountOf(int type, const QByteArray& data)
{
    // A schedule without a snapshot has the amount zero and is not an error, while bytes that are
    // present must parse.
    if (data.isEmpty())
        return Currency();
    if (type == 65 || type == 80) {
        const std::unique_ptr<TNvXMLDocument> doc = TNvXMLDocument::LoadFromBytes(data, riList);
        if (!doc || doc->TransactionList().ChildCount() != 1)
            throw Exception(RI_NOT_ONE_DOCUMENT.Text());
        const TNvXMLNode& e = *doc->TransactionList().Child(0);
        // The whole invoice is read back to get its amount, so a fault in another field of the
        // snapshot can raise here too.
        return type == 65 ? TSalesInvoiceSnapshot::FromNode(e).DocumentAmount
                          : TPurchaseInvoiceSnapshot::FromNode(e).DocumentAmount;
    }
    if (type == 95 || type == 100 || type == 105)
        return TVoucherSnapshot::FromBytes(data).JVAmount;
    return Currency();
}

int TRecurringObj::CreateFromDocument(TIBSQL& q, int transactionID, int typeCode)
{
    // Any other type returns 0 before anything is read, locked or written, so 0 tells the caller
    // that no schedule was made.
    if (typeCode != 65 && typeCode != 80 && typeCode != 95 && typeCode != 100 && typeCode != 105)
        return 0;
    const TRecurringSource src = TRecurringSource::Read(q, typeCode, transactionID);
    TActivityNumber_Recurring numbers;
    QString number = numbers.GetNextNumber(&q);
    // Used when the counter proposes no number, so numbering then begins at 1000 or at the next
    // free number after the check below.
    if (number.isEmpty())
        number = QStringLiteral("1000");
    // A number another schedule took since: the next free one.
    number = numbers.FindFreeNumber(&q, number, -1);
    const int id = SelectInteger(q, QStringLiteral("select RecurringID from GetRecurringID"));
    // RecurringTotal 2 matches the two detail rows inserted below. A person of 0 or an empty
    // account is stored as null, which LoadRecurringDetail turns back into 0 and an empty text.
    ExecSQLValues(q, QStringLiteral("insert into Recurring (ID, RecurringNo, Description, TransType, Perioda, RecurringTotal, "
                                    "IsAssignInvNo, StartInvNo, PersonId, GLAccount, RecurringData, Status) values (?, ?, ?, ?, "
                                    "3, 2, 0, ?, ?, ?, ?, 0)"),
                  {id, number, src.Description.left(256), typeCode, src.Number,
                   src.PersonId > 0 ? QVariant(src.PersonId) : QVariant(),
                   src.GLAccount.isEmpty() ? QVariant() : QVariant(src.GLAccount), src.Data});
    // The document itself is the first, executed occurrence; the next one is due a month later.
    ExecSQLValues(q, QStringLiteral("insert into RecurringDetail (ID, SEQ, ESTIMATEDAMOUNT, ESTIMATEDDATE, STATUS, INVOICEID, "
                                    "ESTDESCRIPTION, ESTINVOICENO) values (?, 1, ?, ?, 1, ?, ?, ?)"),
                  {id, QVariant::fromValue(src.Amount), src.Date, src.Key, src.Description.left(100), src.Number});
    // Status 0 without an INVOICEID marks the row as pending for RefuseIfMade, while the first row
    // carries Status 1 and the source's key. addMonths falls back to the last day of a shorter
    // month: 31 January gives 28 or 29 February.
    ExecSQLValues(q, QStringLiteral("insert into RecurringDetail (ID, SEQ, ESTIMATEDAMOUNT, ESTIMATEDDATE, STATUS) "
                                    "values (?, 2, ?, ?, 0)"),
                  {id, QVariant::fromValue(src.Amount), src.Date.addMonths(1)});
    q.Close();
    TPost_Recurring link;
    link.SetRecurringID(q, id, src.Key, TRecurringSource::LinkKind(typeCode));
    // A second statement in the same database and transaction as q, so the stored counter is kept
    // or rolled back together with the schedule.
    TIBSQL counter;
    counter.SetDatabase(q.Database());
    counter.SetTransaction(q.Transaction());
    // Saves the number really used, after the search for a free one. If 1005 was proposed but
    // taken and 1006 was free, 1006 is stored.
    numbers.SaveNextNumber(&counter, number, true);
    return id;
}
