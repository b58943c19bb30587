// The customer receipt module's save: the checks and questions before it, the journal, the rows
// it writes and what the orders received, the commit, and the receipt kept whole when it fails;
// browsing to other receipts and opening one of those pending.

#include "ARPaymentDM.h"
#include "ARPaymentDMInternal.h"

#include "ReceiptText.h"
#include "UpdateOwingInvoice.h"

#include "core/ActivityNumber.h"
#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "posting/ItemUpdateUnit.h"
#include "core/PurchaseText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"

#include <QtCore/QVariant>
#include <algorithm>
#include <map>

using namespace ProjectResourceString;
using namespace DocumentFields;

// ---- saving

// The invoices that use, as down payments, invoices this receipt has stored allocations for.
std::vector<int> TdmARPayment::DownPaymentUsers()
{
    std::vector<int> users;
    TIBSQL& q = Statement("dp invoices");
    ExecSQLValues(q, QStringLiteral("select distinct d.ARINVOICEID from ARDPDET d join ARINVPMT p on p.ARINVOICEID = d.DPID "
                                    "where p.PAYMENTID = ?"),
                  {FHeader.PaymentID});
    for (; !q.Eof(); q.Next())
        users.push_back(q.Fields(0).AsInteger());
    q.Close();
    return users;
}

// The currency's default realized-difference account (realize) or receivable account, refused
// with the message of each when the currency has none.
QString TdmARPayment::CurrencyDefaultAccount(int currencyID, bool realize)
{
    TIBSQL& q = Statement("currency accounts");
    ExecSQLValues(q, QStringLiteral("select c.CURRENCYNAME, d.REALIZE, d.AR from CURRENCY c left join "
                                    "GET_CURRENCY_DEFAULT_ACC(c.CURRENCYNAME) d on 1 = 1 where c.CURRENCYID = ?"),
                  {currencyID});
    const QString name = q.Eof() ? QString() : q.Fields(0).AsString();
    const QString account = q.Eof() ? QString() : q.Fields(realize ? 1 : 2).AsString().trimmed();
    q.Close();
    if (account.isEmpty())
        throw Exception(realize ? Format(MSG_DEFAULT_ACCNT_NOT_FOUND.Text(), {STR_ACCOUNT.Text(), name})
                                : Format(ReceiptText::NO_DEFAULT_AR.Text(), {name}));
    return account;
}

void TdmARPayment::CheckBeforeSave()
{
    TARPaymentHeader& h = FHeader;
    TIBSQL& q = *FSQL;
    if (CheckSavedPaymentVoid(h, !FAllocations.empty() || !FOrders.empty()))
        return;
    if (h.CustomerID <= 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_CUSTOMER.Text()}));
    if (FAllocations.empty() && FOrders.empty() && !h.ReturnCredit)
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_INVOICE.Text()}));
    if (h.ReturnCredit && (!FAllocations.empty() || !FOrders.empty()))
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_INVOICES.Text(), {QStringLiteral("Return Overpay")}));
    if (h.ReturnCredit && h.ChequeAmount.Raw() != 0)
        throw Exception(ReceiptText::RETURN_NO_CHEQUE.Text());
    // Only an account the bank list offers: a cash or bank account the customer may pay into
    // that no other account is filed under, and not suspended unless the stored receipt has it.
    if (!SelectExists(q, QStringLiteral("select 1 from QUERYBANK(?) where GLACCOUNT = ? and (SUSPENDED = 0 or GLACCOUNT = ?)"),
                      {h.CustomerID, h.BankAccount, FBankAtOpen}))
        throw Exception(Format(MSG_PI_NO_LONGER_EXISTS.Text(), {STR_BANK.Text()}));
    if (h.PaymentDate.Value() == 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_PAYMENTDATE.Text()}));
    if (h.ChequeDate.Value() == 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_CHEQUEDATE.Text()}));
    if (h.Rate.Raw() <= 0)
        throw Exception(ERR_RATE_ZERO.Text());
    CheckTransactionPeriod(q, STR_CHEQUEDATE.Text(), nullptr, h.ChequeDate, false);
    // What is allocated may not exceed what was received (a thousandth of tolerance).
    if ((TotalAllocated() - AmountToDistribute()).Raw() > Currency::Scale / 1000)
        throw Exception(ReceiptText::TOTAL_OVER_DISTRIBUTE.Text());
    // Held now: each invoice still owes what is allocated to it, whatever other clerks committed.
    for (const TARInvoicePayment& a : FAllocations) {
        LockInvoice(a.ARInvoiceID);
        const Currency max = GetMaxPayable(a.ARInvoiceID);
        const Currency settled = a.Settled();
        if (max.Raw() >= 0 ? settled > max : settled < max)
            throw Exception(MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    }
    for (const TAROrderPayment& o : FOrders) {
        LockOrder(o.SOID);
        if (o.PaymentAmount.Raw() != 0 && o.DPAccount.isEmpty())
            throw Exception(ERR_DPACCOUNT_EMPTY.Text());
        for (const TARSettlement& s : o.Settlements)
            for (const TAROpenDownPayment& d : OpenDownPayments(o.SOID))
                if (d.SOPmtID == s.ParentSOPmtID && s.Amount > d.Left)
                    throw Exception(ReceiptText::SETTLEMENT_OVER_DP.Text());
    }
}

