// The posting classes of the document types: their post operations, kind selectors and the
// few operations of their own.

#include "posting/GLAccntUpdateUnit.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySerialNumber.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

using namespace ProjectResourceString;

namespace {

// Stamps the header with its codes and, when it has none, the default description.
void StampHeader(TJurnalRec& header, const char* source, const char* transType, const QString& defaultDescription)
{
    header.SetSource(QString::fromLatin1(source));
    header.SetTransType(QString::fromLatin1(transType));
    if (header.Description().isEmpty())
        header.SetDescription(defaultDescription);
}

// The default descriptions are written in the language in force when the document is posted:
// a journal keeps the words it was posted with.
QString Labelled(const TResString& label, const QString& number)
{
    return Format(QStringLiteral("%s : %s"), {label.Text(), number});
}

} // namespace

// ---- post operations

void TPost_SI::Post(TIBSQL& q, TJurnalRec& header, const QString& invoiceNo, int kind, TJurnalLineList& lines,
                    const TBalancePolicy& policy)
{
    // Kind 1 is posted as a delivery; every other kind, known or not, as an invoice.
    StampHeader(header, "AR", kind == 1 ? "DLV" : "INV", Labelled(kind == 1 ? STR_TYPEGLHISTORYDO : STR_GLHISTDESCSI, invoiceNo));
    PostJournal(q, header, lines, policy);
}

void TPost_PI::Post(TIBSQL& q, TJurnalRec& header, const QString& invoiceNo, int kind, TJurnalLineList& lines,
                    const TBalancePolicy& policy)
{
    // Here kind 1 is the invoice and any other value the receipt, the reverse of TPost_SI, where 1
    // marks the delivery. The number follows the label directly, with no separator added.
    StampHeader(header, "AP", kind == 1 ? "INV" : "RCV",
                (kind == 1 ? STR_GLHISTDESCPI : STR_GLHISTDESCRI).Text() + invoiceNo);
    PostJournal(q, header, lines, policy);
}

void TPost_CR::Post(TIBSQL& q, TJurnalRec& header, const QString& paymentNo, TJurnalLineList& lines)
{
    StampHeader(header, "AR", "PMT", Labelled(STR_TYPEGLHISTORYCR, paymentNo));
    PostJournal(q, header, lines);
}

TPost_CM::TPost_CM()
{
    // GetDefaultCurrencyID passes this flag to GetCurrencyDefaultAccount, so setting it in the
    // constructor has it in force before the first lookup.
    CheckReceivableAccount = true;
}

void TPost_CM::Post(TIBSQL& q, TJurnalRec& header, const QString& returnNo, TJurnalLineList& lines)
{
    StampHeader(header, "AR", "RTR", Labelled(STR_TYPEGLHISTORYSR, returnNo));
    PostJournal(q, header, lines);
}

void TPost_MP::Post(TIBSQL& q, TJurnalRec& header, const QString& chequeNo, TJurnalLineList& lines)
{
    StampHeader(header, "AP", "CHQ", Labelled(STR_TYPEGLHISTORYVP, chequeNo));
    PostJournal(q, header, lines);
}

void TPost_DM::Post(TIBSQL& q, TJurnalRec& header, const QString& returnNo, TJurnalLineList& lines,
                    const TBalancePolicy& policy)
{
    StampHeader(header, "AP", "RTR", Labelled(STR_TYPEGLHISTORYPR, returnNo));
    PostJournal(q, header, lines, policy);
}

void TPost_JC::Post(TIBSQL& q, TJurnalRec& header, const QString& sheetNo, TJurnalLineList& lines)
{
    StampHeader(header, "PR", "JOB", Format(QStringLiteral("%s %s"), {STR_TYPEGLHISTORYJC.Text(), sheetNo}));
    PostJournal(q, header, lines);
}

void TPost_IA::Post(TIBSQL& q, TJurnalRec& header, const QString& description, TJurnalLineList& lines)
{
    // The stamp gives just the codes: the next line overwrites any description the header brought,
    // even with an empty one.
    StampHeader(header, "IT", "ADJ", QString());
    header.SetDescription(description);
    PostJournal(q, header, lines);
}

void TPost_JV::Post(TIBSQL& q, TJurnalRec& header, int kind, const QString& description, TJurnalLineList& lines,
                    const TBalancePolicy& policy)
{
    // A kind outside 0 to 2 keeps the type the header came with, while the source becomes "GL" in
    // any case.
    header.SetSource(QStringLiteral("GL"));
    if (kind == 0)
        header.SetTransType(QStringLiteral("JV"));
    else if (kind == 1)
        header.SetTransType(QStringLiteral("PMT"));
    else if (kind == 2)
        header.SetTransType(QStringLiteral("DPT"));
    header.SetDescription(description);
    PostJournal(q, header, lines, policy);
}

void TPost_ProdResult::Post(TIBSQL& q, TJurnalRec& header, const QString& resultNo, TJurnalLineList& lines)
{
    StampHeader(header, "PD", "RES", STR_PRODUCTRESULT.Text() + QLatin1Char(' ') + resultNo);
    PostJournal(q, header, lines);
}

