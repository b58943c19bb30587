#include "APChequeDM.h"

#include "APInvoice.h"
#include "APInvoiceDM.h"
#include "core/PurchaseText.h"
#include "PurchaseVendorMemory.h"
#include "purchase/PaymentText.h"

#include "core/ActivityNumber.h"
#include "core/CompanyData.h"
#include "core/LockConflictUnit.h"
#include "core/NumberedSave.h"
#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityDialog.h"
#include "core/UtilityText.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityAmount.h"
#include "core/UtilityQuery.h"
#include "core/UtilityTransHistory.h"
#include "core/UtilityEvents.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "core/ARInvoiceAmounts.h"
#include "core/DocumentText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QScopedValueRollback>
#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

using namespace ProjectResourceString;

namespace {

QVariant Cur(Currency v) { return QVariant::fromValue(v); }
QVariant Day(TDateTime d) { return QVariant::fromValue(d); }
QVariant IdOrNull(int id) { return id > 0 ? QVariant(id) : QVariant(); }
QVariant TextOrNull(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s); }

using namespace DocumentFields;

// An open order read from a row of its ID, number, date, amount, down payments, down-payment
// account, due date (each reader's own) and description.
TAPOpenOrder ReadOpenOrder(TIBSQL& q)
{
    TAPOpenOrder o;
    o.POID = q.Fields(0).AsInteger();
    o.PONo = q.Fields(1).AsString();
    o.PODate = q.Fields(2).AsDateTime();
    o.POAmount = CurOf(q, 3);
    o.DownPayments = CurOf(q, 4);
    o.DPAccount = q.Fields(5).AsString();
    o.Description = q.Fields(7).AsString();
    return o;
}

} // namespace

TdmAPCheque::TdmAPCheque(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int chequeID, int userID)
    : TNumberedDocumentSession(owner, userID, transaction, database), FOpenMode(chequeID),
      FNumbering(std::make_unique<TActivityNumber_VendorPayment>())
{
    AskBeforeRenumbering(*FNumbering, OnConfirmNumberChange);
}

TdmAPCheque::~TdmAPCheque()
{
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

void TdmAPCheque::ConnectDatabase()
{
    ConnectSession();
    TIBSQL& q = *FSQL;
    FHomeCurrency = HomeCurrency(q);
    FDefaultTemplate = FPoster.GetDefaultTemplateID(q);
    ReadDocumentRights(QStringLiteral("select MAKEPAYMENTC, MAKEPAYMENTE, MAKEPAYMENTD from USERS where USERID = ?"),
                       {&FRightDelete});
    ListenForEvents();
    OpenCheque(FOpenMode);
}

void TdmAPCheque::OpenCheque(int chequeID)
{
    const bool opening = FOpening;
    FOpening = true;
    struct TOpened {
        TdmAPCheque& Module;
        bool Was;
        ~TOpened()
        {
            Module.FOpening = Was;
            // The department and project of a payment are kept, not shown.
            if (Module.OnShowDept)
                Module.OnShowDept(false);
            if (Module.OnShowProject)
                Module.OnShowProject(false);
        }
    } opened{*this, opening};
    StartTransaction();
    ForgetUncommittedSave();
    FHeader = TAPChequeHeader();
    FAllocations.clear();
    FTouchedInvoices.clear();
    FHeldInvoices.clear();
    FOrders.clear();
    FTouchedOrders.clear();
    FJournal.clear();
    FEditing = false;
    FModified = false;
    FSkipDependentUpdates = false;
    FAmountAtEditStart = Currency();
    if (chequeID < 0) {
        // A clerk who may not make payments is refused the new one as the menu refuses him.
        ::CheckMenuAccessRight(FRightCreate);
        FNew = true;
        FNumbering->ResetRenumbering();
        FHeader.ChequeID = SelectInteger(*FSQL, QStringLiteral("select CheqID from GetAPCheqID"));
        FNumberSeries.StartNew(*FNumbering, *FSQL, FDefaultTemplate, FHeader, FProposedNo, EnteredSequenceNo);
        FNextSeq = 1;
        FOpenMode = FHeader.ChequeID;
        if (OnSetCaptionForm) {
            OnSetCaptionForm(QStringLiteral("New Payment"));
            // The window's new payment starts with the vendor of the last one when the
            // workstation remembers vendors (no rate is asked for it).
            const int vendor = PurchaseVendorMemory::RememberedVendor(*FSQL, PurchaseVendorMemory::VendorPaymentModule);
            if (vendor > 0) {
                try {
                    SetVendorID(vendor);
                } catch (const Exception&) {
                    FHeader.VendorID = 0;
                }
            }
        }
        RegisterChequeEvents();
        return;
    }
    FNew = false;
    LoadCheque(chequeID);
    FAmountAtEditStart = FHeader.ChequeAmount;
    FOpenMode = chequeID;
    EnteredSequenceNo = FHeader.SequenceNo;
    FProposedNo = FHeader.SequenceNo;
    RegisterChequeEvents();
    if (OnSetCaptionForm)
        OnSetCaptionForm(QStringLiteral("Purchase Payment ") + FHeader.SequenceNo);
}

void TdmAPCheque::OpenForInvoice(int vendorID, int apInvoiceID)
{
    OpenCheque(-1);
    const QScopedValueRollback<bool> opening(FOpening, true);
    SetVendorID(vendorID);
    for (const TAPOpenInvoice& o : OpenInvoices())
        if (o.APInvoiceID == apInvoiceID && o.Owing.Raw() != 0) {
            TogglePayment(apInvoiceID);
            break;
        }
}

void TdmAPCheque::OpenForOrder(int vendorID, int poID)
{
    OpenCheque(-1);
    const QScopedValueRollback<bool> opening(FOpening, true);
    SetVendorID(vendorID);
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select PODATE, RATE, coalesce(POAMOUNT, 0) - coalesce(DP, 0) from PO where POID = ? "
                                    "and VENDORID = ? and coalesce(CLOSED, 0) = 0"),
                  {poID, vendorID});
    if (q.Eof()) {
        q.Close();
        return;
    }
    const TDateTime date = q.Fields(0).IsNull() ? FHeader.ChequeDate : q.Fields(0).AsDateTime();
    const Currency rate = RateOf(q, 1);
    const Currency open = CurOf(q, 2);
    q.Close();
    FHeader.ChequeDate = FHeader.PaymentDate = date;
    if (VendorForeign() && rate.Raw() > 0)
        FHeader.Rate = rate;
    if (open.Raw() > 0)
        SetOrderDownPayment(poID, open);
}

std::vector<TAPOpenOrder> TdmAPCheque::OrdersToTakeOver(int vendorID)
{
    std::vector<TAPOpenOrder> rows;
    TIBSQL& q = Statement("orders to take over");
    ExecSQLValues(q, QStringLiteral("select POIDFROMINV, PONO, PODATE, POAMOUNT, POAMOUNT - OWING, DPACCOUNT, DUEDATE, "
                                    "DESCRIPTION from VIEW_POCHEQ_4UPGRADE(?)"),
                  {vendorID});
    for (; !q.Eof(); q.Next()) {
        TAPOpenOrder o = ReadOpenOrder(q);
        if (!q.Fields(6).IsNull())
            o.DueDate = q.Fields(6).AsDateTime();
        rows.push_back(std::move(o));
    }
    q.Close();
    return rows;
}

void TdmAPCheque::OpenToTakeOverOrderDownPayment(int vendorID, int poID)
{
    OpenCheque(-1);
    const QScopedValueRollback<bool> opening(FOpening, true);
    SetVendorID(vendorID);
    const std::vector<TAPOpenOrder> open = OrdersToTakeOver(vendorID);
    const auto order = std::find_if(open.begin(), open.end(), [&](const TAPOpenOrder& o) { return o.POID == poID; });
    if (order == open.end())
        throw Exception(MSG_DATAHASDELETE.Text());
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select RATE, PODATE, coalesce(DP, 0), coalesce(GLHISTID, 0) from PO where POID = ?"),
                  {poID});
    const Currency rate = RateOf(q, 0);
    const TDateTime date = q.Fields(1).IsNull() ? FHeader.ChequeDate : q.Fields(1).AsDateTime();
    const Currency dp = CurOf(q, 2);
    const int glHist = IntOf(q, 3);
    q.Close();
    // The bank account the order's journal paid the down payment from (the account of its
    // bank or cash line, credited).
    const QString paidFrom =
        glHist > 0 ? SelectText(q, QStringLiteral("select first 1 h.GLACCOUNT from GLHIST h join GLACCNT g on g.GLACCOUNT = "
                                                  "h.GLACCOUNT where h.GLHISTID = ? and g.ACCOUNTTYPE = 7 order by "
                                                  "h.BASEAMOUNT"),
                                {glHist})
                   : QString();
    FHeader.ChequeDate = FHeader.PaymentDate = date;
    if (VendorForeign() && rate.Raw() > 0)
        FHeader.Rate = rate;
    if (!paidFrom.isEmpty())
        SetBankAccount(paidFrom);
    SetOrderDownPayment(poID, dp);
    FSkipDependentUpdates = true;
    if (glHist > 0)
        FHeader.GLHistID = glHist;
}

void TdmAPCheque::LoadCheque(int id)
{
    TIBSQL& q = *FSQL;
    TAPChequeHeader& h = FHeader;
    const TPaymentParty vendor =
        ReadPaymentHeader(q, Side(), id, QStringLiteral(", m.PAYEE, coalesce(m.RECONCILED, 0) as RECONCILED"), h);
    h.ChequeID = id;
    h.VendorID = vendor.ID;
    h.VendorCurrencyID = vendor.CurrencyID;
    h.VendorRateType = vendor.RateType;
    h.Payee = q.FieldByName(QStringLiteral("PAYEE")).AsString();
    h.Reconciled = DocumentColumns::FlagByName(q, QStringLiteral("RECONCILED"));
    FBankAtOpen = h.BankAccount;
    q.Close();
    FAllocations = ReadPaymentAllocations(q, Statement("discounts"), Side(), id, AllocationKeys);
    FNextSeq = NextPaymentSeq(1, FAllocations);
    for (const TAPChequeAllocation& a : FAllocations)
        if (std::find(FTouchedInvoices.begin(), FTouchedInvoices.end(), a.APInvoiceID) == FTouchedInvoices.end())
            FTouchedInvoices.push_back(a.APInvoiceID);
    LoadOrders(id);
}