// The questions of a save: an overpayment confirmed (unless the user switched the question
// off), and credit that the cheque makes unnecessary switched off.
void TdmARPayment::AskBeforeSave()
{
    if (OverPay().Raw() != 0 && OnMessageWarnOvPay) {
        TRegIniFile ini(QStringLiteral("Software\\NVR\\KestrovaVer5"));
        if (ini.ReadBool(QStringLiteral("PREFERENCES"), QStringLiteral("Show_WarnOvPay"), true)) {
            bool dontShow = false;
            const bool goOn =
                OnMessageWarnOvPay(ReceiptText::WARN_OVERPAY.Text(), dontShow);
            if (dontShow)
                ini.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("Show_WarnOvPay"), false);
            if (!goOn)
                Abort();
        }
    }
    if (FHeader.ApplyFromCredit && !FHeader.ReturnCredit) {
        // What the invoices need without the credit, in the bank's currency.
        const bool apply = FHeader.ApplyFromCredit;
        FHeader.ApplyFromCredit = false;
        const Currency needed = ChequeAmountNeeded();
        FHeader.ApplyFromCredit = apply;
        if (FHeader.ChequeAmount >= needed) {
            if (OnMessageApplyCrNotReq)
                OnMessageApplyCrNotReq(ReceiptText::CREDIT_NOT_REQUIRED.Text());
            FHeader.ApplyFromCredit = false;
            RefreshCredit();
        }
    }
}

// The window never shows the receipt's department: with departments in use the clerk is warned
// at every save that none is named, and may stop the save there.
void TdmARPayment::CheckDepartment()
{
    CheckDepartmentFilled(QStringLiteral("lcDept"), FHeader.DeptID > 0);
}

void TdmARPayment::PriorPayment()
{
    if (FNew && FHeader.CustomerID <= 0 && !FHeader.Void) {
        // An empty new receipt is given up, not saved.
        if (FOwnTransaction && FTransaction->InTransaction()) {
            FTransaction->Rollback();
            PutBackNextNumber();
        }
        ForgetEditPoint();
        StartTransaction();
    } else if (FModified) {
        SaveAndCommit();
    }
    const int current = FHeader.PaymentID;
    const int prior = FNew ? SelectInteger(*FSQL, QStringLiteral("select coalesce(max(PAYMENTID), 0) from ARPMT"))
                           : SelectInteger(*FSQL, QStringLiteral("select coalesce(max(PAYMENTID), 0) from ARPMT where "
                                                                 "PAYMENTID < ?"),
                                           {current});
    FSQL->Close();
    if (prior > 0)
        OpenPayment(prior);
}

void TdmARPayment::NextPayment()
{
    if (FModified)
        SaveAndCommit();
    if (FNew)
        return;
    const int next = SelectInteger(*FSQL, QStringLiteral("select coalesce(min(PAYMENTID), 0) from ARPMT where PAYMENTID > ?"),
                                   {FHeader.PaymentID});
    FSQL->Close();
    OpenPayment(next > 0 ? next : -1);
}

void TdmARPayment::OpenPending(int kind, int invoiceOrOrderID, int customerID)
{
    if (kind != -2 && kind != -3 && kind != -4)
        return;
    if (!FNew)
        OpenPayment(-1);
    if (customerID <= 0)
        return;
    // An order's receipt is dated and rated as the order: no rate question while it is set up.
    struct TInitialising {
        bool& Flag;
        ~TInitialising() { Flag = false; }
    } initialising{FInitialising};
    FInitialising = kind != -2;
    SetCustomerID(customerID);
    if (invoiceOrOrderID <= 0)
        return;
    if (kind == -2) {
        const Currency owing = GetMaxPayable(invoiceOrOrderID);
        if (owing.Raw() != 0)
            SetInvoicePayment(invoiceOrOrderID, owing);
        return;
    }
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select SODATE, coalesce(RATE, 1), coalesce(INVAMOUNT, 0) - coalesce(DP, 0), "
                                    "coalesce(DP, 0), GLHIST, DEPOSITTO from SO where SOID = ? and CUSTOMERID = ?"),
                  {invoiceOrOrderID, customerID});
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    const TDateTime date = q.Fields(0).AsDateTime();
    const Currency rate = RateOf(q, 1);
    const Currency rest = CurOf(q, 2);
    const Currency dp = CurOf(q, 3);
    const int glHist = IntOf(q, 4);
    const QString depositTo = q.Fields(5).AsString().trimmed();
    q.Close();
    FHeader.ChequeDate = FHeader.PaymentDate = date;
    if (CustomerForeign())
        FHeader.Rate = rate;
    if (kind == -3) {
        if (rest.Raw() > 0)
            SetOrderPayment(invoiceOrOrderID, rest);
        return;
    }
    // The conversion: only an order whose down payment no receipt carries yet.
    const std::vector<TAROpenOrder> open = OrdersToConvert(customerID);
    if (dp.Raw() <= 0 ||
        std::none_of(open.begin(), open.end(), [&](const TAROpenOrder& o) { return o.SOID == invoiceOrOrderID; }))
        throw Exception(MSG_DATAHASDELETE.Text());
    FConversion = true;
    SetOrderPayment(invoiceOrOrderID, dp);
    if (!depositTo.isEmpty())
        SetBankAccount(depositTo);
    FHeader.ChequeAmount = dp;
    if (glHist > 0)
        FHeader.GLHistID = glHist;
}

