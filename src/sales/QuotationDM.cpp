/*
 * Keeps one quotation with its notes and its closed and proceeded states, and runs the list of
 * quotations with its filter, deletion and change events. The document side fills in the steps of
 * the shared sales document: opening resets what was noted about the previous quotation, and the
 * check before saving derives the header's state from the lines. The list side works in a
 * transaction of its own; a deletion stays pending there until Commit, while a failed one rolls
 * that transaction back.
 */
#include "QuotationDM.h"

#include "SalesOrderDM.h"

#include "core/ActivityNumber.h"
#include "core/PreferenceData.h"
#include "core/UtilityMasterRecord.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilityTransHistory.h"
#include "core/UtilityEvents.h"
#include "fb/IBEvents.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/MemorizeDetailForm.h"
#include "posting/GLAccntUpdateUnit.h"
#include "core/PostAudit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <exception>

using namespace ProjectResourceString;

namespace {

// The values are matched to the members of TSalesDocumentKind by position, so their order must
// follow that type's declaration.
const TSalesDocumentKind QuotationKind = {"QUOTATION", "QUOTATIONDET", "QUOTEID", "QUOTENO",
                                          "QUOTEDATE", "ITEMDISCPC",   "QTYSHIP", "select QUOTEID from GET_QUOTATIONID",
                                          54,          "QUOTATION_C",  "QUOTATION_E", "QUOTETO",
                                          RoundingPolicy::QuotationAmount};

} // namespace

TdmQuotation::TdmQuotation(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database)
    : TdmSalesDocument(owner, QuotationKind, std::make_unique<TActivityNumber_Quotation>(),
                       std::make_unique<TPost_Quotation>(), std::make_unique<TPostAudit_Quotation>(), userID, transaction, database)
{
}

TdmQuotation::~TdmQuotation() = default;

void TdmQuotation::SetNotes(const QString& notes)
{
    // The length is tested before the edit begins, so a refused text leaves the quotation as it
    // was. Exactly 500 characters still pass.
    if (notes.length() > 500)
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {S_NOTES.Text()}));
    BeginEdit();
    FNotes = notes;
}

void TdmQuotation::ResetHeaderExtra() { FNotes.clear(); }

void TdmQuotation::LoadHeaderExtra(int id)
{
    FNotes = SelectText(Statement("quotation notes"), QStringLiteral("select NOTES from QUOTATION where QUOTEID = ?"), {id});
}

void TdmQuotation::AddHeaderColumns(TColumns& c) const { c.push_back({QStringLiteral("NOTES"), TextOrNull(FNotes)}); }

QString TdmQuotation::DateCaption() const { return S_QUOTEDATE.Text(); }

QString TdmQuotation::UsedQuestion()
{
    // An empty answer means there is nothing to ask. The order lines are searched only when the
    // quotation is neither proceeded nor closed.
    if (FHeader.Proceed || FHeader.Closed ||
        !SelectExists(Sql(), QStringLiteral("select 1 from SODET where QUOTEID = ?"), {FHeader.ID}))
        return QString();
    return MSG_QUOTATION_EDIT_USED_BY_ORDER.Text();
}

QString TdmQuotation::CaptionPrefix() const { return MENU_ACTIVITIES_SALES_QUOTATION.Text(); }

QString TdmQuotation::ClosedMessage() const { return MSG_QUOTATION_CLOSED_CANNOT_EDIT.Text(); }

// Closing closes every line. Reopening is selective: a line with 6 of 10 taken opens again, one
// with 10 of 10 stays closed, and a line of item type 2 opens whatever was taken.
void TdmQuotation::SetClosed(bool closed)
{
    BeginEdit();
    FHeader.Closed = closed;
    for (TSalesDocumentLine& l : FLines) {
        if (closed)
            l.Closed = true;
        else if (l.Closed && (l.Taken < l.Quantity || l.ItemType == 2))
            l.Closed = false;
    }
}

void TdmQuotation::DocumentOpened()
{
    // Cleared at each opening, since CheckBeforeSave reads this flag and a change noted for the
    // previous quotation must not count against this one.
    FLinesChangedByOthers = false;
    if (IsRegisterEvent && FDatabase)
        RegisterEvents();
    TakeRememberedCustomer(RememberCustomer, LastCustomerModule);
}

void TdmQuotation::DocumentSaved(bool wasNew) { KeepRememberedCustomer(wasNew, LastCustomerModule); }

void TdmQuotation::CheckBeforeSave()
{
    RaiseItemChanged(FLinesChangedByOthers ? 1 : 0);
    // Without the test for no lines, both flags below would stay true and an empty quotation would
    // be marked as proceeded.
    if (FHeader.Closed || FLines.empty())
        return;
    bool allDone = true, allClosed = true;
    for (const TSalesDocumentLine& l : FLines) {
        allDone = allDone && l.Taken >= l.Quantity;
        allClosed = allClosed && l.Closed;
    }
    // Fully taken wins over closed: lines taken 5 of 5 and also closed make the quotation
    // proceeded. Lines all closed with one taken 3 of 5 make it closed, and a single open line
    // with something left leaves both marks alone.
    if (allDone)
        FHeader.Proceed = true;
    else if (allClosed)
        FHeader.Closed = true;
}