void TdmAPCheque::LoadOrders(int id)
{
    TIBSQL& q = Statement("order lines");
    ExecSQLValues(q, QStringLiteral("select c.POID, p.PONO, c.SEQ, c.POCHEQID, c.PAYMENTAMOUNT, p.DPACCOUNT, "
                                    "coalesce(p.POAMOUNT, 0) from APPOCHQ c join PO p on p.POID = c.POID where "
                                    "c.CHEQUEID = ? order by c.SEQ"),
                  {id});
    FOrders.clear();
    for (; !q.Eof(); q.Next()) {
        TAPChequeOrder o;
        o.POID = q.Fields(0).AsInteger();
        o.PONo = q.Fields(1).AsString();
        o.Seq = IntOf(q, 2);
        o.POCheqID = IntOf(q, 3);
        o.PaymentAmount = CurOf(q, 4);
        o.DPAccount = q.Fields(5).AsString();
        o.POAmount = CurOf(q, 6);
        FNextSeq = std::max(FNextSeq, o.Seq + 1);
        FOrders.push_back(o);
        if (std::find(FTouchedOrders.begin(), FTouchedOrders.end(), o.POID) == FTouchedOrders.end())
            FTouchedOrders.push_back(o.POID);
    }
    q.Close();
    for (TAPChequeOrder& o : FOrders) {
        if (o.PaymentAmount.Raw() >= 0)
            continue;
        ExecSQLValues(q, QStringLiteral("select d.PARENTPOCHEQID, m.SEQUENCENO, m.RATE, d.SETLMENTAMOUNT from APPOCHQ_DET d "
                                        "join APPOCHQ p on p.POCHEQID = d.PARENTPOCHEQID join APCHEQ m on m.CHEQUEID = "
                                        "p.CHEQUEID where d.POCHEQID = ? order by m.CHEQUEDATE, p.POCHEQID"),
                      {o.POCheqID});
        for (; !q.Eof(); q.Next())
            o.Settlements.push_back({IntOf(q, 0), q.Fields(1).AsString(), RateOf(q, 2), CurOf(q, 3)});
        q.Close();
    }
}

// The order is held (row lock, no wait) until the transaction ends, so that no other clerk
// pays or uses its down payments meanwhile.
void TdmAPCheque::LockOrder(int poID, const QString& number)
{
    TIBSQL& q = Statement("order lock");
    if (!SelectExists(q, QStringLiteral("select 1 from PO where POID = ?"), {poID}))
        throw Exception(MSG_DATAHASDELETE.Text());
    try {
        ExecSQLValues(q, QStringLiteral("update PO set POID = POID where POID = ?"), {poID});
        q.Close();
    } catch (const std::exception& e) {
        q.Close();
        if (IsRowLockConflict(e))
            throw Exception(Format(MSG_PI_ORDER_BEING_EDITED.Text(), {number}));
        throw;
    }
}

std::vector<TAPOpenOrder> TdmAPCheque::OpenOrders()
{
    std::vector<TAPOpenOrder> rows;
    if (FHeader.VendorID <= 0)
        return rows;
    TIBSQL& q = Statement("open orders");
    ExecSQLValues(q, QStringLiteral("select o.POID, o.PONO, o.PODATE, coalesce(o.POAMOUNT, 0), coalesce(o.DP, 0), o.DPACCOUNT, "
                                    "t.NETDAYS, o.DESCRIPTION from PO o left join TERMOPMT t on t.TERMID = o.TERMID where "
                                    "o.VENDORID = ? and coalesce(o.CLOSED, 0) = 0 order by o.PODATE, o.POID"),
                  {FHeader.VendorID});
    for (; !q.Eof(); q.Next()) {
        TAPOpenOrder o = ReadOpenOrder(q);
        // Due by the order's terms, as a bill of it would be.
        if (!q.Fields(6).IsNull())
            o.DueDate = TDateTime(o.PODate.Value() + q.Fields(6).AsInteger());
        rows.push_back(std::move(o));
    }
    q.Close();
    return rows;
}

void TdmAPCheque::LockPurchaseOrder(int poID)
{
    TIBSQL& q = Statement("order number");
    const QString number = SelectText(q, QStringLiteral("select PONO from PO where POID = ?"), {poID});
    LockOrder(poID, number);
}

void TdmAPCheque::SetOrderDownPayment(int poID, Currency amount, const QString& dpAccount)
{
    if (amount.Raw() < 0)
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_PAYMENT.Text()}));
    if (FHeader.VendorID <= 0)
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_VENDOR.Text()}));
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select PONO, coalesce(POAMOUNT, 0), DPACCOUNT, coalesce(CLOSED, 0) from PO where POID = ? "
                                    "and VENDORID = ?"),
                  {poID, FHeader.VendorID});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_PO.Text()}));
    }
    const QString number = q.Fields(0).AsString();
    const Currency poAmount = CurOf(q, 1);
    const QString orderAccount = q.Fields(2).AsString().trimmed();
    const bool closed = IntOf(q, 3) == 1;
    q.Close();
    // A closed order is billed as it stands: it takes no further down payment.
    if (closed && amount.Raw() > 0)
        throw Exception(STR_ORDER_ISALREADYCLOSED.Text());
    // A fiscal payment pays what invoices owe in the home currency; a down payment is no such debt.
    if (amount.Raw() > 0 && FHeader.FiscalPayment)
        throw Exception(Format(MSG_PI_FISCAL_ONLY_SETTLEMENT.Text(), {STR_PO.Text()}));
    BeginEdit();
    LockOrder(poID, number);
    auto it = std::find_if(FOrders.begin(), FOrders.end(), [&](const TAPChequeOrder& o) { return o.POID == poID; });
    if (std::find(FTouchedOrders.begin(), FTouchedOrders.end(), poID) == FTouchedOrders.end())
        FTouchedOrders.push_back(poID);
    // What later payments settled of this line's down payment stays paid: the line may not fall
    // below it (nor leave the payment while any of it is settled).
    if (it != FOrders.end() && it->POCheqID > 0) {
        const Currency used = SelectCurrency(
            q, QStringLiteral("select coalesce(sum(d.SETLMENTAMOUNT), 0) from APPOCHQ_DET d join APPOCHQ s on s.POCHEQID = "
                              "d.POCHEQID join APCHEQ m on m.CHEQUEID = s.CHEQUEID where d.PARENTPOCHEQID = ? and "
                              "s.CHEQUEID <> ? and coalesce(m.VOID, 0) = 0"),
            {it->POCheqID, FHeader.ChequeID});
        if (used.Raw() != 0 && amount < used)
            throw Exception(Format(DocumentText::LESS_THAN_USED.Text(), {FormatFloat(QStringLiteral("#,##0.####"), used.ToDouble())}));
    }
    if (amount.Raw() == 0) {
        if (it != FOrders.end())
            FOrders.erase(it);
        RecomputeAmount();
        return;
    }
    QString account = orderAccount;
    const QString given = dpAccount.trimmed();
    if (!given.isEmpty() && given != orderAccount) {
        // The down payments other payments made on the order sit on its account already.
        if (!orderAccount.isEmpty() &&
            SelectExists(q, QStringLiteral("select 1 from APPOCHQ where POID = ? and CHEQUEID <> ?"),
                         {poID, FHeader.ChequeID}))
            throw Exception(MSG_PI_DPACCOUNT_USED.Text());
        account = given;
    }
    if (account.isEmpty())
        throw Exception(ERR_DPACCOUNT_EMPTY.Text());
    // The down payment sits in the vendor's currency on an account still in use.
    const QString shown = STR_ACCOUNT.Text() + QStringLiteral(" '") + account + QLatin1Char('\'');
    ExecSQLValues(q, QStringLiteral("select coalesce(SUSPENDED, 0), coalesce(CURRENCYID, 0) from GLACCNT where GLACCOUNT = ?"),
                  {account});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {shown}));
    }
    const bool suspended = IntOf(q, 0) == 1;
    const int accountCurrency = IntOf(q, 1) > 0 ? IntOf(q, 1) : FHomeCurrency;
    q.Close();
    // A parent holds its sub-accounts' balances, never a down payment of its own.
    if (SelectExists(q, QStringLiteral("select 1 from GLACCNT where PARENTACCOUNT = ?"), {account}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {shown}));
    const int vendorCurrency = FHeader.VendorCurrencyID > 0 ? FHeader.VendorCurrencyID : FHomeCurrency;
    if (accountCurrency > 0 && vendorCurrency > 0 && accountCurrency != vendorCurrency)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {shown}));
    if (suspended)
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {shown}));
    FPoster.CheckAccountNotParent(q, account);
    // Read now that the order is held: what other payments committed on it counts.
    const Currency others = SelectCurrency(
        q, QStringLiteral("select coalesce(sum(c.PAYMENTAMOUNT), 0) from APPOCHQ c join APCHEQ m on m.CHEQUEID = "
                          "c.CHEQUEID where c.POID = ? and c.CHEQUEID <> ? and c.PAYMENTAMOUNT > 0 and "
                          "coalesce(m.VOID, 0) = 0"),
        {poID, FHeader.ChequeID});
    if (others + amount > poAmount)
        throw Exception(Format(MSG_PO_TOTAL_DP_OVER.Text(), {STR_PO.Text()}));
    if (it == FOrders.end()) {
        TAPChequeOrder o;
        o.POID = poID;
        o.PONo = number;
        o.POAmount = poAmount;
        FOrders.push_back(o);
        it = FOrders.end() - 1;
    }
    // A settling line that pays a down payment again settles nothing any more.
    it->Settlements.clear();
    it->PaymentAmount = amount;
    it->DPAccount = account;
    RecomputeAmount();
}

std::vector<TAPOrderDownPayment> TdmAPCheque::OrderDownPayments(int poID)
{
    std::vector<TAPOrderDownPayment> rows;
    TIBSQL& q = Statement("order down payments");
    auto line = std::find_if(FOrders.begin(), FOrders.end(), [&](const TAPChequeOrder& o) { return o.POID == poID; });
    const int settling = line != FOrders.end() && line->POCheqID > 0 ? line->POCheqID : -1;
    ExecSQLValues(q, QStringLiteral("select POCHEQID, CHEQUEID, FORMNO, CHEQUEDATE, RATE, PAYMENTAMOUNT, OWING from "
                                    "VIEW_POCHEQDET(?, ?, ?)"),
                  {poID, settling, FHeader.ChequeID});
    for (; !q.Eof(); q.Next()) {
        TAPOrderDownPayment r;
        r.POCheqID = IntOf(q, 0);
        r.ChequeID = IntOf(q, 1);
        r.FormNo = q.Fields(2).AsString();
        r.ChequeDate = q.Fields(3).AsDateTime();
        r.Rate = RateOf(q, 4);
        r.Amount = CurOf(q, 5);
        r.Owing = CurOf(q, 6);
        rows.push_back(r);
    }
    q.Close();
    // What this payment settles as it stands now, written or not.
    if (line != FOrders.end())
        for (TAPOrderDownPayment& r : rows)
            for (const TAPChequeSettlement& st : line->Settlements)
                if (st.ParentPOCheqID == r.POCheqID)
                    r.Settled = st.Amount;
    return rows;
}