std::vector<TAROpenOrder> TdmARPayment::OrdersToConvert(int customerID)
{
    return ReadOpenOrders(QStringLiteral("select * from VIEW_SOPMT_4UPGRADE(?)"), {customerID});
}

// Rows of VIEW_SOPMT or VIEW_SOPMT_4UPGRADE.
std::vector<TAROpenOrder> TdmARPayment::ReadOpenOrders(const QString& sql, const QVariantList& values)
{
    std::vector<TAROpenOrder> rows;
    TIBSQL& q = Statement(sql.contains(QLatin1String("4UPGRADE")) ? "orders to convert" : "open orders");
    ExecSQLValues(q, sql, values);
    for (; !q.Eof(); q.Next()) {
        TAROpenOrder o;
        o.SOID = q.FieldByName(QStringLiteral("SOIDFROMINV")).AsInteger();
        o.SONo = q.FieldByName(QStringLiteral("SONO")).AsString();
        o.SODate = q.FieldByName(QStringLiteral("SODATE")).AsDateTime();
        const TIBSQLField& due = q.FieldByName(QStringLiteral("DUEDATE"));
        o.DueDate = due.IsNull() ? TDateTime() : due.AsDateTime();
        o.Amount = q.FieldByName(QStringLiteral("INVAMOUNT")).AsCurrency();
        o.Owing = q.FieldByName(QStringLiteral("OWING")).AsCurrency();
        o.DPAccount = q.FieldByName(QStringLiteral("DPACCOUNT")).AsString();
        o.Description = q.FieldByName(QStringLiteral("DESCRIPTION")).AsString();
        const TIBSQLField& rate = q.FieldByName(QStringLiteral("RATE"));
        o.Rate = rate.IsNull() || rate.AsCurrency().Raw() == 0 ? Currency(1) : rate.AsCurrency();
        const TIBSQLField& stored = q.FieldByName(QStringLiteral("PAYMENTAMOUNT"));
        o.StoredAmount = stored.IsNull() ? Currency() : stored.AsCurrency();
        const TIBSQLField& used = q.FieldByName(QStringLiteral("PAYMENTUSED"));
        o.PaymentUsed = used.IsNull() ? Currency() : used.AsCurrency();
        rows.push_back(o);
    }
    q.Close();
    return rows;
}

TCustomerReceiptPosting TdmARPayment::ReceiptPosting()
{
    const TARPaymentHeader& h = FHeader;
    TCustomerReceiptPosting r;
    FillPaymentPosting(h, FUserID, BankForeign(), r);
    r.PaymentID = h.PaymentID;
    r.PaymentNo = h.SequenceNo;
    r.CustomerID = h.CustomerID;
    r.CustomerCurrencyID = h.CustomerCurrencyID;
    r.HomeCurrencyID = FHomeCurrency;
    r.CustomerForeign = CustomerForeign();
    r.CustomerRateType = h.CustomerRateType;
    for (const TCreditUse& c : FCreditUsed)
        r.CreditsUsed.push_back({c.Account, c.Amount, c.Rate});
    r.ReturnCredit = h.ReturnCredit;
    for (const TARInvoicePayment& a : FAllocations) {
        TCustomerReceiptPosting::TInvoice i;
        FillPostingInvoice(a, i);
        i.InvoiceNo = a.InvoiceNo;
        i.Settled = a.Settled();
        i.ARAccount = a.ARAccount;
        r.Invoices.push_back(std::move(i));
    }
    for (const TAROrderPayment& o : FOrders) {
        TCustomerReceiptPosting::TOrder order;
        order.PaymentAmount = o.PaymentAmount;
        order.DPAccount = o.DPAccount;
        for (const TARSettlement& s : o.Settlements)
            order.Settlements.push_back({s.Amount, s.Rate});
        r.Orders.push_back(std::move(order));
    }
    r.OverPay = OverPay();
    r.DefaultAccount = [this](int currencyID, bool realize) { return CurrencyDefaultAccount(currencyID, realize); };
    return r;
}

