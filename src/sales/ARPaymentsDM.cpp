/*
 * Reads the receipts into tblARPayments through a nine-line statement whose filter lines are
 * rewritten from the public filter fields, and carries out the two changes made from a list:
 * toggling Posted and deleting a receipt. A caller sets the filter fields and then calls
 * RefreshList, which closes the data set, rewrites the lines and opens it again; the parameter
 * values are bound in BeforeOpen. ConnectDatabase comes first, as it opens the session and starts
 * listening for events. The lookups, the rights check and the toggle share the session's one FSQL,
 * so each closes it before it finishes.
 */
#include "ARPaymentsDM.h"

#include "ARPaymentDM.h"

#include "core/DocumentStatements.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtCore/QDate>
#include <QtCore/QVariant>

using namespace ProjectResourceString;

TdmARPayments::TdmARPayments(QObject* owner, TIBDatabase* database, int userID, TIBTransaction* transaction)
    : TDocumentSession(owner, userID, transaction, database)
{
    // Only the filters get their starting values here, so that they can already be shown in
    // controls; the list is first read by ConnectDatabase.
    ResetFilters();
}

TdmARPayments::~TdmARPayments()
{
    // The alert handler holds this and may call RefreshList, so the events are unregistered while
    // tblARPayments and the other members still exist.
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

void TdmARPayments::ResetFilters()
{
    // The dates are fixed at the moment of the call: on 17 March both ranges run from 1 March to
    // 17 March, and they stay so until the next reset. FShowAll is not a filter field and keeps
    // its value, and nothing is read again, so a caller does both itself.
    const QDate today = QDate::currentDate();
    PaymentDateFilter = true;
    PaymentDateFrom = ChequeDateFrom = EncodeDate(today.year(), today.month(), 1);
    PaymentDateTo = ChequeDateTo = EncodeDate(today.year(), today.month(), today.day());
    ChequeDateFilter = false;
    CustomerID = -1;
    CurrencyID = -1;
    VoidedOnly = false;
    NotVoidedOnly = false;
}

namespace {
// Lines 2 to 7 are the filters, line 8 the order (see tblARPayments).
const char* const arPaymentsSelect[] = {
    "select A.PaymentID, A.ChequeNo, A.PaymentDate, A.ChequeDate, A.Description, A.ChequeAmount, A.BillToID, A.GLHistID, "
    "A.DiscountAmount, P.PersonNo, P.Name, P.Email, A.Posted, A.FiscalPmt, A.SequenceNo, (select sum(D.DiscTakenAmount) "
    "from ARInvPmt D where D.PaymentID = A.PaymentID) DiscTakenAmount, A.Overpay, A.OverpayUsed, A.TransactionID, "
    "A.ImportedTransactionID, A.BranchCodeID, A.Void",
    "from ARPmt A left join PersonData P on P.ID=A.BillToID",
    "WHERE (Posted=0 or Posted is null)",
    "and 1=1",
    "and 1=1",
    "and 1=1",
    "and 1=1",
    "and 1=1",
    "order by A.PaymentDate desc, P.Name, A.ChequeNo",
};
} // namespace

void TdmARPayments::PrepareList()
{
    // The filled statement marks the set-up as done. ConnectDatabase and RefreshList both call
    // this, and a second pass would add the calculated field twice and throw away the order the
    // grid has written to the last line.
    if (!tblARPayments.SelectSQL().isEmpty())
        return;
    tblARPayments.SetName(QStringLiteral("tblARPayments"));
    tblARPayments.SetDatabase(FDatabase);
    tblARPayments.SetTransaction(FTransaction);
    QStringList lines;
    for (const char* line : arPaymentsSelect)
        lines << QString::fromLatin1(line);
    tblARPayments.SelectSQL() = lines;
    tblARPayments.AddField<TStringField>(QStringLiteral("bReconciled"), 4, TFieldKind::fkCalculated);
    tblARPayments.OnCalcFields = [](TDataSet* ds) {
        TField* posted = ds->FindField(QStringLiteral("POSTED"));
        ds->FieldByName(QStringLiteral("bReconciled"))
            ->SetAsString(posted && !posted->IsNull() && posted->AsInteger() == 1 ? QStringLiteral("\u2714") : QString());
    };
    // The values are bound at every open: a sort rewrites the statement, which drops them.
    tblARPayments.BeforeOpen = [this](TDataSet*) {
        // A filter that is off has no parameter in the text, so each name is looked for before it
        // is bound. The search is for a plain part of the text: a new parameter must not begin
        // with the name of an existing one, or the shorter name would be found as well.
        const QString text = tblARPayments.SelectSQL().join(QLatin1Char('\n'));
        const auto bind = [&](const char* name, const auto& set) {
            if (text.contains(QLatin1Char(':') + QLatin1String(name), Qt::CaseInsensitive))
                set(tblARPayments.ParamByName(QLatin1String(name)));
        };
        bind("CustomerID", [&](auto& p) { p.SetAsInteger(CustomerID); });
        bind("CurrencyID", [&](auto& p) { p.SetAsInteger(CurrencyID); });
        bind("PayFrom", [&](auto& p) { p.SetAsDateTime(PaymentDateFrom); });
        bind("PayTo", [&](auto& p) { p.SetAsDateTime(PaymentDateTo); });
        // Both void choices use the same line and differ only in this value: 1 lists the voided
        // receipts, 0 the others. If both flags were set, VoidedOnly would win.
        bind("Void", [&](auto& p) { p.SetAsInteger(VoidedOnly ? 1 : 0); });
        bind("ChequeFrom", [&](auto& p) { p.SetAsDateTime(ChequeDateFrom); });
        bind("ChequeTo", [&](auto& p) { p.SetAsDateTime(ChequeDateTo); });
    };
}

void TdmARPayments::ConnectDatabase()
{
    ConnectSession();
    PrepareList();
    RefreshList();
    // The check on FEvents keeps a second connect from registering twice, and IsRegisterEvent
    // counts only if it is set before this call.
    if (IsRegisterEvent && !FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->setObjectName(QStringLiteral("IBEvents1"));
        FEvents->SetDatabase(FDatabase);
        FEvents->SetEvents({QStringLiteral("AR_PAYMENT")});
        // Without a window the module reads itself again; a list window takes the alert over and
        // only marks itself stale.
        FEvents->OnEventAlert = [this](TIBEvents*, const QString&, int, bool&) {
            RunGuarded([this] {
                if (OnRefreshed)
                    OnRefreshed();
                else
                    RefreshList();
            });
        };
        try {
            FEvents->RegisterEvents();
        } catch (...) {
            // A list without event notices still lists, filters and deletes.
        }
    }
}

bool TdmARPayments::IsFiltered() const
{
    // The payment date filter is on by default, so a newly opened list already counts as filtered.
    // ShowAll is left out as well.
    return PaymentDateFilter || ChequeDateFilter || CustomerID > 0 || CurrencyID > 0;
}

void TdmARPayments::RefreshList()
{
    StartTransaction();
    PrepareList();
    // The data set is closed before its statement changes; the new text and values take effect at
    // the Open below.
    tblARPayments.Close();
    tblARPayments.SetTransaction(FTransaction);
    QStringList& sql = tblARPayments.SelectSQL();
    sql[2] = FShowAll ? QStringLiteral("WHERE 1=1") : QStringLiteral("WHERE (Posted=0 or Posted is null)");
    sql[3] = CustomerID > 0 ? QStringLiteral("and A.BillToID=:CustomerID") : QString();
    // The currency belongs to the customer, not the receipt. As PersonData is left joined, a
    // receipt without a customer appears only while this filter is off.
    sql[4] = CurrencyID > 0 ? QStringLiteral("and P.CurrencyID=:CurrencyID") : QString();
    sql[5] = PaymentDateFilter ? QStringLiteral("and (A.PaymentDate between :PayFrom and :PayTo)") : QString();
    // A null Void counts as 0, so receipts that never had the flag set are listed among those not
    // voided.
    sql[6] = VoidedOnly || NotVoidedOnly ? QStringLiteral("and coalesce(A.Void, 0) = :Void") : QString();
    sql[7] = ChequeDateFilter ? QStringLiteral("and (A.ChequeDate between :ChequeFrom and :ChequeTo)") : QString();
    tblARPayments.Open();
}

std::vector<std::pair<QString, int>> TdmARPayments::Customers()
{
    StartTransaction();
    std::vector<std::pair<QString, int>> result;
    // FSQL is shared with the other methods, so the rows are copied into the vector and the
    // statement is closed before returning.
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("Select Name, ID from PersonData where PersonType = 0 order by Name"), {});
    for (; !q.Eof(); q.Next())
        result.emplace_back(q.Fields(0).AsString(), q.Fields(1).AsInteger());
    q.Close();
    return result;
}

