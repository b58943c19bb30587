/*
 * Keeps one serial-number entry document: a header row that names a stock transaction of one of
 * twelve kinds, for whose lines serial numbers are entered. A table indexed by the kind supplies
 * the SQL that lists the transactions still short of numbers, reads their lines and locks their
 * header. Opening fills the header, each setter passes through BeginEdit, and SerialNumberData
 * prepares one line for the entry of its numbers. Those numbers are written in the document's own
 * database transaction, so saving or cancelling settles them together with the header. The flags
 * for a held transaction and for entered numbers are only valid within one database transaction
 * and are cleared whenever it ends.
 */
#include "inventory/InputSerialNumberDM.h"

#include "core/ActivityNumber.h"
#include "core/DocumentStatements.h"
#include "core/LockConflictUnit.h"
#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/SNText.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"
#include "core/PostAudit.h"

#include <QtCore/QVariant>
#include <limits>

using namespace ProjectResourceString;

namespace {

QVariant SneDay(TDateTime d) { return QVariant::fromValue(d); }
// Zero or less becomes a null variant, so a document without a template stores NULL; OpenEntry
// turns the NULL back into 0.
QVariant SneInt(int v) { return v > 0 ? QVariant(v) : QVariant(); }

// The TemplateType under which NewRow looks for the default template.
constexpr int SneTemplateType = 30;

// Where the transactions of each kind live.
struct SneTxKind {
    const char* Select;      // first two lines of the transaction list
    // Kinds without a person take the Name column from the header's description instead, so the
    // list has four columns either way.
    const char* Person;      // third line, or ""
    // Opens the where clause and ends in "and": Filter, Quantity and Last make valid SQL only when
    // joined in this order.
    const char* Filter;
    // Left side of the comparison, the line's quantity in base units; Last holds the right side,
    // the quantity already covered by numbers. A line of 5 with ratio 12 gives 60, so its
    // transaction stays listed while its numbers add up to 50 and drops out at 60.
    const char* Quantity;
    const char* Last;        // the last line; its parameter is the document's own transaction
    const char* Header;      // header table and key, for the hold
    const char* HeaderKey;
    const char* Detail;      // line table, its key, description, quantity, unit and link columns
    const char* DetailKey;
    // The column prefixes are the aliases used in Lines(): "a" for the line table, "I" for Item. A
    // new row must keep to them.
    const char* Description;
    const char* LineQuantity;
    const char* Unit;
    // Where the kind has no link column the text "null" is selected in its place, which makes
    // Linked false for its lines.
    const char* Link;
    int Direction;           // 1 in, -1 out, 0 transfer; adjustments follow the line's sign
    // Whether a duplicate number is warned about; adjustments ignore this and go by the line's
    // sign in SerialNumberData.
    bool Warn;
};

// Kind n stands at index n - 1, in the same order as the names in JournalSource. Kinds 1 and 2
// share the ARINV tables and differ by DeliveryOrder; 3 and 4 share APINV and differ by Posted.
// Outgoing kinds negate SNSign so that numbers taken out compare as a positive quantity, while the
// transfer sums without the sign and also lists transactions with lines that have no item-history
// id yet. Because "and" binds before "or", the document's own transaction is listed even when its
// numbers are complete.
const SneTxKind SneKinds[12] = {
    {"Select Distinct M.ARInvoiceID TxID, M.InvoiceNo TxNo, M.InvoiceDate TxDate, p.Name from arinvdet a "
     "inner join arinv m on m.arinvoiceid=a.arinvoiceid and m.DeliveryOrder=1",
     "inner join persondata p on m.customerID=p.ID", "where a.itemhistid is not null and",
     "(cast(a.Quantity as double precision) * cast(a.UnitRatio as double precision) <>",
     "(select coalesce(sum(-SNSign*cast(Quantity as numeric(18,4))),0) from snhistory where itemhistid=a.itemhistid)) "
     "or m.ArinvoiceID=?",
     "ARINV", "ARINVOICEID", "ARINVDET", "ARINVOICEID", "a.ITEMOVDESC", "a.QUANTITY", "a.ITEMUNIT", "a.DOID", -1, false},
    {"Select Distinct M.ARInvoiceID TxID, M.InvoiceNo TxNo, M.InvoiceDate TxDate, p.Name from arinvdet a "
     "inner join arinv m on m.arinvoiceid=a.arinvoiceid and m.DeliveryOrder=0",
     "inner join persondata p on m.customerID=p.ID", "where a.DOID is null and a.itemhistid is not null and",
     "(cast(a.Quantity as double precision) * cast(a.UnitRatio as double precision) <>",
     "(select coalesce(sum(-SNSign*cast(Quantity as numeric(18,4))),0) from snhistory where itemhistid=a.itemhistid)) "
     "or m.ArinvoiceID=?",
     "ARINV", "ARINVOICEID", "ARINVDET", "ARINVOICEID", "a.ITEMOVDESC", "a.QUANTITY", "a.ITEMUNIT", "a.DOID", -1, false},
    {"Select Distinct M.APInvoiceID TxID, M.InvoiceNo TxNo, M.InvoiceDate TxDate, p.Name from apitmdet a "
     "inner join apinv m on m.apinvoiceid=a.apinvoiceid and m.Posted=0",
     "inner join persondata p on m.vendorID=p.ID", "where a.itemhistid is not null and",
     "(cast(a.Quantity as double precision) * cast(a.UnitRatio as double precision) <>",
     "(select coalesce(sum(SNSign*cast(Quantity as numeric(18,4))),0) from snhistory where itemhistid=a.itemhistid)) "
     "or m.APInvoiceID=?",
     "APINV", "APINVOICEID", "APITMDET", "APINVOICEID", "a.ITEMOVDESC", "a.QUANTITY", "a.ITEMUNIT", "a.RIID", 1, true},
    {"Select Distinct M.APInvoiceID TxID, M.InvoiceNo TxNo, M.InvoiceDate TxDate, p.Name from apitmdet a "
     "inner join apinv m on m.apinvoiceid=a.apinvoiceid and m.Posted=1",
     "inner join persondata p on m.vendorID=p.ID", "where a.RIID is null and a.itemhistid is not null and",
     "(cast(a.Quantity as double precision) * cast(a.UnitRatio as double precision) <>",
     "(select coalesce(sum(SNSign*cast(Quantity as numeric(18,4))),0) from snhistory where itemhistid=a.itemhistid)) "
     "or m.APInvoiceID=?",
     "APINV", "APINVOICEID", "APITMDET", "APINVOICEID", "a.ITEMOVDESC", "a.QUANTITY", "a.ITEMUNIT", "a.RIID", 1, true},
    {"Select Distinct M.APReturnID TxID, M.InvoiceNo TxNo, M.InvoiceDate TxDate, p.Name from apretdet a "
     "inner join apreturn m on m.APReturnID=a.APReturnID",
     "inner join persondata p on m.VendorID=p.ID", "where a.itemhistid is not null and",
     "(cast(a.Quantity as double precision) * cast(a.UnitRatio as double precision) <>",
     "(select coalesce(sum(-SNSign*cast(Quantity as numeric(18,4))),0) from snhistory where itemhistid=a.itemhistid)) "
     "or m.APReturnID=?",
     "APRETURN", "APRETURNID", "APRETDET", "APRETURNID", "a.ITEMDESCRIPTION", "a.QUANTITY", "a.ITEMUNIT", "null", -1,
     false},
    {"Select Distinct M.ARRefundID TxID, M.InvoiceNo TxNo, M.InvoiceDate TxDate, p.Name from arrefdet a "
     "inner join arrefund m on m.arrefundid=a.arrefundid",
     "inner join persondata p on m.CustomerID=p.ID", "where a.itemhistid is not null and",
     "(cast(a.Quantity as double precision) * cast(a.UnitRatio as double precision) <>",
     "(select coalesce(sum(SNSign*cast(Quantity as numeric(18,4))),0) from snhistory where itemhistid=a.itemhistid)) "
     "or m.ARRefundID=?",
     "ARREFUND", "ARREFUNDID", "ARREFDET", "ARREFUNDID", "a.ITEMOVDESC", "a.QUANTITY", "a.ITEMUNIT", "null", 1, false},
    {"Select Distinct M.ItemAdjID TxID, M.AdjNo TxNo, M.AdjDate TxDate, m.Description Name from ItAdjdet a "
     "inner join ItemAdj m on m.ItemAdjID=a.ItemAdjID",
     "", "where a.itemhistid is not null and",
     "(cast(a.QtyDifference as double precision) * cast(a.UnitRatio as double precision) <>",
     "(select coalesce(sum(SNSign*cast(Quantity as numeric(18,4))),0) from snhistory where itemhistid=a.itemhistid)) "
     "or m.ItemAdjID=?",
     "ITEMADJ", "ITEMADJID", "ITADJDET", "ITEMADJID", "I.ITEMDESCRIPTION", "a.QTYDIFFERENCE", "a.ITEMUNIT", "null", 0,
     false},
    {"Select Distinct M.MfID TxID, M.MfNo TxNo, M.SheetDate TxDate, m.Description Name from Mfshtdet a "
     "inner join Mfsht m on m.MfID=a.MfID",
     "", "where a.itemhistid is not null and",
     "(cast(a.Quantity as double precision) * cast(a.UnitRatio as double precision) <>",
     "(select coalesce(sum(-SNSign*cast(Quantity as numeric(18,4))),0) from snhistory where itemhistid=a.itemhistid)) "
     "or m.MFID=?",
     "MFSHT", "MFID", "MFSHTDET", "MFID", "a.ITEMOVDESC", "a.QUANTITY", "a.ITEMUNIT", "null", -1, false},
    {"Select Distinct M.TransferID TxID, M.TransferNo TxNo, M.TransferDate TxDate, m.Description Name from WTRANDET a "
     "inner join WTRAN m on m.TransferID=a.TransferID ",
     "", "where ( a.itemhistid is not null and ",
     "(cast(a.Quantity as double precision) * cast(a.UnitRatio as double precision) <>",
     "(select coalesce(sum(cast(Quantity as numeric(18,4))),0) from snhistory where itemhistid=a.itemhistid))) "
     "or (m.TransferID=?) or (a.itemhistid is null)",
     "WTRAN", "TRANSFERID", "WTRANDET", "TRANSFERID", "I.ITEMDESCRIPTION", "a.QUANTITY", "a.ITEMUNIT", "null", 0, false},
    {"Select Distinct M.ID TxID, M.ReleaseNo TxNo, M.ReleaseDate TxDate, m.Description Name from MatRlsdet a "
     "inner join MatRls m on m.ID=a.ID",
     "", "where a.itemhistid is not null and",
     "(cast(a.Quantity as double precision) * cast(a.UnitRatio as double precision) <>",
     "(select coalesce(sum(-SNSign*cast(Quantity as numeric(18,4))),0) from snhistory where itemhistid=a.itemhistid)) "
     "or m.ID=?",
     "MATRLS", "ID", "MATRLSDET", "ID", "I.ITEMDESCRIPTION", "a.QUANTITY", "a.UNIT", "null", -1, false},
    {"Select Distinct M.ID TxID, M.ResultNo TxNo, M.ResultDate TxDate, m.Description Name from ProdResultDet a "
     "inner join ProdResult m on m.id=a.id ",
     "", "where a.itemhistid is not null and",
     "(cast(a.Quantity as double precision) * cast(a.UnitRatio as double precision) <>",
     "(select coalesce(sum(SNSign*cast(Quantity as numeric(18,4))),0) from snhistory where itemhistid=a.itemhistid)) "
     "or m.ID=?",
     "PRODRESULT", "ID", "PRODRESULTDET", "ID", "I.ITEMDESCRIPTION", "a.QUANTITY", "a.UNIT", "null", 1, false},
    {"Select Distinct M.ID TxID, M.UsedNo TxNo, M.UsedDate TxDate, m.Description Name from MatInUsedItem a "
     "inner join MatInUsed  m on m.ID=a.ID",
     "", "where a.itemhistid is not null and",
     "(cast(a.Quantity as double precision) * cast(a.UnitRatio as double precision) <>",
     "(select coalesce(sum(-SNSign*cast(Quantity as numeric(18,4))),0) from snhistory where itemhistid=a.itemhistid)) "
     "or m.ID=?",
     "MATINUSED", "ID", "MATINUSEDITEM", "ID", "I.ITEMDESCRIPTION", "a.QUANTITY", "a.UNIT", "null", -1, false},
};

// Null for 0, the value of a document without a kind, and for anything else outside 1 to 12;
// callers must test the pointer.
const SneTxKind* SneKind(int type) { return type >= 1 && type <= 12 ? &SneKinds[type - 1] : nullptr; }

} // namespace