void TdmARPayment::BuildJournal()
{
    TARPaymentHeader& h = FHeader;
    h.OverPay = Currency();
    h.AROverPay.clear();
    const TCustomerReceiptPosting receipt = ReceiptPosting();
    const QString overPayAccount = FPoster.BuildJournal(*FSQL, receipt, FJournal);
    if (!overPayAccount.isEmpty()) {
        h.OverPay = receipt.OverPay;
        h.AROverPay = overPayAccount;
    }
}

void TdmARPayment::WriteHeader(bool insert)
{
    const TARPaymentHeader& h = FHeader;
    Currency discount;
    for (const TARInvoicePayment& a : FAllocations)
        discount += a.Discount();
    FHeader.DiscountAmount = discount;
    // A receipt moved to another bank account leaves its bank reconciliation.
    const bool leavesReconciliation = !insert && !FBankAtOpen.isEmpty() && FBankAtOpen != h.BankAccount;
    const QVariantList values = {
        h.SequenceNo, CrTextOrNull(h.ChequeNo), CrTextOrNull(h.BankAccount), CrIdOrNull(h.CustomerID), YearOfDate(h.ChequeDate),
        MonthOfDate(h.ChequeDate), CrDay(h.ChequeDate), CrDay(h.PaymentDate), CrCur(h.ChequeAmount), CrCur(discount), CrCur(h.Rate),
        h.FiscalPayment ? 1 : 0, h.Void ? 1 : 0, CrTextOrNull(h.Description), h.GLHistID, CrIdOrNull(h.TemplateID),
        CrIdOrNull(h.DeptID), CrIdOrNull(h.ProjectID), CrIdOrNull(h.BranchCodeID), CrIdOrNull(h.TransactionID), CrCur(h.OverPay),
        CrTextOrNull(h.AROverPay), h.ApplyFromCredit ? 1 : 0, h.ReturnCredit ? 1 : 0, h.PaymentID};
    TIBSQL& w = Statement(insert ? "insert header" : "update header");
    if (insert)
        ExecSQLValues(w,
                      QStringLiteral("insert into ARPMT (SEQUENCENO, CHEQUENO, BANKACCOUNT, BILLTOID, GLYEAR, GLPERIOD, "
                                     "CHEQUEDATE, PAYMENTDATE, CHEQUEAMOUNT, DISCOUNTAMOUNT, RATE, FISCALPMT, VOID, "
                                     "DESCRIPTION, GLHISTID, TEMPLATEID, DEPTID, PROJECTID, BRANCHCODEID, TRANSACTIONID, "
                                     "OVERPAY, AROVERPAY, APPLYFROMCREDIT, RETURNCREDIT, PAYMENTID, POSTED) values (?, ?, ?, "
                                     "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                      values);
    else
        try {
            ExecSQLValues(w,
                          QStringLiteral("update ARPMT set SEQUENCENO = ?, CHEQUENO = ?, BANKACCOUNT = ?, BILLTOID = ?, "
                                         "GLYEAR = ?, GLPERIOD = ?, CHEQUEDATE = ?, PAYMENTDATE = ?, CHEQUEAMOUNT = ?, "
                                         "DISCOUNTAMOUNT = ?, RATE = ?, FISCALPMT = ?, VOID = ?, DESCRIPTION = ?, "
                                         "GLHISTID = ?, TEMPLATEID = ?, DEPTID = ?, PROJECTID = ?, BRANCHCODEID = ?, "
                                         "TRANSACTIONID = ?, OVERPAY = ?, AROVERPAY = ?, APPLYFROMCREDIT = ?, "
                                         "RETURNCREDIT = ?%1 where PAYMENTID = ?")
                              .arg(leavesReconciliation ? QStringLiteral(", POSTED = 0, RECONCILEID = null") : QString()),
                          values);
        } catch (const std::exception& e) {
            w.Close();
            // The database keeps what later receipts use of the overpayment covered.
            if (QString::fromUtf8(e.what()).contains(QLatin1String("OVERPAY_LESS_THAN_USED")))
                throw Exception(ReceiptText::OVERPAY_LESS_THAN_USED.Text());
            throw;
        }
    w.Close();
}

void TdmARPayment::WriteNumberedHeader()
{
    WriteHeaderRenumbering(*FNumbering, *FSQL, *FSQL, FNew, FProposedNo, FHeader.SequenceNo,
                           [this] { WriteHeader(FNew); });
}

// What the receipt has stored per order (its order rows as the database holds them), read before
// the rows are written again.
std::map<int, Currency> TdmARPayment::StoredOrderRows()
{
    std::map<int, Currency> stored;
    // A receipt never stored has none.
    if (FNew)
        return stored;
    TIBSQL& q = Statement("orders");
    ExecSQLValues(q, QStringLiteral("select SOID, PAYMENTAMOUNT from ARSOPMT where PAYMENTID = ?"), {FHeader.PaymentID});
    for (; !q.Eof(); q.Next())
        stored[q.Fields(0).AsInteger()] = CurOf(q, 1);
    q.Close();
    return stored;
}

// The down-payment totals of the orders move by what this receipt changed of them since stored:
// the down payments received (positive rows) and those used (negative rows); reverse takes the
// stored rows back whole. The receipts' down payments of an order that still has a row here are
// checked first against its amount, what they use against what they received; the database
// refuses totals that break either.
void TdmARPayment::UpdateOrderDownPayments(const std::map<int, Currency>& stored, bool reverse)
{
    if (stored.empty() && (reverse || FOrders.empty()))
        return;
    TIBSQL& q = Statement("orders");
    std::map<int, Currency> now;
    if (!reverse)
        for (const TAROrderPayment& o : FOrders)
            now[o.SOID] = o.PaymentAmount;
    for (const auto& [so, amount] : now) {
        if (amount.Raw() == 0)
            continue;
        ExecSQLValues(q, QStringLiteral("select s.SOAMOUNT, d.DP, d.DPUSED from GET_SOAMOUNT(?) s left outer join GET_SODP(?) d "
                                        "on d.SOID = s.SOID"),
                      {so, so});
        const Currency amountOfOrder = CurOf(q, 0), received = CurOf(q, 1), used = CurOf(q, 2);
        q.Close();
        if (received.Raw() != 0 && amountOfOrder < received)
            throw Exception(Format(ReceiptText::DP_OVER_ORDER.Text(), {ReceiptText::SALES_ORDER.Text()}));
        if (used.Raw() != 0 && received < used)
            throw Exception(ReceiptText::DP_USED_OVER_DP.Text());
    }
    std::vector<int> orders;
    for (const auto& [so, amount] : stored)
        CrAddOnce(orders, so);
    for (const auto& [so, amount] : now)
        CrAddOnce(orders, so);
    auto pos = [](Currency x) { return x.Raw() > 0 ? x : Currency(); };
    for (int so : orders) {
        const auto o = stored.find(so);
        const auto n = now.find(so);
        const Currency before = o == stored.end() ? Currency() : o->second;
        const Currency after = n == now.end() ? Currency() : n->second;
        const Currency dp = pos(after) - pos(before), used = pos(-after) - pos(-before);
        if (dp.Raw() == 0 && used.Raw() == 0)
            continue;
        LockOrder(so);
        try {
            ExecSQLValues(q, QStringLiteral("update SO set DP = coalesce(DP, 0) + ?, DPUSED = coalesce(DPUSED, 0) + ? where "
                                            "SOID = ?"),
                          {CrCur(dp), CrCur(used), so});
        } catch (const std::exception& e) {
            q.Close();
            const QString text = QString::fromUtf8(e.what());
            if (text.contains(QLatin1String("DP_MORE_THAN_POAMOUNT")))
                throw Exception(Format(ReceiptText::DP_OVER_ORDER.Text(), {ReceiptText::SALES_ORDER.Text()}));
            // Taking back a down payment that a later receipt uses.
            if (text.contains(QLatin1String("DPUSED_MORE_THAN_DP")))
                throw Exception(reverse ? Format(ReceiptText::DP_IN_USE.Text(), {FHeader.SequenceNo})
                                        : ReceiptText::DP_USED_OVER_DP.Text());
            throw;
        }
        q.Close();
    }
}

void TdmARPayment::WriteRows()
{
    const int id = FHeader.PaymentID;
    if (!FNew) {
        TIBSQL& q = Statement("delete rows");
        DeletePaymentAllocations(q, Side(), id);
        ExecSQLValues(q, QStringLiteral("delete from ARSOPMT_DET where SOPMTID in (select SOPMTID from ARSOPMT where "
                                        "PAYMENTID = ?)"),
                      {id});
        ExecSQLValues(q, QStringLiteral("delete from ARSOPMT where PAYMENTID = ?"), {id});
        q.Close();
    }
    TIBSQL& row = Statement("insert allocation");
    TIBSQL& disc = Statement("insert discount");
    for (TARInvoicePayment& a : FAllocations) {
        if (a.Seq <= 0)
            a.Seq = FNextSeq++;
        const Currency discount = a.Discount();
        // A new row takes its ID from the row generator in the same statement.
        ExecSQLValues(row,
                      QStringLiteral("insert into ARINVPMT (PAYMENTID, SEQ, INVPMTID, ARINVOICEID, PAYMENTAMOUNT, "
                                     "DISCTAKENAMOUNT, DISCACCOUNTID, TAXPPH23, PPH23AMOUNT, PPH23RATE, PPH23NUMBER, "
                                     "PPH23FISCALRATE, PPH23TYPE) values (?, ?, coalesce(cast(? as integer), (select INVPMTID "
                                     "from GETINVPMTID)), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) returning INVPMTID"),
                      {id, a.Seq, CrIdOrNull(a.InvPmtID), a.ARInvoiceID, CrCur(a.PaymentAmount), CrCur(discount),
                       discount.Raw() == 0 || a.Discounts.empty() ? QVariant() : QVariant(a.Discounts.front().Account),
                       CrIdOrNull(a.TaxPPh23), CrCur(a.PPh23Amount), CrCur(a.PPh23Rate), CrTextOrNull(a.PPh23Number),
                       CrCur(a.FiscalRate.Raw() == 0 ? Currency(1) : a.FiscalRate), CrIdOrNull(a.PPh23Type)});
        a.InvPmtID = row.Fields(0).AsInteger();
        row.Close();
        WriteAllocationDiscounts(disc, Side(), a.InvPmtID, a.Discounts);
    }
    row.Close();
    disc.Close();
    TIBSQL& q = Statement("order rows");
    for (TAROrderPayment& o : FOrders) {
        if (o.Seq <= 0)
            o.Seq = FNextSeq++;
        if (o.SOPmtID <= 0)
            o.SOPmtID = SelectInteger(Statement("order row id"), QStringLiteral("select SOPMTID from GETSOPMTID"));
        ExecSQLValues(q,
                      QStringLiteral("insert into ARSOPMT (PAYMENTID, SOID, SEQ, PAYMENTAMOUNT, SOPMTID) values (?, ?, ?, ?, ?)"),
                      {id, o.SOID, o.Seq, CrCur(o.PaymentAmount), o.SOPmtID});
        for (const TARSettlement& s : o.Settlements)
            ExecSQLValues(q,
                          QStringLiteral("insert into ARSOPMT_DET (SOPMTID, PARENTSOPMTID, SETLMENTAMOUNT) values (?, ?, ?)"),
                          {o.SOPmtID, s.ParentSOPmtID, CrCur(s.Amount)});
        // The order keeps the down-payment account its rows credit.
        if (!o.DPAccount.isEmpty())
            ExecSQLValues(q, QStringLiteral("update SO set DPACCOUNT = ? where SOID = ? and coalesce(DPACCOUNT, '') <> ?"),
                          {o.DPAccount, o.SOID, o.DPAccount});
    }
    q.Close();
}

bool TdmARPayment::SavePayment()
{
    const QString entered = EnteredSequenceNo.trimmed();
    if (!FModified && !FNew && entered == FHeader.SequenceNo)
        return false;
    if (!FNew && !FEditing)
        BeginEdit();
    const TARPaymentHeader header = FHeader;
    const std::vector<TARInvoicePayment> allocations = FAllocations;
    const std::vector<TAROrderPayment> orders = FOrders;
    const std::vector<TCreditUse> creditUsed = FCreditUsed;
    const int nextSeq = FNextSeq;
    const TSavedState before{FNew, FHeader, FProposedNo, FConversion, entered};
    // A next number an earlier save wrote apart stays until the receipt's work is committed or
    // rolled back as a whole.
    const bool numberStoredBefore = FNextNumber.WrittenApart();
    // Everything since the edit point is this edit's: the save needs no savepoint of its own.
    bool fromEditPoint = false;
    try {
        // The form number as typed: never empty, never with a rejected character, never longer
        // than a document number may be.
        CheckRejectedChars(entered, STR_FORMNO.Text());
        if (entered.isEmpty())
            throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_FORMNO.Text()}));
        CheckNumberLength(entered);
        CheckBeforeSave();
        AskBeforeSave();
        CheckDepartment();
        auto savework = [&] {
            FHeader.SequenceNo = entered;
            StampSavedDocument(Statement("history"), 70, FHeader.GLHistID, FHeader.BranchCodeID, FHeader.TransactionID);
            ApplyCredit();
            BuildJournal();
            // (A receipt never stored has no rows to point at.)
            const std::vector<int> dpUsers = FNew ? std::vector<int>() : DownPaymentUsers();
            FNumberSeries.MakeUnique(FNew, *FNumbering, *FSQL, BankNumberKind::CustomerReceipt, FHeader.PaymentID, FHeader);
            // A conversion's order already counts its down payment.
            const std::map<int, Currency> storedOrders = FConversion ? std::map<int, Currency>() : StoredOrderRows();
            WriteNumberedHeader();
            WriteRows();
            if (!FConversion)
                UpdateOrderDownPayments(storedOrders, false);
            for (const TARInvoicePayment& a : FAllocations)
                CrAddOnce(FTouchedInvoices, a.ARInvoiceID);
            // The invoices of the receipt, and those whose down payments point at them (the
            // down-payment invoices the receipt paid, now or before this save).
            std::vector<int> invoices = FTouchedInvoices;
            for (int invoice : dpUsers)
                CrAddOnce(invoices, invoice);
            for (int invoice : DownPaymentUsers())
                CrAddOnce(invoices, invoice);
            FOwing->Clear();
            for (int invoice : invoices)
                FOwing->AddInvoice(invoice);
            if (!FConversion)
                FOwing->Execute();
            if (OnBeforePostJournal)
                OnBeforePostJournal();
            TJurnalLineList lines = FJournal;
            FPoster.Post(Statement("post"), ReceiptPosting(), lines);
            if (FNew) {
                FNextNumber.Store(*FNumbering, FSQL.get(), FHeader.SequenceNo,
                                  FNumberSeries.Account(FHeader));
                FSQL->Close();
                RememberLastCustomer();
            }
            AdvanceDefaultPeriodUnlessHeld(FDatabase, FTransaction, Statement("period"), FHeader.PaymentDate);
        };
        fromEditPoint = EditPointCovers();
        if (fromEditPoint) {
            savework();
            FEditPoint->Release();
            FEditPoint.reset();
        } else {
            RunInSavepoint(*FSQL, savework);
        }
    } catch (...) {
        FSQL->Close();
        FStatements.CloseAll();
        if (fromEditPoint)
            UndoToEditPoint();
        // The save was undone back to where it began: so is the next number it stored.
        if (!numberStoredBefore)
            FNextNumber.PutBack(*FNumbering, FSQL.get());
        FHeader = header;
        FAllocations = allocations;
        FOrders = orders;
        FCreditUsed = creditUsed;
        FNextSeq = nextSeq;
        throw;
    }
    FUncommitted.Keep(before);
    KeepAsStored(FHeader.SequenceNo, EnteredSequenceNo);
    // Converted once: a later change moves the order's totals as any receipt's does.
    FConversion = false;
    for (TAROrderPayment& o : FOrders)
        o.StoredAmount = o.PaymentAmount;
    // What the receipt has stored now is what it holds.
    FStoredSettled.clear();
    FStoredPaid.clear();
    FStoredFiscal = FHeader.FiscalPayment;
    for (const TARInvoicePayment& a : FAllocations) {
        FStoredSettled[a.ARInvoiceID] += a.Settled();
        FStoredPaid[a.ARInvoiceID] += a.PaymentAmount + a.Discount();
    }
    // The credit it may use moves only with the credit it uses.
    if (header.ApplyFromCredit || FHeader.ApplyFromCredit || !creditUsed.empty() || !FCreditUsed.empty())
        RefreshCredit();
    SetRelationID(QString::number(FHeader.PaymentID));
    DoSetCaptionForm(QStringLiteral("Sales Receipt ") + FHeader.SequenceNo);
    return true;
}

