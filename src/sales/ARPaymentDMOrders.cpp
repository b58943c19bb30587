// The customer receipt module: the sales orders it receives down payments on, their accounts, and
// what the down payments settle.

#include "ARPaymentDM.h"
#include "ARPaymentDMInternal.h"

#include "ReceiptText.h"

#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "core/PurchaseText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"

#include <QtCore/QVariant>
#include <algorithm>

using namespace ProjectResourceString;
using namespace DocumentFields;

// ---- order rows

TAROrderPayment* TdmARPayment::FindOrder(int soID)
{
    // TakeOrder appends a row only after this search finds none, so it adds no second row for an
    // order. The pointer goes into FOrders and is good only until a row is added or erased.
    for (TAROrderPayment& o : FOrders)
        if (o.SOID == soID)
            return &o;
    return nullptr;
}

// Gets the receipt's row for an order, making one with no amount if there is none yet. A caller
// that fails or ends with a zero amount must call DropOrderIfEmpty, or the empty row stays in the
// receipt. The returned reference lasts until FOrders next grows or shrinks.
TAROrderPayment& TdmARPayment::TakeOrder(int soID)
{
    // Checked before BeginEdit, so a refusal here leaves the receipt out of edit.
    CheckPaymentMayTakeInvoices(FHeader, FHeader.CustomerID, STR_CUSTOMER.Text());
    BeginEdit();
    // A receipt that returns credit may hold no order rows; CheckBeforeSave refuses the two
    // together.
    FHeader.ReturnCredit = false;
    if (TAROrderPayment* o = FindOrder(soID)) {
        LockOrder(soID);
        return *o;
    }
    // The order is locked before it is read, so the number and account copied into the row are
    // those of an order already held.
    LockOrder(soID);
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select SONO, DPACCOUNT from SO where SOID = ? and CUSTOMERID = ?"),
                  {soID, FHeader.CustomerID});
    // Also reached when the order exists but belongs to another customer, since the query asks for
    // both.
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    TAROrderPayment o;
    o.SOID = soID;
    o.SONo = q.Fields(0).AsString();
    o.DPAccount = q.Fields(1).AsString();
    q.Close();
    FOrders.push_back(o);
    return FOrders.back();
}

void TdmARPayment::DropOrderIfEmpty(int soID)
{
    // Erasing invalidates the iterator, so the loop must leave at once. A negative amount, which
    // stands for settlements, is not empty and stays.
    for (auto it = FOrders.begin(); it != FOrders.end(); ++it)
        if (it->SOID == soID) {
            if (it->PaymentAmount.Raw() == 0)
                FOrders.erase(it);
            return;
        }
}

// What other receipts use of the down payment an order row of this receipt received.
Currency TdmARPayment::UsedOfOrderRow(int soPmtID)
{
    // WriteRows gives a row its ID when it is first stored, so without one no other receipt can
    // point at the row.
    if (soPmtID <= 0)
        return Currency();
    TIBSQL& q = Statement("used");
    ExecSQLValues(q, QStringLiteral("select coalesce(sum(t.SETLMENTAMOUNT), 0) from ARSOPMT_DET t join ARSOPMT r on "
                                    "r.SOPMTID = t.SOPMTID where t.PARENTSOPMTID = ? and r.PAYMENTID <> ?"),
                  {soPmtID, FHeader.PaymentID});
    const Currency used = CurOf(q, 0);
    q.Close();
    return used;
}

std::vector<TAROpenOrder> TdmARPayment::OpenOrders()
{
    if (FHeader.CustomerID <= 0)
        return {};
    // A conversion offers the orders whose down payment waits for a receipt.
    if (FConversion)
        return OrdersToConvert(FHeader.CustomerID);
    return ReadOpenOrders(QStringLiteral("select * from VIEW_SOPMT(?, ?, -1)"), {FHeader.PaymentID, FHeader.CustomerID});
}

// A down-payment account an order row may credit: one that exists and no other account is filed
// under; and, for an order another receipt already has a row for, no other than the order's.
void TdmARPayment::CheckDPAccount(int soID, const QString& account, const QString& current)
{
    TIBSQL& q = *FSQL;
    if (!SelectExists(q, QStringLiteral("select 1 from GLACCNT where GLACCOUNT = ?"), {account}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(),
                               {STR_ACCOUNT.Text() + QStringLiteral(" '") + account + QLatin1Char('\'')}));
    FPoster.CheckAccountNotParent(q, account);
    q.Close();
    // Keeping the same account, in whatever letter case, needs no look at other receipts, nor does
    // an order that had none.
    if (!current.isEmpty() && account.compare(current, Qt::CaseInsensitive) != 0 &&
        SelectExists(q, QStringLiteral("select 1 from ARSOPMT where SOID = ? and PAYMENTID <> ?"), {soID, FHeader.PaymentID}))
        throw Exception(ReceiptText::DP_ACCOUNT_IN_USE.Text());
    q.Close();
}