TdmTransactionSN::TdmTransactionSN(QObject* owner, TIBDatabase* database, int userID, TIBTransaction* transaction)
    : TEnteredDocumentSession(owner, userID, transaction, database), FPoster(std::make_unique<TPost_SNEntry>()),
      FNumbering(std::make_unique<TActivityNumber_SNEntry>())
{
}

// Defined here, where the poster and numbering types are complete, as unique_ptr needs in order to
// destroy them.
TdmTransactionSN::~TdmTransactionSN() = default;

TActivityNumber& TdmTransactionSN::Numbering() { return *FNumbering; }

QString TdmTransactionSN::JournalSource(int type)
{
    // Same order as SneKinds; a kind inserted in one table must be inserted in the other.
    static const char* const sources[12] = {"ARDLV", "ARINV", "APRCV", "APINV", "APRTR", "ARRTR",
                                            "ITADJ", "PRJOB", "",      "PDMR",  "PDRES", "INUSE"};
    return type >= 1 && type <= 12 ? QString::fromLatin1(sources[type - 1]) : QString();
}

QString TdmTransactionSN::TypeName(int type)
{
    return SNText::TypeNameText(type);
}

void TdmTransactionSN::SetupDataSets()
{
    ConnectSession();
}

void TdmTransactionSN::Caption()
{
    // A new document gets an empty title because its EntryNo is still the placeholder set by
    // NewRow.
    if (OnSetCaptionForm)
        OnSetCaptionForm(FIsNew ? QString() : FHeader.EntryNo);
}