void TdmARPayment::SaveAndCommit()
{
    // A new receipt saved here in the module's own transaction stores its next numbers just
    // before the commit; one an earlier save stored apart is stored already.
    const bool numbering = !FNextNumber.WrittenApart();
    if (numbering)
        FNextNumber.Begin(FOwnTransaction != nullptr);
    bool saved = false;
    try {
        saved = SavePayment();
    } catch (...) {
        if (numbering)
            FNextNumber.Forget();
        FNextNumber.SaveUndone();
        throw;
    }
    FSQL->Close();
    FStatements.CloseAll();
    FUncommitted.Commit(
        *FTransaction,
        [this] {
            FNextNumber.WriteBeforeCommit(*FNumbering, &Statement("next number"));
            if (OnBeforeCommit)
                OnBeforeCommit();
        },
        [this](const TSavedState* kept) {
            FNextNumber.SaveUndone();
            ForgetUncommittedSave(kept);
        });
    ForgetEditPoint();
    FNextNumber.Forget();
    FEditing = false;
    FHeldInvoices.clear();
    FMaxPayable.clear();
    FHeldOrders.clear();
    FBankAtOpen = FHeader.BankAccount;
    if (FOwnTransaction)
        StartTransaction();
    if (saved) {
        RegisterReceiptEvent();
        DoPlaySound();
    }
}

