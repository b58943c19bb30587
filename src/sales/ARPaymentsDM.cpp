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
    ResetFilters();
}

TdmARPayments::~TdmARPayments()
{
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

void TdmARPayments::ResetFilters()
{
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

void TdmARPayments::ConnectDatabase()
{
    ConnectSession();
    RefreshList();
    if (IsRegisterEvent && !FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->SetDatabase(FDatabase);
        FEvents->SetEvents({QStringLiteral("AR_PAYMENT")});
        FEvents->OnEventAlert = [this](TIBEvents*, const QString&, int, bool&) {
            RunGuarded([this] {
                if (OnRefreshed)
                    OnRefreshed();
                else
                    RefreshList();
            });
        };
        FEvents->RegisterEvents();
    }
}

void TdmARPayments::RefreshList()
{
    StartTransaction();
    // Every filter's value is a parameter of the statement.
    QString where = FShowAll ? QStringLiteral("where 1=1") : QStringLiteral("where (A.Posted=0 or A.Posted is null)");
    QVariantList values;
    if (CustomerID > 0) {
        where += QStringLiteral(" and A.BillToID = ?");
        values << CustomerID;
    }
    if (CurrencyID >= 1) {
        where += QStringLiteral(" and P.CurrencyID = ?");
        values << CurrencyID;
    }
    if (PaymentDateFilter) {
        where += QStringLiteral(" and (A.PaymentDate between ? and ?)");
        values << QVariant::fromValue(PaymentDateFrom) << QVariant::fromValue(PaymentDateTo);
    }
    if (VoidedOnly || NotVoidedOnly) {
        where += QStringLiteral(" and coalesce(A.Void, 0) = ?");
        values << (VoidedOnly ? 1 : 0);
    }
    if (ChequeDateFilter) {
        where += QStringLiteral(" and (A.ChequeDate between ? and ?)");
        values << QVariant::fromValue(ChequeDateFrom) << QVariant::fromValue(ChequeDateTo);
    }
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select A.PaymentID, A.SequenceNo, A.ChequeNo, A.PaymentDate, A.ChequeDate, A.Description, "
                                    "A.ChequeAmount, A.BillToID, P.PersonNo, P.Name, A.GLHistID, A.DiscountAmount, (select "
                                    "sum(D.DiscTakenAmount) from ARInvPmt D where D.PaymentID = A.PaymentID), A.Overpay, "
                                    "A.OverpayUsed, coalesce(A.Posted, 0), coalesce(A.FiscalPmt, 0), coalesce(A.Void, 0) "
                                    "from ARPmt A left outer join PersonData P on P.ID = A.BillToID ") +
                         where + QStringLiteral(" order by A.PaymentDate desc, P.Name, A.ChequeNo"),
                  values);
    FRows.clear();
    for (; !q.Eof(); q.Next()) {
        TARPaymentListRow r;
        r.PaymentID = q.Fields(0).AsInteger();
        r.SequenceNo = q.Fields(1).AsString();
        r.ChequeNo = q.Fields(2).AsString();
        r.PaymentDate = q.Fields(3).IsNull() ? TDateTime() : q.Fields(3).AsDateTime();
        r.ChequeDate = q.Fields(4).IsNull() ? TDateTime() : q.Fields(4).AsDateTime();
        r.Description = q.Fields(5).AsString();
        r.ChequeAmount = q.Fields(6).IsNull() ? Currency() : q.Fields(6).AsCurrency();
        r.BillToID = q.Fields(7).IsNull() ? 0 : q.Fields(7).AsInteger();
        r.PersonNo = q.Fields(8).AsString();
        r.Name = q.Fields(9).AsString();
        r.GLHistID = q.Fields(10).IsNull() ? 0 : q.Fields(10).AsInteger();
        r.DiscountAmount = q.Fields(11).IsNull() ? Currency() : q.Fields(11).AsCurrency();
        r.DiscTakenAmount = q.Fields(12).IsNull() ? Currency() : q.Fields(12).AsCurrency();
        r.OverPay = q.Fields(13).IsNull() ? Currency() : q.Fields(13).AsCurrency();
        r.OverPayUsed = q.Fields(14).IsNull() ? Currency() : q.Fields(14).AsCurrency();
        r.Reconciled = q.Fields(15).AsInteger() == 1;
        r.Fiscal = q.Fields(16).AsInteger() == 1;
        r.Void = q.Fields(17).AsInteger() == 1;
        FRows.push_back(r);
    }
    q.Close();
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
        ExecSQLValues(q, QStringLiteral("update ARPmt set Posted = iif(coalesce(Posted, 0) = 1, 0, 1) where PaymentID = ?"),
                      {paymentID});
        q.Close();
        if (FOwnTransaction)
            FTransaction->CommitRetaining();
    } catch (const std::exception& e) {
        q.Close();
        if (FOwnTransaction && FTransaction->InTransaction())
            FTransaction->Rollback();
        StartTransaction();
        if (IsRowHeldError(e))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        throw;
    }
    RefreshList();
}

void TdmARPayments::DeletePayment(int paymentID)
{
    // The receipt's own module deletes it in the list's transaction: the receipt, its invoices
    // and its orders held, everything it stored taken back.
    DeleteInSession(QStringLiteral("select 1 from USERS where USERID = ? and CASHRECEIVED = 1"),
                    MSG_NOTALLOW_DELETE.Text(), [&](TIBSQL&) {
        TdmARPayment receipt(nullptr, FDatabase, FTransaction, paymentID, FUserID);
        receipt.SetIsRegisterEvent(false);
        receipt.OpenData();
        receipt.DeletePayment();
        return true;
    }, true, [this] { RefreshList(); });
    RefreshList();
}