// What a settlement takes off the earlier down payment's account in the home currency. The
// down payment sits there at its own payment's rate. A settlement that, with what the other
// payments settled of it, settles it whole takes what their stored home amounts leave of it, so
// that the account is empty to the last digit whichever payment was saved last and however an
// earlier one was changed since; any other takes its amount at the rate.
Currency TdmAPCheque::SettlementBase(const TAPChequeSettlement& st, bool vendorForeign)
{
    if (!vendorForeign)
        return st.Amount;
    const Currency rate = st.Rate.Raw() == 0 ? Currency(1) : st.Rate;
    const int rateType = FHeader.VendorRateType;
    TIBSQL& q = Statement("settled by others");
    const Currency paid = SelectCurrency(q, QStringLiteral("select coalesce(PAYMENTAMOUNT, 0) from APPOCHQ where "
                                                           "POCHEQID = ?"),
                                         {st.ParentPOCheqID});
    ExecSQLValues(q, QStringLiteral("select d.SETLMENTAMOUNT, d.SETLMENTBASE from APPOCHQ_DET d join APPOCHQ s on "
                                    "s.POCHEQID = d.POCHEQID join APCHEQ m on m.CHEQUEID = s.CHEQUEID where "
                                    "d.PARENTPOCHEQID = ? and s.CHEQUEID <> ? and coalesce(m.VOID, 0) = 0"),
                  {st.ParentPOCheqID, FHeader.ChequeID});
    Currency othersAmount, othersBase;
    for (; !q.Eof(); q.Next()) {
        const Currency amount = CurOf(q, 0);
        othersAmount += amount;
        othersBase += q.Fields(1).IsNull() ? ConvertAmount(amount, rate, rateType) : CurOf(q, 1);
    }
    q.Close();
    if (paid.Raw() != 0 && othersAmount + st.Amount == paid)
        return ConvertAmount(paid, rate, rateType) - othersBase;
    return ConvertAmount(st.Amount, rate, rateType);
}

TAPChequeOrder& TdmAPCheque::TakeOrder(int poID, bool forDownPayment)
{
    CheckPaymentMayTakeInvoices(FHeader, FHeader.VendorID, STR_VENDOR.Text());
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select PONO, coalesce(POAMOUNT, 0), DPACCOUNT, coalesce(CLOSED, 0) from PO where POID = ? "
                                    "and VENDORID = ?"),
                  {poID, FHeader.VendorID});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_PO.Text()}));
    }
    const QString number = q.Fields(0).AsString();
    const Currency poAmount = CurOf(q, 1);
    const QString account = q.Fields(2).AsString().trimmed();
    const bool closed = IntOf(q, 3) == 1;
    q.Close();
    if (closed && forDownPayment)
        throw Exception(STR_ORDER_ISALREADYCLOSED.Text());
    BeginEdit();
    LockOrder(poID, number);
    if (std::find(FTouchedOrders.begin(), FTouchedOrders.end(), poID) == FTouchedOrders.end())
        FTouchedOrders.push_back(poID);
    auto it = std::find_if(FOrders.begin(), FOrders.end(), [&](const TAPChequeOrder& o) { return o.POID == poID; });
    if (it == FOrders.end()) {
        TAPChequeOrder o;
        o.POID = poID;
        o.PONo = number;
        o.POAmount = poAmount;
        o.DPAccount = account;
        FOrders.push_back(o);
        it = FOrders.end() - 1;
    }
    if (it->DPAccount.isEmpty())
        it->DPAccount = account;
    return *it;
}

void TdmAPCheque::SetOrderSettlement(int poID, int parentPOCheqID, Currency amount)
{
    if (amount.Raw() < 0)
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_PAYMENT.Text()}));
    TAPChequeOrder& o = TakeOrder(poID, false);
    auto drop = [&]() {
        if (o.PaymentAmount.Raw() == 0 && o.Settlements.empty()) {
            FOrders.erase(FOrders.begin() + (&o - FOrders.data()));
            RecomputeAmount();
        }
    };
    // Read now that the order is held: what other payments committed on it counts.
    const std::vector<TAPOrderDownPayment> open = OrderDownPayments(poID);
    auto parent = std::find_if(open.begin(), open.end(), [&](const TAPOrderDownPayment& r) {
        return r.POCheqID == parentPOCheqID;
    });
    if (parent == open.end()) {
        drop();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {strDownPayment.Text()}));
    }
    if (amount > parent->Owing) {
        drop();
        throw Exception(DocumentText::SETTLEMENT_OVER_DP.Text());
    }
    if (o.DPAccount.isEmpty()) {
        drop();
        throw Exception(ERR_DPACCOUNT_EMPTY.Text());
    }
    // A line that paid a down payment becomes a settling one.
    if (o.PaymentAmount.Raw() > 0)
        o.PaymentAmount = Currency();
    auto st = std::find_if(o.Settlements.begin(), o.Settlements.end(), [&](const TAPChequeSettlement& x) {
        return x.ParentPOCheqID == parentPOCheqID;
    });
    if (amount.Raw() == 0) {
        if (st != o.Settlements.end())
            o.Settlements.erase(st);
    } else if (st != o.Settlements.end()) {
        st->Amount = amount;
    } else {
        o.Settlements.push_back({parentPOCheqID, parent->FormNo, parent->Rate, amount});
    }
    Currency total;
    for (const TAPChequeSettlement& x : o.Settlements)
        total += x.Amount;
    o.PaymentAmount = -total;
    RecomputeAmount();
    drop();
}

void TdmAPCheque::SettleOrderDownPayments(int poID, Currency amount)
{
    if (amount.Raw() < 0)
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_PAYMENT.Text()}));
    TAPChequeOrder& o = TakeOrder(poID, false);
    const std::vector<TAPOrderDownPayment> open = OrderDownPayments(poID);
    Currency available;
    for (const TAPOrderDownPayment& r : open)
        available += r.Owing;
    if (amount > available) {
        if (o.PaymentAmount.Raw() == 0 && o.Settlements.empty())
            FOrders.erase(FOrders.begin() + (&o - FOrders.data()));
        throw Exception(DocumentText::SETTLEMENT_OVER_DP.Text());
    }
    Currency left = amount;
    for (const TAPOrderDownPayment& r : open) {
        const Currency take = left < r.Owing ? left : r.Owing;
        SetOrderSettlement(poID, r.POCheqID, take.Raw() > 0 ? take : Currency());
        left -= take.Raw() > 0 ? take : Currency();
    }
}

// The order lines as the payment now holds them; each order's down payments move by what the
// payment's line changed since the transaction last wrote it (read back, so a save tried again
// moves them once), and may not exceed the order's amount.
void TdmAPCheque::WriteOrders()
{
    const int id = FHeader.ChequeID;
    TIBSQL& q = Statement("orders");
    // Each order's down payments and their used part as this payment's stored lines gave them.
    std::map<int, Currency> dpMoved, usedMoved;
    std::vector<int> paidLines;
    ExecSQLValues(q, QStringLiteral("select POID, PAYMENTAMOUNT, POCHEQID from APPOCHQ where CHEQUEID = ?"), {id});
    for (; !q.Eof(); q.Next()) {
        const Currency amount = CurOf(q, 1);
        if (amount.Raw() >= 0) {
            dpMoved[q.Fields(0).AsInteger()] -= amount;
            paidLines.push_back(IntOf(q, 2));
        } else {
            usedMoved[q.Fields(0).AsInteger()] += amount;
        }
    }
    q.Close();
    ExecSQLValues(q, QStringLiteral("delete from APPOCHQ_DET where POCHEQID in (select POCHEQID from APPOCHQ where CHEQUEID = ?)"),
                  {id});
    ExecSQLValues(q, QStringLiteral("delete from APPOCHQ where CHEQUEID = ?"), {id});
    for (TAPChequeOrder& o : FOrders) {
        if (o.Seq <= 0)
            o.Seq = FNextSeq++;
        if (o.POCheqID <= 0)
            o.POCheqID = SelectInteger(Statement("order line id"), QStringLiteral("select POCHEQID from GETPOCHEQID"));
        ExecSQLValues(q, QStringLiteral("insert into APPOCHQ (CHEQUEID, POID, POCHEQID, SEQ, PAYMENTAMOUNT) values (?, ?, ?, "
                                        "?, ?)"),
                      {id, o.POID, o.POCheqID, o.Seq, Cur(o.PaymentAmount)});
        ExecSQLValues(q, QStringLiteral("update PO set DPACCOUNT = ? where POID = ? and DPACCOUNT is distinct from ?"),
                      {o.DPAccount, o.POID, o.DPAccount});
        if (FHeader.Void)
            continue;
        if (o.PaymentAmount.Raw() >= 0) {
            dpMoved[o.POID] += o.PaymentAmount;
            continue;
        }
        usedMoved[o.POID] -= o.PaymentAmount;
        for (const TAPChequeSettlement& st : o.Settlements) {
            ExecSQLValues(q, QStringLiteral("insert into APPOCHQ_DET (POCHEQID, PARENTPOCHEQID, SETLMENTAMOUNT, SETLMENTBASE) "
                                            "values (?, ?, ?, ?)"),
                          {o.POCheqID, st.ParentPOCheqID, Cur(st.Amount), Cur(st.Base)});
            // Read now that the order is held: no down payment is settled beyond what it paid.
            ExecSQLValues(q, QStringLiteral("select p.PAYMENTAMOUNT, (select sum(d.SETLMENTAMOUNT) from APPOCHQ_DET d where "
                                            "d.PARENTPOCHEQID = p.POCHEQID) from APPOCHQ p join APCHEQ m on m.CHEQUEID = "
                                            "p.CHEQUEID where p.POCHEQID = ? and p.POID = ? and p.PAYMENTAMOUNT > 0 and "
                                            "coalesce(m.VOID, 0) = 0"),
                          {st.ParentPOCheqID, o.POID});
            const bool found = !q.Eof();
            const Currency paid = found ? CurOf(q, 0) : Currency();
            const Currency settled = found ? CurOf(q, 1) : Currency();
            q.Close();
            if (!found)
                throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {strDownPayment.Text()}));
            if (settled > paid)
                throw Exception(DocumentText::SETTLEMENT_OVER_DP.Text());
        }
    }
    // A down payment other payments have settled keeps at least what they settled of it.
    for (int line : paidLines) {
        ExecSQLValues(q, QStringLiteral("select coalesce((select PAYMENTAMOUNT from APPOCHQ where POCHEQID = ? and CHEQUEID = ? "
                                        "and PAYMENTAMOUNT > 0), 0), coalesce((select sum(SETLMENTAMOUNT) from APPOCHQ_DET "
                                        "where PARENTPOCHEQID = ?), 0) from RDB$DATABASE"),
                      {line, id, line});
        const Currency now = FHeader.Void ? Currency() : CurOf(q, 0);
        const Currency used = CurOf(q, 1);
        q.Close();
        if (used.Raw() > 0 && now < used)
            throw Exception(Format(DocumentText::LESS_THAN_USED.Text(),
                                   {FormatFloat(QStringLiteral("#,##0.####"), used.ToDouble())}));
    }
    std::map<int, std::pair<Currency, Currency>> moved;
    for (const auto& [po, delta] : dpMoved)
        moved[po].first += delta;
    for (const auto& [po, delta] : usedMoved)
        moved[po].second += delta;
    // An order's own down payment taken over: the order holds it already.
    if (FSkipDependentUpdates)
        moved.clear();
    for (const auto& [po, delta] : moved) {
        if (delta.first.Raw() == 0 && delta.second.Raw() == 0)
            continue;
        try {
            ExecSQLValues(q, QStringLiteral("update PO set DP = coalesce(DP, 0) + ?, DPUSED = coalesce(DPUSED, 0) + ? where "
                                            "POID = ?"),
                          {Cur(delta.first), Cur(delta.second), po});
        } catch (const EIBError& e) {
            q.Close();
            if (ClassifyIBError(e) != TIBErrorKind::UserException)
                throw;
            // The order's guard refused; the refused statement changed nothing, so the order's
            // totals with this payment's change added tell which limit it passed.
            ExecSQLValues(q, QStringLiteral("select coalesce(DP, 0) + cast(? as numeric(18,4)), coalesce(DPUSED, 0) + "
                                            "cast(? as numeric(18,4)), coalesce(POAMOUNT, 0) from PO where POID = ?"),
                          {Cur(delta.first), Cur(delta.second), po});
            const bool found = !q.Eof();
            const Currency dp = found ? CurOf(q, 0) : Currency();
            const Currency used = found ? CurOf(q, 1) : Currency();
            const Currency poAmount = found ? CurOf(q, 2) : Currency();
            q.Close();
            if (dp.Raw() != 0 && dp > poAmount)
                throw Exception(Format(MSG_PO_TOTAL_DP_OVER.Text(), {STR_PO.Text()}));
            if (used.Raw() != 0 && used > dp)
                throw Exception(DocumentText::DP_USED_OVER_DP.Text());
            throw;
        }
        // What the payments hold of the order, this one's lines included, against its amount.
        ExecSQLValues(q, QStringLiteral("select coalesce(d.DP, 0), coalesce(p.POAMOUNT, 0), coalesce(d.DPUSED, 0) from PO p "
                                        "left outer join GET_PODP(?) d on d.POID = p.POID where p.POID = ?"),
                      {po, po});
        const Currency dp = q.Eof() ? Currency() : CurOf(q, 0);
        const Currency poAmount = q.Eof() ? Currency() : CurOf(q, 1);
        const Currency used = q.Eof() ? Currency() : CurOf(q, 2);
        q.Close();
        if (dp.Raw() != 0 && dp > poAmount)
            throw Exception(Format(MSG_PO_TOTAL_DP_OVER.Text(), {STR_PO.Text()}));
        if (used.Raw() != 0 && used > dp)
            throw Exception(DocumentText::DP_USED_OVER_DP.Text());
    }
    q.Close();
}