void TdmTransactionSN::NewRow()
{
    FIsNew = true;
    if (OnSetCaptionForm)
        OnSetCaptionForm(QString());
    TIBSQL& q = *FSQL;
    FHeader = TSNEntryHeader();
    // The key is drawn before any row exists; the placeholder number below and the later insert
    // both use it.
    FHeader.EntryID = SelectInteger(q, QStringLiteral("Select EntryID from GET_SERIALNUMBERENTRYID"));
    FProposedNumber = FNumbering->GetNextNumber(&q);
    q.Close();
    // A stand-by number such as "$#57" for EntryID 57. The proposed number is kept apart in
    // FProposedNumber and reaches the header only in SaveEntry.
    FHeader.EntryNo = QStringLiteral("$#") + QString::number(FHeader.EntryID);
    FHeader.EntryDate = Date();
    ExecSQLValues(q, QStringLiteral("Select TemplateID from Template Where TemplateType = ? and IsDefTemplate = 1"),
                  {SneTemplateType});
    // Without a default template the TemplateID keeps the initial value of a fresh header.
    if (!q.Eof())
        FHeader.TemplateID = q.Fields(0).AsInteger();
    q.Close();
    // In Insert state BeginEdit returns at once, so a new document is neither locked nor checked
    // against the period until it is saved.
    FState = State::Insert;
    FRowStored = false;
    // Left empty so that the audit trail of the first save carries no old number.
    FNumberAtLoad.clear();
    FTransactions.clear();
    if (OnSetEntryNo)
        OnSetEntryNo(FProposedNumber);
}