std::vector<std::pair<QString, int>> TdmARPayments::Currencies()
{
    StartTransaction();
    std::vector<std::pair<QString, int>> result;
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("Select CurrencyName, CurrencyID from Currency order by CurrencyName"), {});
    for (; !q.Eof(); q.Next())
        result.emplace_back(q.Fields(0).AsString(), q.Fields(1).AsInteger());
    q.Close();
    return result;
}

std::vector<TARPaymentListRow> TdmARPayments::Rows()
{
    std::vector<TARPaymentListRow> rows;
    TDataSet& q = tblARPayments;
    if (!q.Active())
        return rows;
    // The loop below moves the data set's own cursor, so the record number is kept and set again
    // at the end. It is 0 for an empty list, where there is no row to go back to.
    const int at = q.IsEmpty() ? 0 : q.RecNo();
    const auto money = [&](const char* f) {
        TField* field = q.FieldByName(QLatin1String(f));
        return field->IsNull() ? Currency() : field->AsCurrency();
    };
    const auto date = [&](const char* f) {
        TField* field = q.FieldByName(QLatin1String(f));
        return field->IsNull() ? TDateTime() : field->AsDateTime();
    };
    // Null reads as 0, so the flags below that compare with 1 are false for a null POSTED,
    // FISCALPMT or VOID.
    const auto integer = [&](const char* f) {
        TField* field = q.FieldByName(QLatin1String(f));
        return field->IsNull() ? 0 : field->AsInteger();
    };
    for (q.First(); !q.Eof(); q.Next()) {
        TARPaymentListRow r;
        r.PaymentID = integer("PAYMENTID");
        r.SequenceNo = q.FieldByName(QStringLiteral("SEQUENCENO"))->AsString();
        r.ChequeNo = q.FieldByName(QStringLiteral("CHEQUENO"))->AsString();
        r.PaymentDate = date("PAYMENTDATE");
        r.ChequeDate = date("CHEQUEDATE");
        r.Description = q.FieldByName(QStringLiteral("DESCRIPTION"))->AsString();
        r.ChequeAmount = money("CHEQUEAMOUNT");
        r.BillToID = integer("BILLTOID");
        r.PersonNo = q.FieldByName(QStringLiteral("PERSONNO"))->AsString();
        r.Name = q.FieldByName(QStringLiteral("NAME"))->AsString();
        r.GLHistID = integer("GLHISTID");
        r.DiscountAmount = money("DISCOUNTAMOUNT");
        r.DiscTakenAmount = money("DISCTAKENAMOUNT");
        r.OverPay = money("OVERPAY");
        r.OverPayUsed = money("OVERPAYUSED");
        r.Reconciled = integer("POSTED") == 1;
        r.Fiscal = integer("FISCALPMT") == 1;
        r.Void = integer("VOID") == 1;
        rows.push_back(r);
    }
    if (at > 0)
        q.SetRecNo(at);
    else
        q.First();
    return rows;
}