// The save was rolled back: the receipt as entered stays, counted as not saved, so that the
// next save stores it whole (a new receipt again as new, with a new journal key).
void TdmARPayment::ForgetUncommittedSave(const TSavedState* kept)
{
    ForgetEditPoint();
    PutBackNextNumber();
    if (kept) {
        // A chosen number proposed again comes from the series it came from (the receipts' or
        // the bank's own).
        if (RestoreProposedNumber(kept->New, kept->ProposedNo, kept->EnteredNo, kept->Header.SequenceNo,
                                  FHeader.SequenceNo, FProposedNo, EnteredSequenceNo))
            FNumberSeries.ProposeAgain(FProposedNo);
        RestoreStoredKeys(kept->New, kept->Header, FHeader);
        FConversion = kept->Conversion;
    }
    FEditing = false;
    FHeldInvoices.clear();
    FMaxPayable.clear();
    FHeldOrders.clear();
    FModified = true;
    if (FOwnTransaction)
        StartTransaction();
    RememberStored();
    LoadCreditUsed();
    RefreshCredit();
    if (FOwnTransaction)
        HoldAgain();
}

// A stored receipt whose changed save was rolled back is held again at once, as it was while
// the clerk changed it, so that the next save stores the change as entered instead of reading
// the receipt back over it. Should another clerk take it meanwhile, the next change reads the
// receipt again as it stands (and says so when it differs).
void TdmARPayment::HoldAgain() noexcept
{
    if (FNew || FEditing)
        return;
    HoldAll(true);
}