// A negative id opens a new document. The stored and the new branch both end by announcing the
// transaction and the template, so the window refreshes the same way for either.
void TdmTransactionSN::OpenEntry(int entryID)
{
    // Only the flags are cleared here; the database transaction is not ended. The navigation
    // methods therefore call SaveData or CancelChanges first, which release the row lock these
    // flags stand for.
    FTransactionHeld = false;
    FNumbersEntered = false;
    if (entryID < 0) {
        NewRow();
    } else {
        TIBSQL& q = *FSQL;
        ExecSQLValues(q, QStringLiteral("select ENTRYID, ENTRYNO, ENTRYDATE, TRANSACTIONTYPE, TRANSACTIONID, PERSONCHARGE, "
                                        "TEMPLATEID from SERIALNUMBERENTRY where EntryID = ?"),
                      {entryID});
        // Checked before the header is replaced, so an entry that no longer exists raises an error
        // while the previous header is still in place.
        if (q.Eof()) {
            q.Close();
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {SNText::DOCUMENT_CAPTION.Text()}));
        }
        FHeader = TSNEntryHeader();
        FHeader.EntryID = q.Fields(0).AsInteger();
        FHeader.EntryNo = q.Fields(1).AsString();
        if (!q.Fields(2).IsNull())
            FHeader.EntryDate = q.Fields(2).AsDateTime();
        // NULL is read as 0, which means "none chosen" for the kind, the transaction and the
        // template alike.
        FHeader.TransactionType = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
        FHeader.TransactionID = q.Fields(4).IsNull() ? 0 : q.Fields(4).AsInteger();
        FHeader.PersonCharge = q.Fields(5).AsString();
        FHeader.TemplateID = q.Fields(6).IsNull() ? 0 : q.Fields(6).AsInteger();
        q.Close();
        FIsNew = false;
        FRowStored = true;
        FState = State::Browse;
        // The number as stored: EntryNoTyped compares against it and the audit trail reports it as
        // the old number. It is set before OnSetEntryNo, so a window that reports the new text
        // back through EntryNoTyped does not start an edit.
        FNumberAtLoad = FHeader.EntryNo;
        FProposedNumber = FHeader.EntryNo;
        if (OnSetEntryNo)
            OnSetEntryNo(FHeader.EntryNo);
        Caption();
        // The header is already filled, because the list query takes both the kind and the
        // document's own TransactionID from it.
        if (FHeader.TransactionType > 0)
            LoadTransactionList();
        else
            FTransactions.clear();
    }
    if (OnTransactionIDChange)
        OnTransactionIDChange();
    if (OnDoTemplate)
        OnDoTemplate();
}

// ------------------------------------------------------------------ editing

void TdmTransactionSN::BeginEdit()
{
    // Only the first change to a stored document goes further; in Insert or Edit state the work is
    // already done or not needed.
    if (FState != State::Browse)
        return;
    // The setters call this before they assign, so the date tested is the one the document had. A
    // newly typed date is tested in CheckBeforePost.
    CheckTransactionPeriod(*FSQL, STR_DATE.Text(), nullptr, FHeader.EntryDate, false);
    // A failed lock raises an error while the state is still Browse, so the setter's change is not
    // made and the next attempt tries the lock again.
    if (!FPoster->LockRecord(*FSQL, FHeader.EntryID, true)) {
        FSQL->Close();
        throw Exception(MSG_CANNOT_LOCKED.Text());
    }
    FSQL->Close();
    FState = State::Edit;
}

void TdmTransactionSN::SetTransactionType(int type)
{
    if (type == FHeader.TransactionType)
        return;
    // Numbers already entered hang on lines of the present transaction, so the kind is fixed until
    // a save or a cancel ends the database transaction.
    if (FNumbersEntered)
        throw Exception(MSG_CANNOT_EDIT.Text());
    BeginEdit();
    FHeader.TransactionType = type >= 1 && type <= 12 ? type : 0;
    // The id is a key in the old kind's header table and means nothing in another one. It is
    // cleared before the list is loaded, since the query would otherwise add whatever transaction
    // of the new kind has the same id.
    FHeader.TransactionID = 0;
    if (FHeader.TransactionType > 0)
        LoadTransactionList();
    else
        FTransactions.clear();
    if (OnTransactionIDChange)
        OnTransactionIDChange();
}

void TdmTransactionSN::SetTransactionID(int id)
{
    if (id == FHeader.TransactionID)
        return;
    // the numbers entered belong to the transaction chosen; another choice starts over
    if (FNumbersEntered)
        throw Exception(MSG_CANNOT_EDIT.Text());
    // Comes after the refusal above, so a rejected choice neither locks the row nor leaves Browse
    // state.
    BeginEdit();
    FHeader.TransactionID = id > 0 ? id : 0;
    if (OnTransactionIDChange)
        OnTransactionIDChange();
}

void TdmTransactionSN::SetEntryDate(TDateTime date)
{
    if (date == FHeader.EntryDate)
        return;
    // Must precede the assignment: a document dated in a period that refuses changes may not be
    // moved out of it by giving it another date.
    BeginEdit();
    FHeader.EntryDate = date;
}

void TdmTransactionSN::SetPersonCharge(const QString& text)
{
    if (text == FHeader.PersonCharge)
        return;
    BeginEdit();
    // Text beyond 80 characters is cut off without a message.
    FHeader.PersonCharge = text.left(80);
}

void TdmTransactionSN::SetTemplateID(int id)
{
    if (id == FHeader.TemplateID)
        return;
    BeginEdit();
    FHeader.TemplateID = id;
    if (OnDoTemplate)
        OnDoTemplate();
}