void TPost_MaterialRelease::Post(TIBSQL& q, TJurnalRec& header, const QString& releaseNo, const QString& description,
                                 TJurnalLineList& lines)
{
    StampHeader(header, "PD", "MR", QString());
    // The release's own description wins; an empty one gives way to the two labels, joined by a
    // comma, and the number. A text already in the header is lost either way.
    header.SetDescription(!description.isEmpty() ? description
                                                 : STR_MTRLRELEASE.Text() + QLatin1Char(',') + STR_RELEASENO.Text() +
                                                       releaseNo);
    PostJournal(q, header, lines);
}

void TPost_MatInUsed::Post(TIBSQL& q, TJurnalRec& header, const QString& documentNo, TJurnalLineList& lines)
{
    StampHeader(header, "IN", "USE", StrMatInUsed.Text() + QLatin1Char(' ') + documentNo);
    PostJournal(q, header, lines);
}

void TPost_DisposedFA::Post(TIBSQL& q, TJurnalRec& header, TJurnalLineList& lines)
{
    StampHeader(header, "FA", "DIS", STR_TYPEGLHISTORYFADis.Text());
    PostJournal(q, header, lines);
}

void TPost_AquisitionFA::Post(TIBSQL& q, TJurnalRec& header, TJurnalLineList& lines)
{
    header.SetSource(QStringLiteral("FA"));
    header.SetTransType(QStringLiteral("ACQ"));
    PostJournal(q, header, lines);
}

// ---- kind selectors

int TPost_SI::GetTemplateForType(TIBSQL& q, int kind)
{
    // GetDefaultTemplateID is given no kind, so the choice reaches it through TemplateType. A kind
    // outside 1 to 4 leaves the value set earlier in force.
    switch (kind) {
    case 1: TemplateType = 0; break;
    case 2: TemplateType = 2; break;
    case 3: TemplateType = 9; break;
    case 4: TemplateType = 17; break;
    default: break;
    }
    return GetDefaultTemplateID(q);
}

int TPost_PI::GetTemplateForType(TIBSQL& q, bool isInvoice)
{
    TemplateType = isInvoice ? 4 : 5;
    return GetDefaultTemplateID(q);
}

// Covers the same kinds 0, 1 and 2 that Post turns into JV, PMT and DPT. Another kind changes
// nothing, so an earlier value stays.
void TPost_JV::SetTemplateKind(int kind)
{
    switch (kind) {
    case 0: TemplateType = 14; break;
    case 1: TemplateType = 15; break;
    case 2: TemplateType = 16; break;
    default: break;
    }
}

int TPost_JV::GetTemplateForType(TIBSQL& q, int kind)
{
    SetTemplateKind(kind);
    return GetDefaultTemplateID(q);
}

// ---- persons of lines

Variant TPost_JV::GetLinePersonID(const Variant&, int linePersonID) const
{
    // The line's own person counts here and the document's is ignored. An id of 7 is returned as
    // 7, while 0 or a negative id becomes null.
    return linePersonID > 0 ? Variant(linePersonID) : VarNull();
}

Variant TPost_IT::GetLinePersonID(const Variant&, int) const
{
    return VarNull();
}

// ---- locks

bool TPost_WO::LockRecord(TIBSQL& q, int id, bool raiseIfMissing)
{
    if (!TPostGL::LockRecord(q, id, raiseIfMissing))
        return false;
    try {
        // Setting Id to itself changes no data, but the database treats the rows as written by
        // this transaction, which keeps others from updating them until it ends.
        ExecSQLValues(q, QStringLiteral("Update WODet Set Id=Id where WOId=?"), {id});
        q.Close();
        return true;
    } catch (const Exception&) {
        // A refused update is reported as false even when raiseIfMissing is true, as that flag
        // reaches only the base lock. The query is closed on both paths so that it can be used
        // again.
        q.Close();
        return false;
    }
}

bool TPost_FA::LockDisposedAsset(TIBSQL& q, int disposedID, bool raiseIfMissing)
{
    const int assetID = SelectInteger(q, QStringLiteral("select AssetId from FaDisposed where DisposedId = ?"), {disposedID});
    return LockRecord(q, assetID, raiseIfMissing);
}

// ---- persons

int TPostPersonData::GetDefaultCurrencyID(TIBSQL& q)
{
    // The company's chosen currency comes first; without one, the lowest CurrencyID among those
    // with rate 1 is taken. If both are missing, the account check still runs, with id 0.
    Variant v = SelectValue(q, QStringLiteral("select DefaultCurrencyID from Company"));
    if (VarIsNullOrEmpty(v))
        v = SelectValue(q, QStringLiteral("select first 1 CurrencyID from Currency where ExchangeRate = 1 "
                                          "order by CurrencyID"));
    const int currencyID = VarIsNullOrEmpty(v) ? 0 : v.toInt();
    const QString message = GetCurrencyDefaultAccount(q, currencyID, CheckPayableAccount, CheckReceivableAccount,
                                                      CheckSalesDiscountAccount, CheckRealizedGainLossAccount,
                                                      CheckUnrealizedGainLossAccount);
    // Any message from the account check turns the result into -1 and its text is dropped. A
    // caller must therefore tell -1 (the check failed) from 0 (no currency found).
    return message.isEmpty() ? currencyID : -1;
}