// A new payment numbered from its bank account's own series while the account has one, else
// from the payments' series; a number the clerk typed stays.
void TdmAPCheque::ChooseNumberSeries()
{
    FNumberSeries.Choose(FNew && UseBankNumbering, *FNumbering, *FSQL, FHeader.BankAccount, FProposedNo,
                         EnteredSequenceNo);
}

void TdmAPCheque::LockInvoice(int apInvoiceID)
{
    TIBSQL& q = *FSQL;
    HoldPaymentDocument(q, FHeldInvoices, apInvoiceID, [&] { return FInvoicePoster.LockRecord(q, apInvoiceID, true); },
                        QStringLiteral("select SEQUENCENO from APINV where APINVOICEID = ?"),
                        MSG_PI_INVOICE_BEING_EDITED.Text());
}

// What the payment holds of everything its save stores, as text: two states differ exactly when
// the stored payment was changed.
QString TdmAPCheque::StoredState() const
{
    QStringList parts = PaymentHeaderState(FHeader);
    parts << QString::number(FHeader.VendorID) << FHeader.Payee;
    QStringList invoices, orders;
    for (const TAPChequeAllocation& a : FAllocations)
        invoices << PaymentAllocationState(a.APInvoiceID, a);
    for (const TAPChequeOrder& o : FOrders)
        orders << PaymentOrderState(o.POID, o.PaymentAmount, o.DPAccount, o.Settlements, &TAPChequeSettlement::ParentPOCheqID);
    AppendPaymentStateRows(parts, invoices);
    AppendPaymentStateRows(parts, orders);
    return parts.join(QChar(0x1F));
}

void TdmAPCheque::BeginEdit()
{
    if (MarkChangeOfHeld())
        return;
    TIBSQL& q = *FSQL;
    const int id = FHeader.ChequeID;
    HoldStoredDocument(QStringLiteral("select 1 from APCHEQ where CHEQUEID = ?"), id,
                       [&](TIBSQL& s) { return FPoster.LockRecord(s, id, true); });
    // What another clerk committed since the payment was opened is read back first: a payment
    // that differs from the one shown is shown as it stands now, and the change starts again.
    const QString shown = StoredState();
    LoadCheque(id);
    FChangedByOther = false;
    if (StoredState() != shown) {
        FHeldInvoices.clear();
        FAmountAtEditStart = FHeader.ChequeAmount;
        EnteredSequenceNo = FProposedNo = FHeader.SequenceNo;
        if (OnSetCaptionForm)
            OnSetCaptionForm(QStringLiteral("Purchase Payment ") + FHeader.SequenceNo);
        // The window tells the clerk and the change stops silently; the clerk's next change is
        // made to the payment as it stands now.
        if (InformRefreshToUser) {
            ShowTransactionChangedMsg(parent());
            Abort();
        }
        throw Exception(MSG_TRANSACTIONHASCAHANGED.Text());
    }
    try {
        for (const TAPChequeAllocation& a : FAllocations)
            LockInvoice(a.APInvoiceID);
    } catch (...) {
        FHeldInvoices.clear();
        throw;
    }
    CheckTransactionPeriod(q, STR_CHEQUEDATE.Text(), nullptr, FHeader.ChequeDate, false);
    FEditing = true;
    FModified = true;
}

Currency TdmAPCheque::InBank(Currency amount) const
{
    const TAPChequeHeader& h = FHeader;
    // In a fiscal payment the vendor's currency counts as the home currency.
    const int vendorCurrency = h.FiscalPayment ? FHomeCurrency : h.VendorCurrencyID;
    if (h.BankCurrencyID <= 0 || h.BankCurrencyID == vendorCurrency)
        return amount;
    const Currency r = h.Rate.Raw() == 0 ? Currency(1) : h.Rate;
    if (vendorCurrency == FHomeCurrency)
        return h.BankRateType != 0 ? amount * r : amount / r;
    return h.VendorRateType != 0 ? amount / r : amount * r;
}

bool TdmAPCheque::HasFiscalSettlement()
{
    if (!FHeader.FiscalPayment || FHeader.ChequeID <= 0)
        return false;
    return SelectInteger(Statement("fiscal settlement"),
                         QStringLiteral("select 1 from APPOChq where ChequeID = ? and PaymentAmount < 0 rows 1"),
                         {FHeader.ChequeID}) == 1;
}

QString TdmAPCheque::VendorAddress()
{
    if (FHeader.VendorID <= 0)
        return QString();
    TIBSQL& q = Statement("vendor address");
    ExecSQLValues(q, QStringLiteral("select ADDRESSLINE1, ADDRESSLINE2, CITY, STATEPROV, ZIPCODE, COUNTRY from PERSONDATA "
                                    "where ID = ?"),
                  {FHeader.VendorID});
    QString address;
    for (int i = 0; i < 6 && !q.Eof(); ++i) {
        const QString part = q.Fields(i).AsString().trimmed();
        if (i == 0)
            address = part;
        else if (!part.isEmpty())
            address += (address.isEmpty() ? QString() : QStringLiteral(", ")) + part;
    }
    q.Close();
    return address;
}

Currency TdmAPCheque::AmountInBank() const
{
    return InBank(FHeader.ChequeAmount);
}

Currency TdmAPCheque::BankChangeOfEdit() const
{
    if (!FNew && !FEditing)
        return Currency();
    return InBank(FAmountAtEditStart - FHeader.ChequeAmount);
}

bool TdmAPCheque::VendorForeign() const
{
    return FHeader.VendorCurrencyID > 0 && FHomeCurrency > 0 && FHeader.VendorCurrencyID != FHomeCurrency;
}

bool TdmAPCheque::BankForeign() const
{
    return FHeader.BankCurrencyID > 0 && FHomeCurrency > 0 && FHeader.BankCurrencyID != FHomeCurrency;
}

void TdmAPCheque::SetVendorID(int vendorID)
{
    if ((!FAllocations.empty() || !FOrders.empty()) && vendorID != FHeader.VendorID)
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_INVOICES.Text(), {STR_VENDOR.Text()}));
    // No vendor: the payment pays nobody until one is chosen (its bank account stays).
    if (vendorID <= 0) {
        if (FHeader.VendorID <= 0)
            return;
        BeginEdit();
        FHeader.VendorID = 0;
        FHeader.VendorCurrencyID = 0;
        FHeader.VendorRateType = 0;
        FHeader.FiscalPayment = false;
        FHeader.Rate = BankForeign() ? FHeader.Rate : Currency(1);
        return;
    }
    TIBSQL& q = *FSQL;
    if (OnFocusVendor &&
        SelectInteger(q, QStringLiteral("select coalesce(SUSPENDED, 0) from PERSONDATA where ID = ?"), {vendorID}) > 0)
        OnFocusVendor();
    const TPaymentPerson person = ReadPaymentPerson(q, vendorID, 1, STR_VENDOR.Text(), FHomeCurrency);
    BeginEdit();
    FHeader.VendorID = vendorID;
    FHeader.VendorCurrencyID = person.CurrencyID;
    FHeader.VendorRateType = person.RateType;
    FHeader.Rate = person.Rate;
    const int currency = person.CurrencyID;
    FHeader.FiscalPayment = false;
    // The cheque is written to the vendor: its name and address, each line that has text ended
    // by a line break.
    ExecSQLValues(q, QStringLiteral("select NAME, ADDRESSLINE1, ADDRESSLINE2, CITY from PERSONDATA where ID = ?"), {vendorID});
    QString payee;
    for (int i = 0; i < 4 && !q.Eof(); ++i)
        if (const QString line = q.Fields(i).AsString().trimmed(); !line.isEmpty())
            payee += line + QStringLiteral("\r\n");
    q.Close();
    FHeader.Payee = payee.left(240);
    // A bank account in the vendor's currency stays; otherwise the first one there is.
    if (FHeader.BankAccount.isEmpty() || FHeader.BankCurrencyID != currency) {
        const QString bank = SelectText(q, QStringLiteral("select first 1 GLACCOUNT from GLACCNT where ACCOUNTTYPE = 7 and "
                                                          "coalesce(SUSPENDED, 0) = 0 and CURRENCYID = ? and not exists "
                                                          "(select 1 from GLACCNT c where c.PARENTACCOUNT = "
                                                          "GLACCNT.GLACCOUNT) order by ACCOUNTNAME"),
                                        {currency});
        if (bank.isEmpty()) {
            FHeader.BankAccount.clear();
            FHeader.BankCurrencyID = 0;
        } else {
            SetBankAccount(bank);
        }
    }
    FHeader.Void = false;
    // A vendor in a foreign currency: the clerk may state the day's rate.
    if (VendorForeign())
        AskForRate(currency);
}