void TdmTransactionSN::EntryNoTyped(const QString& text)
{
    QString number = text;
    // Apostrophes are dropped here just as in SaveEntry, so typing A'12 over a stored A12 does not
    // count as a change.
    number.remove(QLatin1Char('\''));
    // Only starts the edit; the typed number is not kept here. SaveEntry fetches it through
    // OnGetEntryNo.
    if (FState == State::Browse && number != FNumberAtLoad)
        BeginEdit();
}

// ------------------------------------------------------------------ the transaction

void TdmTransactionSN::LoadTransactionList()
{
    // Cleared first, so a document without a kind ends with an empty list instead of the previous
    // kind's.
    FTransactions.clear();
    const SneTxKind* k = SneKind(FHeader.TransactionType);
    if (!k || !k->Select)
        return;
    QString sql = QString::fromLatin1(k->Select);
    if (*k->Person)
        sql += QLatin1Char(' ') + QString::fromLatin1(k->Person);
    // This join has to stand between the kind's own joins and its where clause. It limits the list
    // to transactions with at least one line whose item has type 0 and is managed by serial
    // number.
    sql += QStringLiteral(" inner join Item I on I.ItemNo=a.ItemNo and (I.ItemType = 0) and (I.ManageSN=1) ");
    // Column 2 is TxNo, so the list is sorted by transaction number.
    sql += QString::fromLatin1(k->Filter) + QLatin1Char(' ') + QString::fromLatin1(k->Quantity) + QLatin1Char(' ') +
           QString::fromLatin1(k->Last) + QStringLiteral(" order by 2");
    TIBSQL& q = *FSQL;
    // The parameter keeps the document's own transaction in the list; with 0, after a change of
    // kind, no transaction has been chosen yet.
    ExecSQLValues(q, sql, {FHeader.TransactionID});
    for (; !q.Eof(); q.Next()) {
        TSNEntryTransaction t;
        t.TxID = q.Fields(0).AsInteger();
        t.TxNo = q.Fields(1).AsString();
        if (!q.Fields(2).IsNull())
            t.TxDate = q.Fields(2).AsDateTime();
        t.Name = q.Fields(3).AsString();
        FTransactions.push_back(t);
    }
    q.Close();
}

// Queries the lines afresh on each call, so the counts include numbers entered but not yet
// committed. Without a kind or a transaction the result is empty.
std::vector<TSNEntryLine> TdmTransactionSN::Lines()
{
    std::vector<TSNEntryLine> lines;
    const SneTxKind* k = SneKind(FHeader.TransactionType);
    if (!k || !k->Detail || FHeader.TransactionID <= 0)
        return lines;
    // The placeholders take names from SneKinds, while the id is bound as a parameter. Each kind
    // yields the same 13 columns, with "null" filling those it lacks, so the fixed field indexes
    // below hold for all of them. The left join keeps a line whose item is not found; its MANAGESN
    // is then NULL and the line takes no numbers.
    const QString sql = QStringLiteral("select a.SEQ, a.ITEMNO, %1, %2, %3, a.UNITRATIO, a.ITEMHISTID, I.MANAGESN, "
                                       "I.ITEMTYPE, %4, %5, (select count(*) from SNHistory H where H.ItemHistID = "
                                       "a.ItemHistID), (select coalesce(sum(H.Quantity), 0) from SNHistory H where "
                                       "H.ItemHistID = a.ItemHistID) from %6 a left join Item I on I.ItemNo = a.ItemNo "
                                       "where a.%7 = ? order by a.SEQ")
                            .arg(QLatin1String(k->Description), QLatin1String(k->LineQuantity), QLatin1String(k->Unit),
                                 QLatin1String(k->Link),
                                 FHeader.TransactionType == 6 ? QStringLiteral("a.ARREFUNDID") : QStringLiteral("null"),
                                 QLatin1String(k->Detail), QLatin1String(k->DetailKey));
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, sql, {FHeader.TransactionID});
    for (; !q.Eof(); q.Next()) {
        TSNEntryLine l;
        l.Seq = q.Fields(0).AsInteger();
        l.ItemNo = q.Fields(1).AsString();
        l.Description = q.Fields(2).AsString();
        l.Quantity = q.Fields(3).IsNull() ? Currency() : q.Fields(3).AsCurrency();
        l.Unit = q.Fields(4).AsString();
        Currency ratio = q.Fields(5).IsNull() ? Currency(1) : q.Fields(5).AsCurrency();
        // A missing or zero ratio counts as 1, so a quantity of 3 stays 3 and does not vanish.
        if (ratio.Raw() == 0)
            ratio = Currency(1);
        l.BaseQuantity = l.Quantity * ratio;
        // The base quantity is kept positive: -5 with ratio 12 gives 60. The sign survives in
        // Quantity, from which SerialNumberData takes the direction of an adjustment.
        if (l.BaseQuantity.Raw() < 0)
            l.BaseQuantity = Currency() - l.BaseQuantity;
        l.ItemHistID = q.Fields(6).IsNull() ? 0 : q.Fields(6).AsInteger();
        l.ManageSN = !q.Fields(7).IsNull() && q.Fields(7).AsInteger() == 1;
        l.ItemType = q.Fields(8).IsNull() ? 0 : q.Fields(8).AsInteger();
        l.Linked = !q.Fields(9).IsNull();
        l.ARRefundID = q.Fields(10).IsNull() ? 0 : q.Fields(10).AsInteger();
        // No null test is needed: for a line without an item-history id the subqueries match
        // nothing and return 0. The quantity is summed without SNSign.
        l.SNCount = q.Fields(11).AsInteger();
        l.SNQuantity = q.Fields(12).AsCurrency();
        lines.push_back(l);
    }
    q.Close();
    return lines;
}