void TdmARPayments::SetShowAll(bool all)
{
    FShowAll = all;
    RefreshList();
}

void TdmARPayments::ToggleReconciled(int paymentID)
{
    StartTransaction();
    TIBSQL& q = *FSQL;
    try {
        // The new value is worked out in the database from the stored one, not from the row on
        // screen: null or 0 becomes 1, and 1 becomes 0.
        ExecSQLValues(q, QStringLiteral("update ARPmt set Posted = iif(coalesce(Posted, 0) = 1, 0, 1) where PaymentID = ?"),
                      {paymentID});
        q.Close();
        // Only the list's own transaction is committed; an outside one is left to its owner. The
        // retaining commit keeps the transaction going for the refresh that follows.
        if (FOwnTransaction)
            FTransaction->CommitRetaining();
    } catch (const std::exception& e) {
        q.Close();
        if (FOwnTransaction && FTransaction->InTransaction())
            FTransaction->Rollback();
        // After a rollback the list needs a running transaction again, so it is started before
        // either exception leaves. A row held by another user gets its own message; other errors
        // go on unchanged.
        StartTransaction();
        if (IsRowHeldError(e))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        throw;
    }
    RefreshList();
}

bool TdmARPayments::HasDeleteRight()
{
    StartTransaction();
    TIBSQL& q = *FSQL;
    // DeletePayment passes the same condition to DeleteInSession, so a change to the right has to
    // be made in both places.
    ExecSQLValues(q, QStringLiteral("select 1 from USERS where USERID = ? and CASHRECEIVED = 1"), {FUserID});
    const bool granted = !q.Eof();
    q.Close();
    return granted;
}

void TdmARPayments::DeletePayment(int paymentID)
{
    // The receipt's own module deletes it in the list's transaction: the receipt, its invoices
    // and its orders held, everything it stored taken back.
    DeleteInSession(QStringLiteral("select 1 from USERS where USERID = ? and CASHRECEIVED = 1"),
                    MSG_NOTALLOW_DELETE.Text(), [&](TIBSQL&) {
        // The receipt module is given FTransaction, so its work belongs to the list's transaction.
        // It lives only for this call and needs no event notices; OpenData comes first because the
        // deletion works on the loaded receipt.
        TdmARPayment receipt(nullptr, FDatabase, FTransaction, paymentID, FUserID);
        receipt.SetIsRegisterEvent(false);
        receipt.OpenData();
        receipt.DeletePayment();
        return true;
    }, true, [this] { RefreshList(); });
    RefreshList();
}