QString TdmAPCheque::GetStatusText(bool& reconciled) const
{
    reconciled = FHeader.Reconciled;
    QStringList parts;
    if (FHeader.Reconciled)
        parts << PaymentText::RECONCILED.Text();
    if (FHeader.Void)
        parts << PaymentText::VOIDED.Text();
    return parts.join(QStringLiteral(" - "));
}

void TdmAPCheque::AskForRate(int currencyID)
{
    if (FOpening || !OnAskForRate || currencyID <= 0)
        return;
    const QString name = GetCurrencyName(*FSQL, currencyID);
    FSQL->Close();
    OnAskForRate(name);
}

namespace {
// Refuses an id the payment's list does not offer, naming the record by its number.
void RequireOffered(TIBSQL& q, const std::vector<TPaymentLookupRow>& offered, int id, const QString& caption,
                    const QString& numberSql)
{
    if (id <= 0)
        return;
    for (const TPaymentLookupRow& r : offered)
        if (r.ID == id)
            return;
    throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(),
                           {caption + QLatin1Char('\'') + SelectText(q, numberSql, {id}) + QLatin1Char('\'')}));
}
} // namespace

void TdmAPCheque::SetDeptID(int deptID)
{
    if (deptID > 0)
        RequireOffered(*FSQL, PaymentDepartments(*FSQL, FHeader.DeptID), deptID, STR_DEPARTMENT.Text(),
                       QStringLiteral("select DEPTNO from DEPARTMENT where DEPTID = ?"));
    BeginEdit();
    FHeader.DeptID = std::max(0, deptID);
}

void TdmAPCheque::SetProjectID(int projectID)
{
    if (projectID > 0)
        RequireOffered(*FSQL, PaymentProjects(*FSQL, FHeader.ProjectID), projectID, STR_PROJECT.Text(),
                       QStringLiteral("select PROJECTNO from PROJECT where PROJECTID = ?"));
    BeginEdit();
    FHeader.ProjectID = std::max(0, projectID);
}

std::vector<TPaymentLookupRow> TdmAPCheque::Departments()
{
    return PaymentDepartments(Statement("departments"), FHeader.DeptID);
}

std::vector<TPaymentLookupRow> TdmAPCheque::Projects()
{
    return PaymentProjects(Statement("projects"), FHeader.ProjectID);
}

void TdmAPCheque::SetBankAccount(const QString& account)
{
    const QString a = account.trimmed();
    // No account: the payment is not paid from any until one is chosen.
    if (a.isEmpty()) {
        BeginEdit();
        SetPaymentBank(FHeader, QString(), 0, 0);
        return;
    }
    const TPaymentBank bank = ReadPaymentBank(*FSQL, a);
    const int currency = bank.CurrencyID;
    const Currency bankRate = bank.Rate;
    BeginEdit();
    const int before = FHeader.BankCurrencyID;
    SetPaymentBank(FHeader, a, currency, bank.RateType);
    // A home-currency vendor paid from a foreign account pays at that account's rate, which
    // the clerk may state when the account brings another currency.
    bool askRate = false;
    if (!VendorForeign() && BankForeign()) {
        FHeader.Rate = bankRate;
        askRate = currency != before && !FHeader.FiscalPayment && FHeader.VendorID > 0;
    }
    // A fiscal payment from a home-currency account is at rate 1, and so is a home-currency
    // vendor's payment from one (the rate of a foreign account chosen before does not stay).
    if ((FHeader.FiscalPayment || !VendorForeign()) && !BankForeign())
        FHeader.Rate = Currency(1);
    ChooseNumberSeries();
    RecomputeAmount();
    if (askRate)
        AskForRate(currency);
}

void TdmAPCheque::SetFiscalPayment(bool fiscal)
{
    if (fiscal == FHeader.FiscalPayment)
        return;
    if (!FAllocations.empty() || !FOrders.empty())
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_INVOICES.Text(), {STR_PI_FISCAL_PAYMENT.Text()}));
    // A vendor in the home currency owes one amount only: there is nothing fiscal to pay apart.
    if (fiscal && !VendorForeign())
        return;
    BeginEdit();
    FHeader.FiscalPayment = fiscal;
    // From a home-currency account a fiscal payment is at rate 1.
    if (fiscal && !BankForeign())
        FHeader.Rate = Currency(1);
}

void TdmAPCheque::SetChequeNo(const QString& number)
{
    CheckRejectedChars(number, Str_Number.Text());
    BeginEdit();
    FHeader.ChequeNo = number.trimmed().left(30);
}

void TdmAPCheque::SetPayee(const QString& text)
{
    BeginEdit();
    FHeader.Payee = text.left(240);
}

void TdmAPCheque::SetVoid(bool voidPayment)
{
    if (voidPayment == FHeader.Void)
        return;
    if (voidPayment && !FAllocations.empty() && OnConfirmVoid &&
        !OnConfirmVoid(Format(PaymentText::CONFIRM_VOID.Text(), {STR_VENDOR.Text()})))
        Abort();
    BeginEdit();
    if (voidPayment) {
        TIBSQL& q = *FSQL;
        // The amounts as the system writes numbers: thousands grouped, up to four decimals.
        const auto amount = [](Currency c) { return FormatCurrUnits(QStringLiteral("#,###.####"), c.Raw(), FormatSettings()); };
        const QString inBank = amount(AmountInBank());
        const bool bankAmount = AmountInBank().Raw() != 0;
        ExecSQLValues(q, QStringLiteral("select p.PERSONNO, p.NAME, (select CURRENCYNAME from CURRENCY where CURRENCYID = ?), "
                                        "(select CURRENCYNAME from CURRENCY where CURRENCYID = ?), (select CURRENCYNAME from "
                                        "CURRENCY where CURRENCYID = ?) from RDB$DATABASE left join PERSONDATA p on p.ID = ?"),
                      {FHeader.VendorCurrencyID, FHomeCurrency, FHeader.BankCurrencyID, FHeader.VendorID});
        QString memo = QStringLiteral("Vendor No.") + q.Fields(0).AsString() + QStringLiteral(" - ") + q.Fields(1).AsString();
        const QString vendorCurrency = q.Fields(2).AsString();
        // A fiscal payment pays its invoices in the home currency.
        const QString currency = FHeader.FiscalPayment ? q.Fields(3).AsString() : vendorCurrency;
        const QString bankCurrency = q.Fields(4).AsString();
        q.Close();
        bool first = true;
        for (auto it = FAllocations.rbegin(); it != FAllocations.rend(); ++it) {
            if (it->PaymentAmount.Raw() == 0)
                continue;
            memo += QLatin1Char(',');
            if (first)
                memo += QStringLiteral("Paid Invoice No.");
            first = false;
            memo += QLatin1Char('"') + it->InvoiceNo + QStringLiteral("\"=") + currency + QLatin1Char(' ') + amount(it->PaymentAmount);
        }
        first = true;
        for (auto it = FOrders.rbegin(); it != FOrders.rend(); ++it) {
            if (it->PaymentAmount.Raw() == 0)
                continue;
            memo += QLatin1Char(',');
            if (first)
                memo += QStringLiteral("Payment PO No.");
            first = false;
            memo += QLatin1Char('"') + it->PONo + QStringLiteral("\"=") + vendorCurrency + QLatin1Char(' ') + amount(it->PaymentAmount);
        }
        FOrders.clear();
        memo += QStringLiteral(",Cheque Amount=") +
                (bankAmount ? QString(bankCurrency + QLatin1Char(' ') + inBank) : QString(currency + QStringLiteral(" 0")));
        FHeader.Description = (FHeader.Description.trimmed().isEmpty() ? memo : FHeader.Description + QStringLiteral("  ") + memo)
                                  .left(2000);
        FAllocations.clear();
    }
    FHeader.Void = voidPayment;
    RecomputeAmount();
}

std::vector<TAPOpenInvoice> TdmAPCheque::OpenInvoices()
{
    std::vector<TAPOpenInvoice> rows;
    if (FHeader.VendorID <= 0)
        return rows;
    TIBSQL& q = Statement("open invoices");
    ExecSQLValues(q, QStringLiteral("select a.APINVOICEID, a.INVOICENO, a.INVOICEDATE, a.INVOICEAMOUNT, a.OWING, "
                                    "a.DESCRIPTION, a.TERMSID, t.DISCPC, coalesce(t.DISCDAYS, 0), coalesce(t.NETDAYS, 0), "
                                    "coalesce(a.CASHDISCOUNT, 0), (select coalesce(sum(coalesce(d.DISCOUNT, 0)), 0) from "
                                    "APINVCHQ d join APCHEQ p on p.CHEQUEID = d.CHEQUEID where d.APINVOICEID = "
                                    "a.APINVOICEID and d.CHEQUEID <> ? and coalesce(p.VOID, 0) = 0), "
                                    "iif(? = 1, coalesce((select v.BASEOWING from GET_VALUE_PI(a.APINVOICEID) v), 0), 0), "
                                    "(select count(*) from APINVCHQ c where c.CHEQUEID = ? and c.APINVOICEID = a.APINVOICEID), "
                                    "(select coalesce(sum(coalesce(c.PAYMENTAMOUNT, 0) + coalesce(c.DISCOUNT, 0) + "
                                    "coalesce(c.PPH23AMOUNT, 0)), 0) from APINVCHQ c where c.CHEQUEID = ? and c.APINVOICEID = "
                                    "a.APINVOICEID) from APINV a left join TERMOPMT t on t.TERMID = a.TERMSID where a.VENDORID = ? and "
                                    "a.POSTED = 1 and (? = 1 or coalesce(a.OWING, 0) <> 0 or exists (select 1 from APINVCHQ "
                                    "c where c.CHEQUEID = ? and c.APINVOICEID = a.APINVOICEID)) order by a.INVOICEDATE, "
                                    "a.APINVOICEID"),
                  {FHeader.ChequeID, FHeader.FiscalPayment ? 1 : 0, FHeader.ChequeID, FHeader.ChequeID, FHeader.VendorID,
                   FHeader.FiscalPayment ? 1 : 0, FHeader.ChequeID});
    for (; !q.Eof(); q.Next()) {
        // A fiscal payment pays what the invoices owe in the home currency (their taxes).
        const Currency owing = FHeader.FiscalPayment ? CurOf(q, 12) : CurOf(q, 4);
        if (owing.Raw() == 0 && IntOf(q, 13) == 0)
            continue;
        TAPOpenInvoice o{q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsDateTime(), CurOf(q, 3), owing};
        o.Description = q.Fields(5).AsString();
        o.OwingBefore = owing + CurOf(q, 14);
        if (!q.Fields(6).IsNull()) {
            const QString discPC = q.Fields(7).AsString().trimmed();
            const int discDays = q.Fields(8).AsInteger(), netDays = q.Fields(9).AsInteger();
            o.DueDate = TDateTime(o.InvoiceDate.Value() + netDays);
            if (!discPC.isEmpty() && discPC != QLatin1String("0")) {
                o.DiscDate = TDateTime(o.InvoiceDate.Value() + discDays);
                // A formula the terms hold that is no discount suggests none.
                if (FHeader.ChequeDate.Value() <= o.DiscDate.Value() && IsValidDiscountFormula(discPC)) {
                    try {
                        const Currency discount =
                            ExactToCurrency(CalcDiscountFormula(discPC, 4, o.InvoiceAmount + CurOf(q, 10))) - CurOf(q, 11);
                        if (discount.Raw() > 0)
                            o.SuggestedDiscount = discount;
                    } catch (const Exception&) {
                    }
                }
            }
        }
        rows.push_back(o);
    }
    q.Close();
    return rows;
}