bool TdmTransactionSN::LineTakesSerialNumbers(int type, const TSNEntryLine& line)
{
    if (!line.ManageSN || line.ItemNo.isEmpty())
        return false;
    // Lines linked to another document through DOID or RIID are refused for these kinds, as are
    // items of a type other than 0. Returns and refunds test only the item type, and kinds 7 to 12
    // neither.
    if (type >= 1 && type <= 4)
        return !line.Linked && line.ItemType == 0;
    if (type == 5 || type == 6)
        return line.ItemType == 0;
    return true;
}

// Holds the transaction's header until the document's transaction ends: its own window cannot
// change or delete it meanwhile.
void TdmTransactionSN::HoldTransaction()
{
    // One lock lasts for the whole database transaction, so further lines of the same document
    // need no second update.
    if (FTransactionHeld)
        return;
    const SneTxKind* k = SneKind(FHeader.TransactionType);
    if (!k)
        return;
    try {
        // Setting the key to itself changes no data but makes the database lock the row, for
        // example "update ARINV set ARINVOICEID = ARINVOICEID where ARINVOICEID = ?".
        ExecSQLValues(*FSQL,
                      QStringLiteral("update %1 set %2 = %2 where %2 = ?").arg(QLatin1String(k->Header), QLatin1String(k->HeaderKey)),
                      {FHeader.TransactionID});
        FSQL->Close();
    } catch (const std::exception& e) {
        FSQL->Close();
        // Only a lock conflict becomes the "cannot lock" message; other database errors pass on
        // unchanged.
        if (!IsRowLockConflict(e))
            throw;
        throw Exception(MSG_CANNOT_LOCKED.Text());
    }
    // Set only after the update succeeded, so a failed attempt is repeated the next time.
    FTransactionHeld = true;
}

// Prepares the entry of numbers for one line: finds it by its SEQ, checks that it takes numbers,
// then puts the document in edit, locks the transaction's header and makes sure the line has an
// item-history id to attach the numbers to.
TInsertSNForm_Data TdmTransactionSN::SerialNumberData(int seq)
{
    const int type = FHeader.TransactionType;
    const SneTxKind* k = SneKind(type);
    if (!k || FHeader.TransactionID <= 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {SNText::TRANSACTION_NO.Text()}));
    TSNEntryLine line;
    bool found = false;
    for (const TSNEntryLine& l : Lines())
        if (l.Seq == seq) {
            line = l;
            found = true;
        }
    if (!found || !LineTakesSerialNumbers(type, line))
        throw Exception(SNText::LINE_NO_SN.Text());
    // The line is validated first, so a refused line leaves the document unchanged. Both locks are
    // taken before the update of WTRANDET below.
    BeginEdit();
    HoldTransaction();
    if (line.ItemHistID <= 0) {
        // only transfer lines are stored without an item-history id
        if (type != 9)
            throw Exception(SNText::LINE_NO_SN.Text());
        // The id drawn is written to the transfer line at once, so that the numbers and a later
        // call of Lines() refer to the same one.
        line.ItemHistID = SelectInteger(*FSQL, QStringLiteral("Select ItemHistID from GetItemHistID"));
        ExecSQLValues(*FSQL, QStringLiteral("update WTRANDET set ITEMHISTID = ? where TRANSFERID = ? and SEQ = ?"),
                      {line.ItemHistID, FHeader.TransactionID, seq});
        FSQL->Close();
    }
    // Set before any number is entered: from here on the kind and the transaction cannot be
    // changed, even if the clerk enters nothing.
    FNumbersEntered = true;
    TInsertSNForm_Data d;
    d.SNDetail = line.ItemHistID;
    // The numbers are written in the document's database transaction, so they are committed by
    // SaveData or undone by CancelChanges.
    d.SNTransaction = FTransaction;
    d.SNItemNo = line.ItemNo;
    d.BaseQuantity = line.BaseQuantity;
    d.CheckOverQuantity = false;
    // An adjustment goes in or out by its line: a quantity of -4 gives direction -1 with a
    // positive base quantity, and 0 counts as in.
    if (type == 7)
        d.SNDirection = line.Quantity.Raw() >= 0 ? 1 : -1;
    else
        d.SNDirection = k->Direction;
    // Warned about on adjustments that bring stock in and, by the table, on kinds 3 and 4.
    d.WarnDuplicateSN = type == 7 ? d.SNDirection == 1 : k->Warn;
    d.SalesReturnID = type == 6 ? line.ARRefundID : 0;
    return d;
}

// ------------------------------------------------------------------ saving