// ---- recurring schedules

void TPost_Recurring::LockTransaction(TIBSQL& q, int id, QChar kind, bool raiseIfMissing)
{
    std::unique_ptr<TPostGL> post;
    // The letters match those of SetRecurringID: A for ARInv, P for APInv, and the other three for
    // JV. An unknown letter locks nothing and raises nothing.
    if (kind == u'A')
        post = std::make_unique<TPost_SI>();
    else if (kind == u'P')
        post = std::make_unique<TPost_PI>();
    else if (kind == u'_' || kind == u'd' || kind == u'i')
        post = std::make_unique<TPost_JV>();
    if (post)
        post->LockForEdit(q, id, raiseIfMissing);
}

void TPost_Recurring::SetRecurringID(TIBSQL& q, int recurringID, int documentID, QChar kind)
{
    QString table, key;
    if (kind == u'A') {
        table = QStringLiteral("ARInv");
        key = QStringLiteral("ARInvoiceId");
    } else if (kind == u'P') {
        table = QStringLiteral("APInv");
        key = QStringLiteral("APInvoiceId");
    } else if (kind == u'_' || kind == u'd' || kind == u'i') {
        table = QStringLiteral("JV");
        key = QStringLiteral("JVId");
    } else
        return;
    // -1 means no schedule and is stored as null; any other id, 0 included, is stored as it
    // stands.
    ExecSQLValues(q, QStringLiteral("update %1 set RecurringId = ? where %2 = ?").arg(table, key),
                  {recurringID == -1 ? QVariant::fromValue(nullptr) : QVariant(recurringID), documentID});
    q.Close();
}

// ---- deletion of a job costing sheet

void TPost_JC::DeleteJobCosting(TIBSQL& q, int mfID, int userID, TItemList& items)
{
    // Read before anything is deleted, because the later steps need the journal id, number, date
    // and warehouse. The constant 0 fills RecurringId, which nothing below uses.
    const TPostedDocument doc = ReadPostedDocument(
        q, QStringLiteral("select GLHistId, SheetDate DocDate, WarehouseId, MfNo DocNo, 0 RecurringId from MFSHT "
                          "where MfID = ?"),
        mfID);
    items.clear();
    // The lines must be collected while MFSHTDet still has them. The inner join leaves out a line
    // whose item is not in Item.
    AppendWithdrawnItems(q, QStringLiteral("select d.Seq, d.ItemNo, d.Quantity, d.UnitRatio, d.WarehouseId, d.ItemHistID, "
                                           "d.MFDate LineDate, i.ItemType from MFSHTDet d inner join Item i on "
                                           "i.ItemNo = d.ItemNo where d.MfID = ?"),
                         mfID, items);

    InsertBalanceTemp(q, userID, doc.GLHistID, QStringLiteral("Delete Job costing on Batch No: ") + doc.Number);
    // This picks the newest audit record at the moment it runs, so its place in the order decides
    // which record receives the sheet's number.
    SetLatestAuditNumber(q, doc.GLHistID, doc.Number);
    RemoveDocumentItems(q, QStringLiteral("JC"), mfID, items, doc.WarehouseID, doc.Date, doc.Number);
    // The serial number history is addressed through the detail table and its key, so it goes
    // before the detail rows themselves.
    DeleteSNHistoryOf(q, QStringLiteral("MfShtDet"), QStringLiteral("MFID"), QString(), mfID);
    ExecSQLValues(q, QStringLiteral("Delete from MfshtDet Where MfID = ?"), {mfID});
    ExecSQLValues(q, QStringLiteral("Delete from MfshtGL Where MfID = ?"), {mfID});
    ExecSQLValues(q, QStringLiteral("Delete from MFSHT Where MfID = ?"), {mfID});
    q.Close();
}

// Writes over a number the newest record already has. With no audit record for the journal, max
// gives null and no row matches.
void SetLatestAuditNumber(TIBSQL& q, int glHistID, const QString& number)
{
    ExecSQLValues(q, QStringLiteral("update Audit set InvoiceNo = ? where AuditID = "
                                    "(select max(AuditID) from Audit where GLHistID = ?)"),
                  {number, glHistID});
    q.Close();
}

// Unlike SetLatestAuditNumber, this leaves a filled number alone. Of records 7 (empty) and 9
// (filled) the newest is 9, so nothing changes and 7 stays empty.
void NameNewAuditRecord(TIBSQL& q, int glHistID, const QString& number)
{
    ExecSQLValues(q, QStringLiteral("update AUDIT set INVOICENO = ? where AUDITID = (select max(AUDITID) from AUDIT where "
                                    "GLHISTID = ?) and INVOICENO is null"),
                  {number, glHistID});
    q.Close();
}