// ------------------------------------------------------------------ TdmQuotations

TdmQuotations::TdmQuotations(QObject* owner, int userID, TIBDatabase* database)
    // The list always works in a transaction of its own.
    : TDocumentSession(owner, userID, nullptr, database)
{
    SetDefaultFilter();
}

TdmQuotations::~TdmQuotations() = default;

void TdmQuotations::ConnectDatabase()
{
    ConnectSession();
    // A date filter already in force keeps its dates; otherwise the range is set from the stored
    // quotations.
    if (!FilterByDate)
        SetDateRange();
}

void TdmQuotations::SetDefaultFilter()
{
    ResetFilter();
    SetDateRange();
}

void TdmQuotations::SetDateRange() { SetDateRangeOf(*FSQL, QStringLiteral("QUOTATION"), QStringLiteral("QUOTEDATE")); }

void TdmQuotations::ApplyFilter()
{
    // The list window reads its own data set; the rows are kept for a module without one.
    if (!List.Connected()) {
        QVariantList values;
        // The condition's text and its values are produced by the same call and must be used
        // together, as the values are bound in the order of the question marks.
        const QString condition = FilterCondition(QStringLiteral("q"), QStringLiteral("QUOTEDATE"), values);
        TIBSQL& q = *FSQL;
        ExecSQLValues(q, QStringLiteral("select q.QUOTEID, q.QUOTEDATE, q.QUOTENO, q.DESCRIPTION, o.TAXAMOUNT, "
                                        "o.INVOICEAMOUNT, o.STATUS, p.PERSONNO, p.NAME from QUOTATION q inner join "
                                        "PERSONDATA p on q.CUSTOMERID = p.ID left outer join GET_OTHERQUOTEDATA(q.QUOTEID) o "
                                        "on q.QUOTEID = o.QUOTEID %1 order by q.QUOTEDATE, q.QUOTEID")
                             .arg(condition),
                      values);
        // The old rows are dropped only after the query has run, so a query that throws leaves
        // them in place.
        FRows.clear();
        for (; !q.Eof(); q.Next()) {
            Row r;
            r.QuoteID = q.Fields(0).AsInteger();
            r.QuoteDate = q.Fields(1).AsDateTime();
            r.QuoteNo = q.Fields(2).AsString();
            r.Description = q.Fields(3).AsString();
            r.TaxAmount = CurOf(q, 4);
            r.InvoiceAmount = CurOf(q, 5);
            // The outer join keeps a quotation for which the procedure gives no row; its status is
            // then -1, which stays distinct from a real status 0.
            r.Status = q.Fields(6).IsNull() ? -1 : q.Fields(6).AsInteger();
            r.StatusText = TdmSalesOrders::StatusText(r.Status);
            r.PersonNo = q.Fields(7).AsString();
            r.Name = q.Fields(8).AsString();
            FRows.push_back(r);
        }
        q.Close();
    }
    List.Open(NamedFilterCondition(QStringLiteral("q"), QStringLiteral("QUOTEDATE")));
    // The fields are made again at each open: the company's date format each time.
    if (List.Connected())
        SetDateFieldsFormat({&List.Query});
    const bool filtered = IsFiltered();
    if (OnSetCaptionForm)
        OnSetCaptionForm(MENU_ACTIVITIES_SALES_QUOTATION.Text() + (filtered ? STR_SFiltered.Text() : QString()));
}