void TdmTransactionSN::CheckBeforePost()
{
    // This tests the date about to be stored; BeginEdit saw only the earlier date, and a new
    // document has not been tested at all.
    CheckTransactionPeriod(*FSQL, STR_DATE.Text(), nullptr, FHeader.EntryDate, false);
    if (FHeader.EntryNo.trimmed().isEmpty()) {
        // The field at fault gets the focus before the error is raised, here and in the two checks
        // below.
        if (OnSetFocusInvoiceNo)
            OnSetFocusInvoiceNo();
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {SNText::ENTRY_NO.Text()}));
    }
    if (FHeader.TransactionType <= 0) {
        if (OnSetFocusTransactionType)
            OnSetFocusTransactionType();
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {SNText::TRANSACTION_TYPE.Text()}));
    }
    if (FHeader.TransactionID <= 0) {
        if (OnSetFocusTransactionNo)
            OnSetFocusTransactionNo();
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {SNText::TRANSACTION_NO.Text()}));
    }
}

void TdmTransactionSN::WriteRow()
{
    // The loop ends only by the return after a successful write or by an exception; the retry
    // limit is tested in the handler.
    for (int tries = 0;; ++tries) {
        // Read again on every try: a proposed number taken meanwhile is written as its replacement.
        const QVariantList values{FHeader.EntryNo,       SneDay(FHeader.EntryDate), FHeader.TransactionType,
                                  FHeader.TransactionID, FHeader.PersonCharge,      SneInt(FHeader.TemplateID),
                                  FHeader.EntryID};
        try {
            // EntryID stands last in the values so that one list fits both statements: the where
            // clause of the update and the last column of the insert.
            if (FRowStored)
                ExecSQLValues(*FSQL,
                              QStringLiteral("update SERIALNUMBERENTRY set ENTRYNO = ?, ENTRYDATE = ?, TRANSACTIONTYPE = ?, "
                                             "TRANSACTIONID = ?, PERSONCHARGE = ?, TEMPLATEID = ? where ENTRYID = ?"),
                              values);
            else
                ExecSQLValues(*FSQL,
                              QStringLiteral("insert into SERIALNUMBERENTRY (ENTRYNO, ENTRYDATE, TRANSACTIONTYPE, "
                                             "TRANSACTIONID, PERSONCHARGE, TEMPLATEID, ENTRYID) values (?, ?, ?, ?, ?, ?, ?)"),
                              values);
            FSQL->Close();
            return;
        } catch (const Exception& e) {
            FSQL->Close();
            // Errors other than a duplicate number go straight to SaveEntry, which restores the
            // header.
            if (!FNumbering->IsUniqueKeyError(e.Message()))
                throw;
            // the number is taken: a proposed number moves on to the next free one, a typed
            // one is reported at the number
            if (!FIsNew || FHeader.EntryNo != FProposedNumber || tries >= TActivityNumber::MaxRenumberTries) {
                if (OnSetFocusInvoiceNo)
                    OnSetFocusInvoiceNo();
                throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {SNText::ENTRY_NO.Text() + QLatin1Char(' ') +
                                                                           QLatin1Char('"') + FHeader.EntryNo +
                                                                           QLatin1Char('"')}));
            }
            // The conflict is resolved on copies; the header and the proposal change only once the
            // call has returned.
            QString remembered = FProposedNumber;
            QString number = FHeader.EntryNo;
            FNumbering->ResolveNumberConflict(FSQL.get(), remembered, number, e.Message(), true, false);
            FHeader.EntryNo = number;
            // Both must hold the same number: if the replacement is taken as well, the test above
            // still sees a proposed number and may move on again. Were only the header changed,
            // the second conflict would be reported as a typed duplicate.
            FProposedNumber = number;
        }
    }
}

// Returns false, with nothing written, when the document has no changes or no kind has been
// chosen; SaveData then still commits the numbers entered. A failed write restores the header and
// the proposed number and passes the error on.
bool TdmTransactionSN::SaveEntry()
{
    if (FState == State::Browse || FHeader.TransactionType <= 0)
        return false;
    // Taken before the number is put in the header, so a failure brings back the placeholder of a
    // new document too.
    const TSNEntryHeader before = FHeader;
    const QString proposedBefore = FProposedNumber;
    // The number shown in the window wins; without a window a new document uses its proposal and a
    // stored one its own number.
    QString number = OnGetEntryNo ? OnGetEntryNo() : (FIsNew ? FProposedNumber : FHeader.EntryNo);
    number.remove(QLatin1Char('\''));
    FHeader.EntryNo = number.trimmed();
    try {
        CheckBeforePost();
        // The row, its audit trail and the series' next number stand or fall together. The
        // savepoint confines a failure to them, leaving the serial numbers entered earlier in the
        // same database transaction.
        RunInSavepoint(*FSQL, [&] {
            WriteRow();
            if (IsAuditTriggerActive(*FSQL)) {
                TPostAudit_SNEntry audit;
                audit.SetUserID(FUserID);
                audit.SetOldNumber(FNumberAtLoad);
                audit.SetNewNumber(FHeader.EntryNo);
                // FIsNew is still true for a first save here, as it is cleared only after the
                // savepoint has succeeded.
                WriteAuditTrail(audit, *FSQL, FIsNew ? TPostAudit::amNew : TPostAudit::amEdit, -1);
            }
            // The series' next number: before the commit that follows, or apart.
            if (FIsNew)
                FNextNumber.Store(*FNumbering, FSQL.get(), FHeader.EntryNo);
        });
    } catch (...) {
        FSQL->Close();
        FHeader = before;
        FProposedNumber = proposedBefore;
        FNextNumber.PutBack(*FNumbering, FSQL.get());
        throw;
    }
    FNextNumber.Saved();
    // From now on WriteRow updates instead of inserting, and a number conflict is reported rather
    // than renumbered.
    FRowStored = true;
    FIsNew = false;
    FState = State::Browse;
    FNumberAtLoad = FHeader.EntryNo;
    if (OnSetEntryNo)
        OnSetEntryNo(FHeader.EntryNo);
    Caption();
    return true;
}