Currency TdmAPCheque::GetInvoiceOwing(int apInvoiceID)
{
    TIBSQL& q = Statement("owing");
    ExecSQLValues(q, QStringLiteral("select coalesce((select %1 from GET_VALUE_PI(?)), 0) + (select "
                                    "coalesce(sum(coalesce(PAYMENTAMOUNT, 0) + coalesce(DISCOUNT, 0) + "
                                    "coalesce(PPH23AMOUNT, 0)), 0) from APINVCHQ where CHEQUEID = ? and APINVOICEID = ?) "
                                    "from RDB$DATABASE")
                         .arg(FHeader.FiscalPayment ? QStringLiteral("BASEOWING") : QStringLiteral("PRIMEOWING")),
                  {apInvoiceID, FHeader.ChequeID, apInvoiceID});
    const Currency owing = CurOf(q, 0);
    q.Close();
    return owing;
}

TAPChequeAllocation* TdmAPCheque::FindAllocation(int apInvoiceID)
{
    return FindPaymentAllocation(FAllocations, AllocationKeys, apInvoiceID);
}

// The invoice's allocation, a new one when the payment does not pay it yet; the invoice is held.
TAPChequeAllocation& TdmAPCheque::TakeAllocation(int apInvoiceID)
{
    CheckPaymentMayTakeInvoices(FHeader, FHeader.VendorID, STR_VENDOR.Text());
    // A stored payment is held and read again first: the allocations below are the stored ones.
    BeginEdit();
    if (TAPChequeAllocation* a = FindAllocation(apInvoiceID)) {
        LockInvoice(apInvoiceID);
        return *a;
    }
    TAPChequeAllocation a;
    a.APInvoiceID = apInvoiceID;
    if (!ReadAllocationInvoice(*FSQL, Side(), apInvoiceID, FHeader.VendorID, a, a.APAccount))
        throw Exception(MSG_DATAHASDELETE.Text());
    LockInvoice(apInvoiceID);
    FAllocations.push_back(a);
    if (std::find(FTouchedInvoices.begin(), FTouchedInvoices.end(), apInvoiceID) == FTouchedInvoices.end())
        FTouchedInvoices.push_back(apInvoiceID);
    return FAllocations.back();
}

void TdmAPCheque::RecomputeAmount()
{
    Currency total;
    for (const TAPChequeAllocation& a : FAllocations)
        total += a.PaymentAmount;
    // A fiscal payment counts in the home currency: its order lines (settlements of down payments
    // in the vendor's currency) count at the payment's rate.
    const Currency rate = FHeader.Rate.Raw() == 0 ? Currency(1) : FHeader.Rate;
    for (const TAPChequeOrder& o : FOrders)
        total += FHeader.FiscalPayment ? o.PaymentAmount * rate : o.PaymentAmount;
    FHeader.ChequeAmount = total;
}

void TdmAPCheque::SetInvoicePayment(int apInvoiceID, Currency amount)
{
    TAPChequeAllocation& a = TakeAllocation(apInvoiceID);
    // Read now that the invoice is held: what other clerks committed counts, and no one else
    // can pay it until this payment is committed or given up.
    const Currency owing = GetInvoiceOwing(apInvoiceID);
    const Currency settled = amount + a.Discount() + a.PPh23Amount;
    const bool refused = owing.Raw() >= 0 ? settled > owing || amount.Raw() < 0 : settled < owing || amount.Raw() > 0;
    if (refused) {
        if (a.PaymentAmount.Raw() == 0 && a.Discounts.empty() && a.PPh23Amount.Raw() == 0)
            FAllocations.erase(FAllocations.begin() + (&a - FAllocations.data()));
        throw Exception(MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    }
    a.PaymentAmount = amount;
    if (amount.Raw() == 0 && a.Discounts.empty() && a.PPh23Amount.Raw() == 0)
        FAllocations.erase(FAllocations.begin() + (&a - FAllocations.data()));
    RecomputeAmount();
}

namespace {
// The allocation's PPh 23 as its tax withholds it: on the invoice's whole amount before tax.
Currency WithheldByRate(const TAPChequeAllocation& a)
{
    return a.TaxPPh23 > 0 ? PPh23Withheld(a, TPPh23Withholding{a.PPh23Rate, a.PPh23Account}) : Currency();
}
} // namespace

void TdmAPCheque::EnterInvoicePayment(int apInvoiceID, Currency typed)
{
    TAPChequeAllocation& a = TakeAllocation(apInvoiceID);
    const auto dropIfEmpty = [&] {
        if (a.PaymentAmount.Raw() == 0 && a.Discounts.empty() && a.PPh23Amount.Raw() == 0)
            FAllocations.erase(FAllocations.begin() + (&a - FAllocations.data()));
    };
    // Read now that the invoice is held (see SetInvoicePayment).
    const Currency owing = GetInvoiceOwing(apInvoiceID);
    const Currency settled = typed + a.Discount();
    const bool refused = owing.Raw() >= 0 ? settled > owing || typed.Raw() < 0 : settled < owing || typed.Raw() > 0;
    if (refused) {
        dropIfEmpty();
        throw Exception(MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    }
    if (typed.Raw() == 0 && a.Discounts.empty()) {
        FAllocations.erase(FAllocations.begin() + (&a - FAllocations.data()));
        RecomputeAmount();
        return;
    }
    const Currency withheld = typed.Raw() > 0 ? WithheldByRate(a) : Currency();
    // Never more withheld than the invoice is paid: the bank would take money in.
    if (typed - withheld < Currency()) {
        dropIfEmpty();
        throw Exception(MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    }
    a.PPh23Amount = withheld;
    a.PaymentAmount = typed - withheld;
    RecomputeAmount();
}

void TdmAPCheque::EnterInvoiceDiscounts(int apInvoiceID, const std::vector<TAPChequeDiscount>& discounts)
{
    const Currency total = CheckPaymentDiscounts(*FSQL, discounts, FHomeCurrency, FHeader.VendorCurrencyID,
                                                 [this](TIBSQL& q, const QString& a) { FPoster.CheckAccountNotParent(q, a); });
    TAPChequeAllocation& a = TakeAllocation(apInvoiceID);
    // The withholding and the earlier discount go back into the payment, which then gives up
    // the withholding again and the new discount: the invoice settles what it did.
    const Currency withheld = WithheldByRate(a);
    const Currency net = a.PaymentAmount + a.PPh23Amount + a.Discount() - withheld - total;
    if (net < Currency()) {
        if (a.PaymentAmount.Raw() == 0 && a.Discounts.empty() && a.PPh23Amount.Raw() == 0)
            FAllocations.erase(FAllocations.begin() + (&a - FAllocations.data()));
        throw Exception(MSG_PI_DISCOUNT_OVER_OWING.Text());
    }
    a.Discounts = TrimmedDiscounts(discounts);
    a.PPh23Amount = withheld;
    a.PaymentAmount = net;
    if (a.PaymentAmount.Raw() == 0 && a.Discounts.empty() && a.PPh23Amount.Raw() == 0)
        FAllocations.erase(FAllocations.begin() + (&a - FAllocations.data()));
    RecomputeAmount();
}

void TdmAPCheque::TogglePayment(int apInvoiceID)
{
    BeginEdit();
    if (TAPChequeAllocation* a = FindAllocation(apInvoiceID)) {
        FAllocations.erase(FAllocations.begin() + (a - FAllocations.data()));
        RecomputeAmount();
        return;
    }
    TakeAllocation(apInvoiceID);
    EnterInvoicePayment(apInvoiceID, GetInvoiceOwing(apInvoiceID));
}

void TdmAPCheque::SetInvoiceDiscounts(int apInvoiceID, const std::vector<TAPChequeDiscount>& discounts)
{
    const Currency total = CheckPaymentDiscounts(*FSQL, discounts, FHomeCurrency, FHeader.VendorCurrencyID,
                                                 [this](TIBSQL& q, const QString& a) { FPoster.CheckAccountNotParent(q, a); });
    TAPChequeAllocation& a = TakeAllocation(apInvoiceID);
    const Currency owing = GetInvoiceOwing(apInvoiceID);
    if (total + a.PaymentAmount + a.PPh23Amount > owing && owing.Raw() >= 0) {
        if (a.PaymentAmount.Raw() == 0 && a.Discounts.empty())
            FAllocations.erase(FAllocations.begin() + (&a - FAllocations.data()));
        throw Exception(MSG_PI_DISCOUNT_OVER_OWING.Text());
    }
    a.Discounts = TrimmedDiscounts(discounts);
    if (a.PaymentAmount.Raw() == 0 && a.Discounts.empty())
        FAllocations.erase(FAllocations.begin() + (&a - FAllocations.data()));
    RecomputeAmount();
}

void TdmAPCheque::SetInvoicePPh23(int apInvoiceID, int taxID, const QString& certificateNo)
{
    const TPPh23Withholding tax = ReadPPh23Tax(*FSQL, Side(), taxID);
    TAPChequeAllocation& a = TakeAllocation(apInvoiceID);
    if (taxID > 0) {
        // One payment withholds an invoice's PPh 23.
        const QString other = OtherPPh23Payment(*FSQL, Side(), apInvoiceID, FHeader.ChequeID);
        if (!other.isEmpty()) {
            const QString number = a.InvoiceNo;
            if (a.PaymentAmount.Raw() == 0 && a.Discounts.empty() && a.PPh23Amount.Raw() == 0)
                FAllocations.erase(FAllocations.begin() + (&a - FAllocations.data()));
            throw Exception(Format(MSG_PI_PPH23_EXISTS.Text(), {number, other}));
        }
    }
    const Currency withheld = taxID > 0 ? PPh23Withheld(a, tax) : Currency();
    const Currency net = a.Settled() - withheld - a.Discount();
    if (net.Raw() < 0)
        throw Exception(MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    ApplyPPh23(a, taxID, tax, withheld, certificateNo, net);
    RecomputeAmount();
}

void TdmAPCheque::SetInvoicePPh23Amount(int apInvoiceID, Currency amount)
{
    TAPChequeAllocation* a = FindAllocation(apInvoiceID);
    if (!a || a->TaxPPh23 <= 0)
        throw Exception(PaymentText::SELECT_INVOICE_FIRST.Text());
    if (amount.Raw() < 0)
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {QStringLiteral("PPh 23")}));
    // What the invoice settles stays; the vendor receives what is not withheld.
    const Currency gross = a->PaymentAmount + a->Discount() + a->PPh23Amount;
    const Currency net = gross - amount - a->Discount();
    if (net.Raw() < 0)
        throw Exception(MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    BeginEdit();
    a->PPh23Amount = amount;
    a->PaymentAmount = net;
    RecomputeAmount();
}

void TdmAPCheque::SetInvoicePPh23FiscalRate(int apInvoiceID, Currency rate)
{
    if (rate.Raw() <= 0)
        throw Exception(ERR_RATE_ZERO.Text());
    TAPChequeAllocation* a = FindAllocation(apInvoiceID);
    if (!a || rate == a->FiscalRate)
        return;
    BeginEdit();
    if ((a = FindAllocation(apInvoiceID)))
        a->FiscalRate = rate;
}

void TdmAPCheque::SetInvoicePPh23Type(int apInvoiceID, int incomeType)
{
    TAPChequeAllocation* a = FindAllocation(apInvoiceID);
    if (!a || a->PPh23Amount.Raw() == 0)
        throw Exception(PaymentText::SELECT_INVOICE_FIRST.Text());
    BeginEdit();
    a->PPh23Type = std::max(0, incomeType);
}

void TdmAPCheque::ClearInvoicePayments()
{
    BeginEdit();
    if (FAllocations.empty())
        return;
    FAllocations.clear();
    RecomputeAmount();
}

// ---- saving

void TdmAPCheque::CheckBeforeSave()
{
    TAPChequeHeader& h = FHeader;
    TIBSQL& q = *FSQL;
    if (!CheckSavedPaymentVoid(h, !FAllocations.empty() || !FOrders.empty())) {
        if (FAllocations.empty() && FOrders.empty())
            throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_INVOICE_AND_PO.Text()}));
        if (h.VendorID <= 0)
            throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_VENDOR.Text()}));
        if (!SelectExists(q, QStringLiteral("select 1 from GLACCNT where GLACCOUNT = ? and ACCOUNTTYPE = 7 and "
                                            "coalesce(SUSPENDED, 0) = 0"),
                          {h.BankAccount}))
            throw Exception(Format(MSG_PI_NO_LONGER_EXISTS.Text(), {STR_BANK.Text()}));
        if (h.ChequeDate.Value() == 0)
            throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_CHEQUEDATE.Text()}));
        CheckTransactionPeriod(q, STR_CHEQUEDATE.Text(), nullptr, h.ChequeDate, false);
        // Payments that carry a cheque number from one bank account are saved one at a time:
        // the bank account is held until the transaction ends, so that the number looked for
        // below is never one another clerk has saved and not yet committed.
        if (!h.ChequeNo.trimmed().isEmpty()) {
            try {
                SelectExists(q, QStringLiteral("select 1 from GLACCNT where GLACCOUNT = ? with lock"), {h.BankAccount});
            } catch (const Exception& e) {
                q.Close();
                if (IsRowHeldError(e))
                    throw Exception(MSG_CANNOT_LOCKED.Text());
                throw;
            }
        }
        if (!h.ChequeNo.trimmed().isEmpty() &&
            SelectExists(q, QStringLiteral("select 1 from APCHEQ where VENDORID = ? and BANKACCNT = ? and CHEQUENO = ? and "
                                           "CHEQUEID <> ?"),
                         {h.VendorID, h.BankAccount, h.ChequeNo.trimmed(), h.ChequeID}))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {T_CHEQUENO.Text()}));
        if (h.PaymentDate.Value() == 0)
            throw Exception(MSG_PI_PAYMENTDATE_EMPTY.Text());
        if (h.Rate.Raw() <= 0)
            throw Exception(ERR_RATE_ZERO.Text());
        // Held now: each invoice still owes what is paid to it, whatever other clerks committed.
        for (const TAPChequeAllocation& a : FAllocations) {
            LockInvoice(a.APInvoiceID);
            const Currency owing = GetInvoiceOwing(a.APInvoiceID);
            const Currency settled = a.PaymentAmount + a.Discount() + a.PPh23Amount;
            if (owing.Raw() >= 0 ? settled > owing : settled < owing)
                throw Exception(MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
        }
        for (const TAPChequeOrder& o : FOrders)
            if (o.DPAccount.isEmpty())
                throw Exception(ERR_DPACCOUNT_EMPTY.Text());
    }
    // Held now: the orders the payment pays, or paid when it was opened.
    for (int po : FTouchedOrders)
        LockOrder(po, SelectText(q, QStringLiteral("select PONO from PO where POID = ?"), {po}));
    RecomputeAmount();
}