// Returns false when the quotation is not in the open list or no longer exists, and throws when
// deletion is refused or fails. True means deleted in the list's transaction; Commit makes it
// lasting.
bool TdmQuotations::DeleteQuotation(int quoteID)
{
    // With the list open, only a quotation it lists is deleted.
    if (List.Connected() && List.Query.Active() && !List.Query.Locate(QStringLiteral("QuoteID"), Variant(quoteID), 0))
        return false;
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select QUOTENO, QUOTEDATE, DESCRIPTION, TRANSACTIONID from QUOTATION where QUOTEID = ?"),
                  {quoteID});
    if (q.Eof()) {
        q.Close();
        return false;
    }
    // Copied out before the statement is closed: the same statement serves the checks and deletes
    // below, and the audit entry needs the number and description after the row is gone.
    const QString number = q.Fields(0).AsString();
    const TDateTime date = q.Fields(1).AsDateTime();
    const QString description = q.Fields(2).AsString();
    const int transactionID = IntOf(q, 3);
    q.Close();
    try {
        TPost_Quotation lock;
        // A failed lock is thrown inside the try block, so it takes the same path of closing and
        // rolling back as the other refusals.
        if (!lock.LockRecord(q, quoteID, true))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        CheckOwnTransaction(q, transactionID);
        CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, date, false);
        // A quotation none of whose lines was taken goes without looking further.
        if (SelectExists(q, QStringLiteral("select 1 from QUOTATIONDET where QUOTEID = ? and QTYSHIP > 0"), {quoteID}) ||
            SelectExists(q, QStringLiteral("select 1 from SODET where QUOTEID = ?"), {quoteID})) {
            // A taken quantity alone does not block the deletion. What blocks it is an invoice or
            // order line that still names the quotation.
            if (SelectExists(q, QStringLiteral("select 1 from ARINVDET where QUOTEID = ?"), {quoteID}) ||
                SelectExists(q, QStringLiteral("select 1 from SODET where QUOTEID = ?"), {quoteID}))
                throw Exception(Format(MSG_QUOTATION_DELETE_USED.Text(), {number}));
        }
        // The lines go first, so that no line is left pointing at a header that no longer exists.
        ExecSQLValues(q, QStringLiteral("delete from QUOTATIONDET where QUOTEID = ?"), {quoteID});
        q.Close();
        ExecSQLValues(q, QStringLiteral("delete from QUOTATION where QUOTEID = ?"), {quoteID});
        q.Close();
        // Written on the same statement as the deletes, so a failure here undoes the deletion as
        // well.
        if (IsAuditTriggerActive(q)) {
            TPostAudit_Quotation audit;
            audit.SetUserID(FUserID);
            audit.SetOldDescription(description);
            audit.SetOldNumber(number);
            audit.WriteAuditTrail(q, TPostAudit::amDelete, -1);
        }
    } catch (const std::exception& e) {
        // The statement is closed before the rollback, which also leaves it free for the next
        // call. The rollback covers everything pending in the list's transaction, including
        // earlier deletions not yet committed.
        q.Close();
        if (FTransaction->InTransaction())
            FTransaction->RollbackRetaining();
        // A row another user is changing is told as such, not in the server's words (a nowait
        // transaction reports it as a lock conflict or as an update conflict under "deadlock").
        const QString text = QString::fromUtf8(e.what());
        // The conflict is recognised by the wording of the server's message, whatever its case.
        // Any other error is thrown on unchanged, with its own type.
        if (text.contains(QLatin1String("lock conflict"), Qt::CaseInsensitive) ||
            text.contains(QLatin1String("update conflicts with concurrent update"), Qt::CaseInsensitive))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        throw;
    } catch (...) {
        // Exceptions not derived from the standard one get the same cleanup, so none leaves a
        // half-done deletion behind.
        q.Close();
        if (FTransaction->InTransaction())
            FTransaction->RollbackRetaining();
        throw;
    }
    return true;
}

void TdmQuotations::Commit()
{
    FSQL->Close();
    // The retaining commit makes the work lasting but keeps the transaction's context, so the list
    // can go on working in it.
    if (FTransaction->InTransaction())
        FTransaction->CommitRetaining();
}

void TdmQuotations::ConnectList()
{
    // The statement is handed over in pieces, from the column list to the ordering. The condition
    // 1=1 is true for every row, so a further condition can simply follow it with "and".
    List.Connect(this, FDatabase, FTransaction, QStringLiteral("tblQuotation"),
                 {QStringLiteral("Select q.QUOTEID, q.QUOTEDATE, q.QUOTENO, o.STATUS, q.CASHDISCOUNT, q.DESCRIPTION, "
                                 "o.TAXAMOUNT, o.INVOICEAMOUNT, p.NAME, q.TEMPLATEID, q.FREIGHT, q.TRANSACTIONID, "
                                 "q.IMPORTEDTRANSACTIONID, q.BRANCHCODEID, p.PersonNo   "),
                  QStringLiteral("FROM QUOTATION q"), QStringLiteral("inner join PersonData p on q.CustomerId = p.Id"),
                  QStringLiteral("left outer join GET_OTHERQUOTEDATA (q.QUOTEID) o ON q.QUOTEID=o.QUOTEID"),
                  QStringLiteral("where 1=1"), QStringLiteral("ORDER BY q.QUOTEDATE")},
                 {QStringLiteral("AR_INVOICE"), QStringLiteral("QUOTATION"), QStringLiteral("SALES_ORDER"),
                  QStringLiteral("SODET")},
                 *this);
    // The pointer test keeps a second call from creating and registering another event object.
    if (List.IsRegisterEvent && !IBEventsHist) {
        IBEventsHist = new TIBEvents(this);
        IBEventsHist->setObjectName(QStringLiteral("IBEventsHist"));
        IBEventsHist->SetDatabase(FDatabase);
        IBEventsHist->SetEvents({QStringLiteral("AR_INVOICE"), QStringLiteral("SALES_ORDER")});
        // The handler is looked up when an alert arrives, so it may be set after the list is
        // connected, or not at all.
        IBEventsHist->OnEventAlert = [this](TIBEvents*, const QString&, int, bool&) {
            if (OnRefreshQuoteHist)
                OnRefreshQuoteHist();
        };
        // A failed registration is swallowed so that the list still opens; the history is then not
        // refreshed by these events.
        try {
            IBEventsHist->RegisterEvents();
        } catch (...) {
        }
    }
}