void TdmTransactionSN::SaveData()
{
    // The numbers entered stand in the transaction: it is committed also when the document
    // itself has nothing new.
    const bool saved = SaveAndCommitEnteredDocument([this] { return SaveEntry(); }, true, OnBeforeCommit);
    // The session always needs an open database transaction, so a new one follows the commit. If
    // the commit throws, these lines are skipped and RestoreUncommittedSave sets the flags.
    FTransaction->StartTransaction();
    FTransactionHeld = false;
    FNumbersEntered = false;
    // The sound tells of a stored document; committing only the numbers stays silent.
    if (saved && OnPlaySound)
        OnPlaySound();
}

// The commit failed and its save was undone: the document as the clerk entered it stays, counted
// as not saved (a new one again as new, with the number the series still proposes), so that the
// next save stores it once with the numbers entered. When the transaction went with the failure,
// the numbers entered went too: the document's transaction is no longer held, and its numbers are
// entered again.
TSNEntrySavedState TdmTransactionSN::CurrentState() const
{
    // The values are listed in the field order of TSNEntrySavedState and must follow any change to
    // it. The last one is the number as shown, which may be typed but not yet in the header.
    return {FHeader, FState, FIsNew, FRowStored, FNumberAtLoad, FProposedNumber, OnGetEntryNo ? OnGetEntryNo() : QString()};
}

void TdmTransactionSN::RestoreUncommittedSave(const TSNEntrySavedState& before, bool entryKept)
{
    FHeader = before.Header;
    FState = before.DocState;
    FIsNew = before.IsNew;
    FRowStored = before.RowStored;
    FNumberAtLoad = before.NumberAtLoad;
    FProposedNumber = before.ProposedNumber;
    // The database transaction is lost, and with it the header lock and the numbers, so both flags
    // must fall; otherwise HoldTransaction would skip its lock.
    if (!entryKept) {
        FTransactionHeld = false;
        FNumbersEntered = false;
        // The row of a new document is gone as well, so the next save has to insert it.
        if (FIsNew)
            FRowStored = false;
        // Only a transaction this session owns is restarted; one handed in from outside is left to
        // its owner.
        if (FOwnTransaction && !FTransaction->InTransaction())
            FTransaction->StartTransaction();
    }
    // Both handlers are needed: without OnGetEntryNo nothing was recorded as shown, and the
    // display would be blanked.
    if (OnSetEntryNo && OnGetEntryNo)
        OnSetEntryNo(before.Shown);
    Caption();
}

void TdmTransactionSN::SaveAndNew()
{
    SaveData();
    OpenEntry(-1);
}

void TdmTransactionSN::SaveAndReload()
{
    SaveData();
    // A new document that had no kind was not stored by the save, so there is no row to reload and
    // a new one is opened.
    OpenEntry(FRowStored ? FHeader.EntryID : -1);
}

void TdmTransactionSN::SaveAndNext()
{
    SaveData();
    // A document that was not stored has no place in the order of ids, so there is no next one.
    if (!FRowStored) {
        OpenEntry(-1);
        return;
    }
    // The aggregate returns NULL after the last entry. With ids 3, 7 and 9, next from 7 opens 9,
    // and next from 9 opens a new document.
    const Variant v = SelectValue(*FSQL, QStringLiteral("select min(EntryID) VID from SerialNumberEntry where EntryID > ?"),
                                  {FHeader.EntryID});
    FSQL->Close();
    OpenEntry(VarIsNullOrEmpty(v) ? -1 : v.toInt());
}

// What was typed is saved first: moving away never leaves entered numbers in the transaction
// for a later save to commit unseen.
void TdmTransactionSN::SaveAndPrevious()
{
    SaveData();
    // For a document that was not stored the largest int serves as its position, so the previous
    // entry is the last one stored.
    const int current = FRowStored ? FHeader.EntryID : std::numeric_limits<int>::max();
    const Variant v = SelectValue(*FSQL, QStringLiteral("select max(EntryID) VID from SerialNumberEntry where EntryID < ?"),
                                  {current});
    FSQL->Close();
    // With ids 3 and 7, previous from 7 opens 3; from 3 nothing comes before, so 3 is loaded
    // again. A new document is opened only when there is no entry at all.
    if (!VarIsNullOrEmpty(v))
        OpenEntry(v.toInt());
    else if (FRowStored)
        OpenEntry(FHeader.EntryID);
    else
        OpenEntry(-1);
}

void TdmTransactionSN::CancelChanges()
{
    // Read before the rollback; a document never stored has no row to return to and is replaced by
    // a new one with a fresh id.
    const int current = FRowStored ? FHeader.EntryID : -1;
    // Undoes the numbers entered and any item-history id given to a transfer line, and releases
    // the locks on the entry and on the transaction's header.
    if (FTransaction->InTransaction())
        FTransaction->Rollback();
    FTransaction->StartTransaction();
    FTransactionHeld = false;
    FNumbersEntered = false;
    // Set before reopening, so the document does not stay in edit without its lock if OpenEntry
    // raises an error.
    FState = State::Browse;
    OpenEntry(current);
}