// Makes the order's row a down payment received, with a positive amount. The row is changed only
// after the checks have passed, so a refusal leaves an existing row as it was. An amount of zero
// takes the row out of the receipt.
void TdmARPayment::SetOrderPayment(int soID, Currency amount, const QString& dpAccount)
{
    if (amount.Raw() > 0 && FHeader.FiscalPayment)
        throw Exception(Format(ReceiptText::FISCAL_ONLY_SETTLEMENT.Text(), {ReceiptText::SALES_ORDER.Text()}));
    if (amount.Raw() < 0)
        throw Exception(MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    TAROrderPayment& o = TakeOrder(soID);
    try {
        const Currency used = UsedOfOrderRow(o.SOPmtID);
        // With 300 used by other receipts, 250 is refused and so is 0, while 300 passes. A row in
        // use can therefore not be removed this way.
        if (used.Raw() != 0 && amount < used)
            throw Exception(
                Format(ReceiptText::LESS_THAN_USED.Text(), {FormatFloat(QStringLiteral("#,##0.####"), used.ToDouble())}));
        // A blank account means the one the row already has, which for a new row comes from the
        // order.
        const QString account = dpAccount.trimmed().isEmpty() ? o.DPAccount : dpAccount.trimmed();
        if (amount.Raw() != 0 && account.isEmpty())
            throw Exception(ERR_DPACCOUNT_EMPTY.Text());
        // With a zero amount the row is dropped below, so its account needs no check.
        if (amount.Raw() != 0)
            CheckDPAccount(soID, account, o.DPAccount);
        // A down payment received replaces what the row used before.
        o.Settlements.clear();
        o.PaymentAmount = amount;
        o.DPAccount = account;
    } catch (...) {
        // A check that throws can leave the shared query open, and the next user of FSQL needs it
        // closed.
        FSQL->Close();
        DropOrderIfEmpty(soID);
        throw;
    }
    DropOrderIfEmpty(soID);
}

std::vector<std::pair<QString, QString>> TdmARPayment::DPAccounts(int soID)
{
    std::vector<std::pair<QString, QString>> accounts;
    QString current;
    // The row's account comes first, because it may have been changed in this receipt and reaches
    // the order only when WriteRows runs.
    if (const TAROrderPayment* o = FindOrder(soID))
        current = o->DPAccount;
    else
        current = SelectText(*FSQL, QStringLiteral("select DPACCOUNT from SO where SOID = ?"), {soID});
    FSQL->Close();
    // The leaf accounts of the down-payment kind in the customer's currency, not suspended; and
    // the order's own account, whatever its kind.
    TIBSQL& q = Statement("dp accounts");
    ExecSQLValues(q, QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME from GLACCNT g where ((g.ACCOUNTTYPE = 13 and "
                                    "g.CURRENCYID = ? and coalesce(g.SUSPENDED, 0) = 0 and not exists (select 1 from GLACCNT "
                                    "c where c.PARENTACCOUNT = g.GLACCOUNT)) or g.GLACCOUNT = ?) order by g.ACCOUNTNAME"),
                  {FHeader.CustomerCurrencyID, current});
    for (; !q.Eof(); q.Next())
        accounts.push_back({q.Fields(0).AsString(), q.Fields(1).AsString()});
    q.Close();
    return accounts;
}

// For an order with a row here the account changes in memory and waits for the save; for any other
// order SO is updated directly.
void TdmARPayment::SetOrderDPAccount(int soID, const QString& dpAccount)
{
    const QString account = dpAccount.trimmed();
    LockOrder(soID);
    if (TAROrderPayment* o = FindOrder(soID)) {
        if (account.isEmpty()) {
            // An account may be cleared only while the row has no amount, as the amount must be
            // posted to some account.
            if (o->PaymentAmount.Raw() != 0)
                throw Exception(ERR_DPACCOUNT_EMPTY.Text());
        } else {
            CheckDPAccount(soID, account, o->DPAccount);
        }
        BeginEdit();
        o->DPAccount = account;
        return;
    }
    // An order the receipt does not pay takes the account at once, in the receipt's work.
    const QString current = SelectText(*FSQL, QStringLiteral("select DPACCOUNT from SO where SOID = ? and CUSTOMERID = ?"),
                                       {soID, FHeader.CustomerID});
    FSQL->Close();
    if (!account.isEmpty())
        CheckDPAccount(soID, account, current);
    BeginEdit();
    TIBSQL& q = Statement("order account");
    // A blank account is stored as null. The customer in the condition keeps the update off
    // another customer's order.
    ExecSQLValues(q, QStringLiteral("update SO set DPACCOUNT = ? where SOID = ? and CUSTOMERID = ?"),
                  {account.isEmpty() ? QVariant() : QVariant(account), soID, FHeader.CustomerID});
    q.Close();
}

std::vector<TAROpenDownPayment> TdmARPayment::OpenDownPayments(int soID)
{
    std::vector<TAROpenDownPayment> rows;
    const TAROrderPayment* own = FindOrder(soID);
    TIBSQL& q = Statement("down payments");
    // The row's own ID is passed only once it is stored; -1 stands for no stored row.
    ExecSQLValues(q, QStringLiteral("select SOPMTID, PAYMENTID, FORMNO, PAYMENTAMOUNT, OWING, RATE, CHEQUEDATE, PAYMENTDATE "
                                    "from VIEW_SOPMTDET(?, ?, ?)"),
                  {soID, own && own->SOPmtID > 0 ? own->SOPmtID : -1, FHeader.PaymentID});
    for (; !q.Eof(); q.Next()) {
        TAROpenDownPayment d;
        d.SOPmtID = q.Fields(0).AsInteger();
        d.PaymentID = q.Fields(1).AsInteger();
        d.FormNo = q.Fields(2).AsString();
        d.Amount = CurOf(q, 3);
        d.Left = CurOf(q, 4);
        d.Rate = RateOf(q, 5);
        d.ChequeDate = q.Fields(6).IsNull() ? TDateTime() : q.Fields(6).AsDateTime();
        d.PaymentDate = q.Fields(7).IsNull() ? TDateTime() : q.Fields(7).AsDateTime();
        rows.push_back(d);
    }
    q.Close();
    return rows;
}

// Makes the order's row a use of earlier down payments, replacing the settlements it had. The
// choices are gathered in a separate list, so a refusal part way leaves the row's old settlements
// untouched.
void TdmARPayment::SetOrderSettlements(int soID, const std::vector<std::pair<int, Currency>>& settlements)
{
    TAROrderPayment& o = TakeOrder(soID);
    // Read now that the order is held: no one else can use its down payments meanwhile.
    const std::vector<TAROpenDownPayment> open = OpenDownPayments(soID);
    std::vector<TARSettlement> chosen;
    Currency total;
    for (const auto& [parent, amount] : settlements) {
        if (amount.Raw() == 0)
            continue;
        auto it = std::find_if(open.begin(), open.end(), [&](const TAROpenDownPayment& d) { return d.SOPmtID == parent; });
        // The down payment is no longer among those open for this order.
        if (it == open.end()) {
            DropOrderIfEmpty(soID);
            throw Exception(MSG_DATAHASDELETE.Text());
        }
        // With 200 left, 200 is accepted, while 200.01 or a negative amount is refused.
        if (amount.Raw() < 0 || amount > it->Left) {
            DropOrderIfEmpty(soID);
            throw Exception(ReceiptText::SETTLEMENT_OVER_DP.Text());
        }
        // The rate is that of the down payment, not of this receipt; ReceiptPosting hands it on
        // with the amount for the journal.
        chosen.push_back({parent, amount, it->Rate});
        total += amount;
    }
    if (total.Raw() != 0 && o.DPAccount.isEmpty()) {
        DropOrderIfEmpty(soID);
        throw Exception(ERR_DPACCOUNT_EMPTY.Text());
    }
    const Currency used = UsedOfOrderRow(o.SOPmtID);
    // Settlements would turn a positive row negative, so a down payment that other receipts
    // already use cannot be replaced by them.
    if (used.Raw() != 0) {
        DropOrderIfEmpty(soID);
        throw Exception(Format(ReceiptText::LESS_THAN_USED.Text(), {FormatFloat(QStringLiteral("#,##0.####"), used.ToDouble())}));
    }
    o.Settlements = chosen;
    // The sign tells the two kinds of row apart. Settlements of 100 and 50 give -150, which
    // UpdateOrderDownPayments later counts as 150 in DPUSED and nothing in DP.
    o.PaymentAmount = -total;
    // With no settlements the total is zero and the row goes; o must not be used after this.
    DropOrderIfEmpty(soID);
}