TVendorPaymentPosting TdmAPCheque::PaymentPosting()
{
    const TAPChequeHeader& h = FHeader;
    TVendorPaymentPosting p;
    FillPaymentPosting(h, FUserID, BankForeign(), p);
    p.ChequeID = h.ChequeID;
    p.ChequeNo = h.SequenceNo;
    p.VendorID = h.VendorID;
    p.VendorCurrencyID = h.VendorCurrencyID;
    p.VendorForeign = VendorForeign();
    p.VendorRateType = h.VendorRateType;
    for (const TAPChequeAllocation& a : FAllocations) {
        TVendorPaymentPosting::TInvoice i;
        FillPostingInvoice(a, i);
        i.PaymentAmount = a.PaymentAmount;
        i.APAccount = a.APAccount;
        p.Invoices.push_back(std::move(i));
    }
    for (const TAPChequeOrder& o : FOrders) {
        TVendorPaymentPosting::TOrder order;
        order.PaymentAmount = o.PaymentAmount;
        order.DPAccount = o.DPAccount;
        for (const TAPChequeSettlement& st : o.Settlements)
            order.Settlements.push_back({st.Amount, st.Base});
        p.Orders.push_back(std::move(order));
    }
    return p;
}

void TdmAPCheque::BuildJournal()
{
    TAPChequeHeader& h = FHeader;
    TIBSQL& q = *FSQL;
    if (!h.Void) {
        // Settled down payments leave the account at the rates they were paid at; the parts of
        // a down payment add up to what it put on the account, to the last digit, once it is
        // settled whole (SettlementBase), and each part's home amount is kept with it.
        // A fiscal payment settles them in the vendor's currency all the same: the down
        // payments sit there.
        const bool vendorForeign = VendorForeign();
        for (TAPChequeOrder& o : FOrders)
            if (o.PaymentAmount.Raw() < 0 && !o.DPAccount.isEmpty())
                for (TAPChequeSettlement& st : o.Settlements)
                    st.Base = SettlementBase(st, vendorForeign);
    }
    TVendorPaymentPosting payment = PaymentPosting();
    if (!h.Void && h.FiscalPayment && VendorForeign() && !FAllocations.empty())
        payment.TaxPayable = TAPInvoice::GetTaxAPAccount(q, h.VendorCurrencyID, QString(), FHomeCurrency);
    FPoster.BuildJournal(q, payment, FJournal);
}