void TdmARPayment::Cancel()
{
    // A new receipt saved and not committed is given up whole: a new one follows.
    const bool neverCommitted = FNew || (FUncommitted.Kept() && FUncommitted.Kept()->New);
    const int id = neverCommitted ? -1 : FHeader.PaymentID;
    CancelInSession([this](bool rolledBack) {
        if (rolledBack)
            PutBackNextNumber();
        ForgetEditPoint();
    });
    OpenPayment(id);
}

void TdmARPayment::DeletePayment()
{
    const bool deleted = DeleteOpenDocument(FRightDelete, [this](TIBSQL& q) {
        if (!FEditing) {
            MarkEditPoint();
            if (!FPoster.LockRecord(q, FHeader.PaymentID, true))
                throw Exception(MSG_CANNOT_LOCKED.Text());
            q.Close();
            ReloadAsStored();
        }
        for (const TARInvoicePayment& a : FAllocations)
            LockInvoice(a.ARInvoiceID);
        for (const TAROrderPayment& o : FOrders) {
            LockOrder(o.SOID);
            // A down payment that later receipts use stays until they no longer use it.
            if (UsedOfOrderRow(o.SOPmtID).Raw() != 0)
                throw Exception(Format(ReceiptText::DP_IN_USE.Text(), {FHeader.SequenceNo}));
        }
        if (SelectExists(q, QStringLiteral("select 1 from ARPMT_USECREDIT where PARENTPAYMENTID = ?"), {FHeader.PaymentID}))
            throw Exception(Format(ReceiptText::CREDIT_IN_USE.Text(), {FHeader.SequenceNo}));
        CheckOwnTransaction(q, FHeader.TransactionID);
        if (FHeader.ChequeDate.Value() > 0)
            CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, FHeader.ChequeDate, false);
        RunInSavepoint(q, [&] {
            const int id = FHeader.PaymentID;
            LoadCreditUsed();
            ReleaseCredit();
            UpdateOrderDownPayments(StoredOrderRows(), true);
            TIBSQL& d = Statement("rows");
            DeletePaymentAllocations(d, Side(), id);
            ExecSQLValues(d, QStringLiteral("delete from ARSOPMT_DET where SOPMTID in (select SOPMTID from ARSOPMT where "
                                            "PAYMENTID = ?)"),
                          {id});
            ExecSQLValues(d, QStringLiteral("delete from ARSOPMT where PAYMENTID = ?"), {id});
            ExecSQLValues(d, QStringLiteral("delete from ARPMT where PAYMENTID = ?"), {id});
            d.Close();
            AddDeleteHistory(q, 70, FHeader.BranchCodeID, FHeader.SequenceNo, FUserID, FHeader.TransactionID);
            if (FHeader.GLHistID > 0) {
                FPoster.InsertBalanceTemp(q, FUserID, FHeader.GLHistID, QStringLiteral("Delete Sales Receipt"));
                // The newest audit record of the journal names the receipt it belonged to.
                ExecSQLValues(q, QStringLiteral("update AUDIT set INVOICENO = ? where AUDITID = (select max(AUDITID) from "
                                                "AUDIT where GLHISTID = ?)"),
                              {FHeader.SequenceNo, FHeader.GLHistID});
                q.Close();
            }
            for (const TARInvoicePayment& a : FAllocations)
                CrAddOnce(FTouchedInvoices, a.ARInvoiceID);
            FOwing->Clear();
            for (int invoice : FTouchedInvoices)
                FOwing->AddInvoice(invoice);
            FOwing->Execute();
        });
    }, [this] {
        ForgetEditPoint();
        FHeldInvoices.clear();
        FMaxPayable.clear();
        FHeldOrders.clear();
    });
    if (!deleted)
        return;
    // A new receipt follows for a clerk who may make one; otherwise the module is left empty.
    if (FRightCreate) {
        OpenPayment(-1);
    } else {
        FHeader = TARPaymentHeader();
        FAllocations.clear();
        FOrders.clear();
        FTouchedInvoices.clear();
        FStoredSettled.clear();
        FNew = true;
        FEditing = false;
        FModified = false;
    }
}