void TdmAPCheque::WriteHeader(bool insert)
{
    const TAPChequeHeader& h = FHeader;
    const bool leavesReconciliation = !insert && !FBankAtOpen.isEmpty() && FBankAtOpen != h.BankAccount;
    const QVariantList values = {
        h.SequenceNo, TextOrNull(h.ChequeNo), TextOrNull(h.BankAccount), IdOrNull(h.VendorID), YearOfDate(h.ChequeDate),
        MonthOfDate(h.ChequeDate), Day(h.ChequeDate), Day(h.PaymentDate),
        // A payment that pays nothing (void, or every line taken off) has no amount.
        FAllocations.empty() && FOrders.empty() ? QVariant() : Cur(h.ChequeAmount), Cur(h.Rate), h.FiscalPayment ? 1 : 0,
        h.Void ? 1 : 0, TextOrNull(h.Description), h.GLHistID, IdOrNull(h.TemplateID), IdOrNull(h.DeptID),
        IdOrNull(h.ProjectID), IdOrNull(h.BranchCodeID), IdOrNull(h.TransactionID), TextOrNull(h.Payee), h.ChequeID};
    if (insert)
        ExecSQLValues(*FSQL,
                      QStringLiteral("insert into APCHEQ (SEQUENCENO, CHEQUENO, BANKACCNT, VENDORID, GLYEAR, GLPERIOD, "
                                     "CHEQUEDATE, PAYMENTDATE, CHEQUEAMOUNT, RATE, FISCALPMT, VOID, DESCRIPTION, GLHISTID, "
                                     "TEMPLATEID, DEPTID, PROJECTID, BRANCHCODEID, TRANSACTIONID, PAYEE, CHEQUEID, RECONCILED) "
                                     "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                      values);
    else
        ExecSQLValues(*FSQL,
                      QStringLiteral("update APCHEQ set SEQUENCENO = ?, CHEQUENO = ?, BANKACCNT = ?, VENDORID = ?, "
                                     "GLYEAR = ?, GLPERIOD = ?, CHEQUEDATE = ?, PAYMENTDATE = ?, CHEQUEAMOUNT = ?, RATE = ?, "
                                     "FISCALPMT = ?, VOID = ?, DESCRIPTION = ?, GLHISTID = ?, TEMPLATEID = ?, DEPTID = ?, "
                                     "PROJECTID = ?, BRANCHCODEID = ?, TRANSACTIONID = ?, PAYEE = ?%1 where CHEQUEID = ?")
                          .arg(leavesReconciliation ? QStringLiteral(", RECONCILED = 0, RECONCILEID = null") : QString()),
                      values);
    FSQL->Close();
}

void TdmAPCheque::WriteNumberedHeader()
{
    // The number the system gave last: a number it chose that is taken in turn (by a save not yet
    // committed when it was chosen) is replaced again, as the proposed one was; only a number the
    // clerk typed is refused.
    QString remembered = FProposedNo;
    for (int tries = 0;; ++tries) {
        try {
            WriteHeader(FNew);
            return;
        } catch (const Exception& e) {
            FSQL->Close();
            if (!FNew || !FNumbering->IsUniqueKeyError(e.Message()) || tries >= TActivityNumber::MaxRenumberTries)
                throw;
            QString number = FHeader.SequenceNo;
            FNumbering->ResolveNumberConflict(FSQL.get(), remembered, number, e.Message(), true, false);
            FHeader.SequenceNo = number;
        }
    }
}

void TdmAPCheque::WriteAllocations()
{
    const int id = FHeader.ChequeID;
    TIBSQL& q = Statement("allocations");
    DeletePaymentAllocations(q, Side(), id);
    for (TAPChequeAllocation& a : FAllocations) {
        if (a.Seq <= 0)
            a.Seq = FNextSeq++;
        if (a.InvChqID <= 0)
            a.InvChqID = SelectInteger(Statement("allocation id"), QStringLiteral("select INVCHQID from GETAPINVCHQID"));
        const Currency discount = a.Discount();
        ExecSQLValues(q,
                      QStringLiteral("insert into APINVCHQ (CHEQUEID, SEQ, INVCHQID, APINVOICEID, PAYMENTAMOUNT, DISCOUNT, "
                                     "DISCACCOUNT, TAXPPH23, PPH23AMOUNT, PPH23RATE, PPH23NUMBER, PPH23FISCALRATE, "
                                     "PPH23TYPE) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {id, a.Seq, a.InvChqID, a.APInvoiceID, Cur(a.PaymentAmount), Cur(discount),
                       discount.Raw() == 0 || a.Discounts.empty() ? QVariant() : QVariant(a.Discounts.front().Account),
                       IdOrNull(a.TaxPPh23), Cur(a.PPh23Amount), Cur(a.PPh23Rate), TextOrNull(a.PPh23Number),
                       Cur(a.FiscalRate), a.PPh23Amount.Raw() == 0 ? QVariant() : QVariant(a.PPh23Type)});
        WriteAllocationDiscounts(q, Side(), a.InvChqID, a.Discounts);
    }
    q.Close();
}

void TdmAPCheque::RecalculatePaidInvoices(TIBSQL& q)
{
    // A down-payment bill's payment is a payment of the bills that use it too.
    std::vector<int> invoices = FTouchedInvoices;
    for (int invoice : FTouchedInvoices) {
        ExecSQLValues(q, QStringLiteral("select distinct APINVOICEID from APDPDET where DPID = ?"), {invoice});
        for (; !q.Eof(); q.Next())
            if (std::find(invoices.begin(), invoices.end(), q.Fields(0).AsInteger()) == invoices.end())
                invoices.push_back(q.Fields(0).AsInteger());
        q.Close();
    }
    for (int invoice : invoices)
        RecalculateAPInvoiceOwing(q, invoice);
}

bool TdmAPCheque::SaveCheque()
{
    const QString entered = EnteredSequenceNo.trimmed();
    if (!FModified && !FNew && entered == FHeader.SequenceNo)
        return false;
    if (!FNew && !FEditing)
        BeginEdit();
    const QScopedValueRollback<bool> saving(FSavingNow, true);
    const TAPChequeHeader header = FHeader;
    const std::vector<TAPChequeAllocation> allocations = FAllocations;
    const std::vector<TAPChequeOrder> orders = FOrders;
    const int nextSeq = FNextSeq;
    const TAPChequeSavedState before{FNew, FHeader, FProposedNo, entered};
    try {
        CheckBeforeSave();
        // The window never shows a payment's department unless departments are in use: then the
        // clerk is warned at every save that none is named, and may stop the save there.
        CheckDocumentDepartmentFilled(this, QStringLiteral("lcDept"), nullptr, FHeader.DeptID > 0,
                                      OnMessageConfirmWithCheckBox, OnSetFocusComponent);
        // A payment moved to another bank account leaves the reconciliation of the first.
        if (!FNew && !FBankAtOpen.isEmpty() && FBankAtOpen != FHeader.BankAccount)
            FHeader.Reconciled = false;
        RunInSavepoint(*FSQL, [&] {
            FHeader.SequenceNo = NumberToSave(entered, STR_FORMNO.Text());
            StampSavedDocument(*FSQL, 85, FHeader.GLHistID, FHeader.BranchCodeID, FHeader.TransactionID);
            BuildJournal();
            FNumberSeries.MakeUnique(FNew, *FNumbering, *FSQL, BankNumberKind::VendorPayment, FHeader.ChequeID, FHeader);
            WriteNumberedHeader();
            WriteAllocations();
            WriteOrders();
            for (const TAPChequeAllocation& a : FAllocations)
                if (std::find(FTouchedInvoices.begin(), FTouchedInvoices.end(), a.APInvoiceID) == FTouchedInvoices.end())
                    FTouchedInvoices.push_back(a.APInvoiceID);
            if (!FSkipDependentUpdates)
                RecalculatePaidInvoices(*FSQL);
            TJurnalLineList lines = FJournal;
            FPoster.Post(*FSQL, PaymentPosting(), lines);
            if (FNew) {
                FNextNumber.Store(*FNumbering, FSQL.get(), FHeader.SequenceNo,
                                  FNumberSeries.Account(FHeader));
                FSQL->Close();
            }
            AdvanceDefaultPeriodUnlessHeld(FDatabase, FTransaction, *FSQL, FHeader.PaymentDate);
        });
    } catch (...) {
        FSQL->Close();
        FHeader = header;
        FAllocations = allocations;
        FOrders = orders;
        FNextSeq = nextSeq;
        FNextNumber.PutBack(*FNumbering, FSQL.get());
        throw;
    }
    FNextNumber.Saved();
    if (FNew && !FHeader.Void)
        PurchaseVendorMemory::RememberVendor(*FSQL, FDatabase, PurchaseVendorMemory::VendorPaymentModule, FHeader.VendorID);
    FUncommitted.Keep(before);
    KeepAsStored(FHeader.SequenceNo, EnteredSequenceNo);
    // The journal just posted holds the payment: the bank's balance has it now.
    FAmountAtEditStart = FHeader.ChequeAmount;
    if (OnSetCaptionForm)
        OnSetCaptionForm(QStringLiteral("Purchase Payment ") + FHeader.SequenceNo);
    return true;
}

void TdmAPCheque::SaveAndCommit()
{
    // A payment saved earlier in the transaction is committed even when nothing changed since.
    SaveAndCommitNumbered([this] { return SaveCheque(); }, [] { return true; }, OnBeforeCommit);
    FEditing = false;
    FHeldInvoices.clear();
    // A new payment stored is followed by its own name from now on; stored, a payment that took
    // over an order's down payment is one like any other.
    FSkipDependentUpdates = false;
    RegisterChequeEvents();
}

// The save was rolled back: the payment as entered stays, counted as not saved, so that the
// next save stores it whole (a new payment again as new, with a new journal key).
void TdmAPCheque::RestoreUncommittedSave(const TAPChequeSavedState* kept)
{
    if (kept) {
        const TAPChequeSavedState& u = *kept;
        // A chosen number proposed again comes from the series it came from (the payments' or
        // the bank's own).
        if (RestoreProposedNumber(u.New, u.ProposedNo, u.EnteredNo, u.Header.SequenceNo, FHeader.SequenceNo, FProposedNo,
                                  EnteredSequenceNo))
            FNumberSeries.ProposeAgain(FProposedNo);
        RestoreStoredKeys(u.New, u.Header, FHeader);
    }
    FNextNumber.Forget();
    // The row locks went with the transaction.
    FEditing = false;
    FHeldInvoices.clear();
    // Only a save undone leaves something to store again: a commit that carried none leaves the
    // document as unchanged as it was.
    if (kept)
        FModified = true;
}

// A stored payment whose changed save was rolled back is held again at once, so that the next
// save stores the change as the clerk entered it. Should another clerk take it meanwhile, the
// next change reads the payment again as it stands.
void TdmAPCheque::HoldAfterRefusedCommit() noexcept
{
    if (FNew || FEditing)
        return;
    try {
        TIBSQL& q = *FSQL;
        const bool held = FPoster.LockRecord(q, FHeader.ChequeID, true);
        q.Close();
        if (!held)
            return;
        for (int invoice : FTouchedInvoices)
            LockInvoice(invoice);
        for (const TAPChequeAllocation& a : FAllocations)
            LockInvoice(a.APInvoiceID);
        FEditing = true;
    } catch (...) {
        FSQL->Close();
        FHeldInvoices.clear();
    }
}

void TdmAPCheque::Cancel()
{
    const int id = FNew ? -1 : FHeader.ChequeID;
    CancelInSession();
    OpenCheque(id);
}

void TdmAPCheque::DeleteCheque()
{
    const bool deleted = DeleteOpenDocument(FRightDelete, [this](TIBSQL& q) {
        if (!FEditing) {
            if (!FPoster.LockRecord(q, FHeader.ChequeID, true))
                throw Exception(MSG_CANNOT_LOCKED.Text());
            q.Close();
            // A payment another clerk changed since it was shown is shown as it stands now, and
            // the deletion stops.
            const QString shown = StoredState();
            LoadCheque(FHeader.ChequeID);
            if (StoredState() != shown)
                throw Exception(MSG_TRANSACTIONHASCAHANGED.Text());
        }
        for (const TAPChequeAllocation& a : FAllocations)
            LockInvoice(a.APInvoiceID);
        for (const TAPChequeOrder& o : FOrders)
            LockOrder(o.POID, o.PONo);
        if (FHeader.VendorID > 0)
            CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, FHeader.ChequeDate, false);
        CheckOwnTransaction(q, FHeader.TransactionID);
        // A down payment another payment settles stays as long as that settlement does.
        for (const TAPChequeOrder& o : FOrders)
            if (o.PaymentAmount.Raw() > 0 && o.POCheqID > 0 &&
                SelectExists(q, QStringLiteral("select 1 from APPOCHQ_DET where PARENTPOCHEQID = ?"), {o.POCheqID}))
                throw Exception(Format(PaymentText::SETTLEMENT_USED.Text(), {FHeader.SequenceNo}));
        RunInSavepoint(q, [&] {
            const int id = FHeader.ChequeID;
            // The orders get back the down payments the payment made on them.
            const std::vector<TAPChequeOrder> kept = FOrders;
            FOrders.clear();
            try {
                WriteOrders();
            } catch (...) {
                FOrders = kept;
                throw;
            }
            FOrders = kept;
            DeletePaymentAllocations(q, Side(), id);
            ExecSQLValues(q, QStringLiteral("delete from APCHEQ where CHEQUEID = ?"), {id});
            AddDeleteHistory(q, 85, FHeader.BranchCodeID, FHeader.SequenceNo, FUserID, FHeader.TransactionID);
            if (FHeader.GLHistID > 0)
                FPoster.InsertBalanceTemp(q, FUserID, FHeader.GLHistID, QStringLiteral("Delete Purchase Payment"));
            for (const TAPChequeAllocation& a : FAllocations)
                if (std::find(FTouchedInvoices.begin(), FTouchedInvoices.end(), a.APInvoiceID) == FTouchedInvoices.end())
                    FTouchedInvoices.push_back(a.APInvoiceID);
            RecalculatePaidInvoices(q);
        });
    }, [this] { FHeldInvoices.clear(); });
    if (deleted)
        OpenCheque(-1);
}
