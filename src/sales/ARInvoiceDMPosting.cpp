// The sales invoice module's save: the checks before it and the customer's credit, the rows it
// writes, the cost of what it sells, the journal and item history it posts, and the document
// kept whole when the save or its commit fails.

#include "ARInvoiceDM.h"
#include "ARInvoiceDMInternal.h"
#include "ARPaymentDM.h"
#include "CreditMemoDM.h"

#include "core/ARInvoiceAmounts.h"
#include "SalesHelpers.h"
#include "UpdateOwingInvoice.h"

#include "core/ActivityNumber.h"
#include "core/DocumentColumns.h"
#include "core/LockConflictUnit.h"
#include "core/ParentChild.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityDialog.h"
#include "core/UtilityEvents.h"
#include "core/UtilityMasterRecord.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "ledger/MemorizeDetailForm.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QScopedValueRollback>
#include <QtCore/QSet>
#include <QtCore/QVariant>
#include <algorithm>
#include <map>
#include <utility>

using namespace ProjectResourceString;
using namespace SalesAmounts;
using namespace DocumentColumns;

namespace {

// The width of ARINV.INVOICENO.
constexpr int InvoiceNoLength = 30;

// A number the series would count on: longer than its column and no more than one character
// that is not a digit.
bool IsTooBigNumber(const QString& number)
{
    if (number.size() <= InvoiceNoLength)
        return false;
    return std::count_if(number.begin(), number.end(), [](QChar c) { return !c.isDigit(); }) <= 1;
}

// The number a new invoice proposes after a save of it was undone (it failed, or its commit was
// refused): proposedBefore and enteredBefore, the proposed and the typed number the save began
// with; chosen, the number the save gave it (see TActivityNumber::ProposalAfterUndoneSave). A
// number a recurring schedule gave stays the schedule's.
QString ProposalAfterUndoneSave(bool wasNew, bool fromRecurring, const QString& proposedBefore,
                                const QString& enteredBefore, const QString& chosen)
{
    if (!wasNew || fromRecurring)
        return proposedBefore;
    const QString entered = enteredBefore.trimmed();
    return TActivityNumber::ProposalAfterUndoneSave(proposedBefore, entered.isEmpty() ? proposedBefore : entered, chosen);
}

} // namespace

// ---- saving

void TdmARInvoice::ResaveReceipts()
{
    std::vector<int> receipts;
    TIBSQL& q = Statement("receipts of invoice");
    ExecSQLValues(q, QStringLiteral("select distinct PaymentID from ARINVPMT where ARInvoiceID = ? order by PaymentID"),
                  {FHeader.ARInvoiceID});
    for (; !q.Eof(); q.Next())
        receipts.push_back(q.Fields(0).AsInteger());
    q.Close();
    for (int id : receipts) {
        TdmARPayment receipt(nullptr, FDatabase, FTransaction, id, UserID());
        receipt.IsRegisterEvent = false;
        receipt.UseBankNumbering = false;
        receipt.ConnectDatabase();
        receipt.OpenPayment(id);
        receipt.RepostAsStored();
    }
}

void TdmARInvoice::ResaveReturns()
{
    std::vector<int> returns;
    TIBSQL& q = Statement("returns of invoice");
    ExecSQLValues(q, QStringLiteral("select ARRefundID from ARREFUND where ARInvoiceID = ? order by ARRefundID"),
                  {FHeader.ARInvoiceID});
    for (; !q.Eof(); q.Next())
        returns.push_back(q.Fields(0).AsInteger());
    q.Close();
    for (int id : returns) {
        TdmCreditMemo memo(nullptr, UserID(), FTransaction, FDatabase);
        memo.IsRegisterEvent = false;
        memo.NoCommit = true;
        memo.ConnectDatabase();
        memo.OpenReturn(id);
        memo.RepostAsStored();
    }
}

void TdmARInvoice::CheckBeforeSave()
{
    TARInvoiceHeader& h = FHeader;
    if (h.CustomerID <= 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_CUSTOMER.Text()}));
    FLines.erase(std::remove_if(FLines.begin(), FLines.end(), [](const TARInvoiceLine& l) { return l.ItemNo.isEmpty(); }),
                 FLines.end());
    if (FLines.empty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
    // An invoice is posted to a receivable account, and its freight to an account of its own.
    if (!FDeliveryOrder && h.ARAccount.isEmpty())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ARACCOUNT.Text()}));
    // A down-payment invoice bills the down payment alone.
    if (!FDeliveryOrder && h.GetFromOther == 2) {
        if (h.CashDiscount.Raw() != 0)
            throw Exception(Format(MSG_NOT_REQUIRED.Text(), {strDiscountInv.Text()}));
        if (h.Freight.Raw() != 0)
            throw Exception(Format(MSG_NOT_REQUIRED.Text(), {T_FREIGHT.Text()}));
    }
    if (!FDeliveryOrder && h.Freight.Raw() != 0 && h.FreightAccount.isEmpty())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {T_FREIGHT.Text()}));
    // Without freight there is no freight account.
    if (h.Freight.Raw() == 0)
        h.FreightAccount.clear();
    // Every line sells something.
    for (const TARInvoiceLine& l : FLines)
        if (l.Quantity.Raw() <= 0)
            throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    // Each warehouse the stock lines take from, once.
    std::vector<int> warehouses;
    for (const TARInvoiceLine& l : FLines) {
        if (l.ItemType != 0)
            continue;
        const int warehouse = LineWarehouse(l);
        if (std::find(warehouses.begin(), warehouses.end(), warehouse) == warehouses.end())
            warehouses.push_back(warehouse);
    }
    FSaveFacts = ReadSaveFacts(warehouses);
    // Another user deleted the customer since it was chosen.
    if (!FSaveFacts.CustomerExists)
        throw Exception(Format(MSG_PI_NO_LONGER_EXISTS.Text(), {STR_CUSTOMER.Text()}));
    if (!FSaveFacts.WarehousesExist)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_WAREHOUSE.Text()}));
    // A company that uses salesmen is asked before an invoice goes without one (a delivery order
    // names none).
    const TPreferenceData* preferences = GetPreferenceData();
    if (!FDeliveryOrder && h.SalesmanID <= 0 && preferences && preferences->UseCategory && OnConfirmNoSalesman) {
        if (!OnConfirmNoSalesman(Format(MSG_ERROR_EMPTY.Text(), {STR_SALESMAN.Text()}) + QStringLiteral(", ") +
                                 MSG_WARN_GLACCNT_2.Text()))
            Abort();
        // The clerk may have taken a while to answer: what the save goes on with is read again.
        FSaveFacts = ReadSaveFacts(warehouses);
        if (!FSaveFacts.WarehousesExist)
            throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_WAREHOUSE.Text()}));
    }
    // Without terms the invoice takes the first term there is.
    if (h.TermsID <= 0)
        h.TermsID = FSaveFacts.FirstTerm;
    Recompute();
    if (!FDeliveryOrder && FSales.SubTotal().Raw() >= 0 && h.CashDiscount > FSales.SubTotal())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_4.Text(), {strDiscount.Text(), strInvoiceAmount.Text()}));
    CheckLineAccountsCurrency();
    CheckLineDepartments();
    CheckUnderCost();
    CheckOverdueInvoices();
    CheckCreditLimit(FSaveFacts.CreditLimit);
    CheckPaymentAmount();
    CheckProjectBilling();
    ApplyPeriodCheck(FSaveFacts.Period, STR_DATE.Text(), nullptr, false);
}

// A sale with lines that name no department is asked after once (where departments are in use
// and the workstation warns of it); no stops the save at the lines.
void TdmARInvoice::CheckLineDepartments()
{
    if (FDeliveryOrder)
        return;
    const bool filled = std::all_of(FLines.begin(), FLines.end(), [](const TARInvoiceLine& l) {
        return l.ItemNo == QLatin1String("-1") || l.DeptID > 0;
    });
    CheckDepartmentFilled(QStringLiteral("DBGrid1"), filled);
}

// Each account a line posts to is kept in the customer's currency or in the company's: the
// accounts of the lines that carry a currency of their own are read in one statement.
void TdmARInvoice::CheckLineAccountsCurrency()
{
    struct TUse {
        QString ItemNo, Account, Label;
    };
    std::vector<TUse> uses;
    QStringList accounts;
    const auto use = [&](const TARInvoiceLine& l, const QString& account, const QString& label) {
        if (account.isEmpty())
            return;
        uses.push_back({l.ItemNo, account, label});
        if (!accounts.contains(account))
            accounts << account;
    };
    for (const TARInvoiceLine& l : FLines) {
        if (l.ItemNo == QLatin1String("-1"))
            continue;
        if (l.ItemType == 1)
            use(l, l.InventoryAccount, STR_EXPACC.Text());
        if (l.ItemType == 0)
            use(l, l.InventoryAccount, STR_INVACC.Text());
        use(l, l.SalesAccount, STR_SALESACCT.Text());
        const QString discount = l.ItemDiscPC.trimmed();
        if (!discount.isEmpty() && discount != QLatin1String("0"))
            use(l, l.SalesDiscountAccount, STR_SLSDISCACC.Text());
        if (l.ItemType == 0)
            use(l, l.CogsAccount, STR_COGSACC.Text());
    }
    if (accounts.isEmpty())
        return;
    QVariantList values;
    for (const QString& a : accounts)
        values << a;
    TIBSQL& q = Statement("account currency");
    values << FHeader.CurrencyID;
    QStringList differs;
    ExecSQLValues(q,
                  QStringLiteral("select GLACCOUNT from GLACCNT where GLACCOUNT in (%1) and CURRENCYID is not null and "
                                 "CURRENCYID <> ? and CURRENCYID is distinct from (select first 1 DEFAULTCURRENCYID from COMPANY)")
                      .arg(QStringList(QList<QString>(accounts.size(), QStringLiteral("?"))).join(QStringLiteral(", "))),
                  values);
    for (; !q.Eof(); q.Next())
        differs << q.Fields(0).AsString();
    q.Close();
    for (const TUse& u : uses)
        if (differs.contains(u.Account))
            throw Exception(Format(MSG_ITEMACCOUNTINCORRECT.Text(), {u.Label, u.ItemNo, STR_CUSTOMER.Text()}));
}

TdmARInvoice::TSaveFacts TdmARInvoice::ReadSaveFacts(const std::vector<int>& warehouses)
{
    TSaveFacts facts;
    // A warehouse below zero is none.
    facts.WarehousesExist =
        std::none_of(warehouses.begin(), warehouses.end(), [](int warehouse) { return warehouse < 0; });
    QVariantList values;
    for (int warehouse : warehouses)
        values << warehouse;
    const QString found =
        warehouses.empty()
            ? QStringLiteral("0")
            : QStringLiteral("(select count(*) from WAREHS where WAREHOUSEID in (%1))")
                  .arg(QStringList(QList<QString>(qsizetype(warehouses.size()), QStringLiteral("?"))).join(QStringLiteral(", ")));
    values << PeriodCheckValues(FHeader.InvoiceDate) << DefaultPeriodMoveValues(FHeader.InvoiceDate) << FHeader.CustomerID;
    TIBSQL& q = Statement(warehouses.size() <= 1 ? "save facts" : "save facts n");
    try {
        ReadOneRow(q, QStringLiteral("select %1, (select coalesce(min(TERMID), 0) from TERMOPMT), "
                                     "coalesce(c.CREDITLIMIT, 0), %2, (select first 1 RESERVED3 from COMPANY), %3, "
                                     "coalesce(c.CREDITLIMITDAYS, 0), c.NAME, c.ID, (select LASTPERSONID from LASTPERSON where MODULEID = "
                                     "%4) from RDB$DATABASE left join PERSONDATA c on "
                                     "c.ID = ?")
                          .arg(found, PeriodCheckColumns(), DefaultPeriodMovesColumn(), QString::number(LastCustomerModule())),
                   values);
        facts.WarehousesExist = facts.WarehousesExist && IntOf(q, 0) == int(warehouses.size());
        facts.FirstTerm = IntOf(q, 1);
        facts.CreditLimit = CurOf(q, 2);
        facts.Period = PeriodCheckOf(q, 3);
        facts.CostingMethod = q.Fields(6).IsNull() ? QString() : q.Fields(6).AsString();
        facts.DefaultPeriodMoves = q.Fields(7).AsInteger() != 0;
        facts.CreditLimitDays = IntOf(q, 8);
        facts.CustomerName = q.Fields(9).IsNull() ? QString() : q.Fields(9).AsString();
        facts.CustomerExists = !q.Fields(10).IsNull();
        facts.LastCustomer = IntOf(q, 11);
        q.Close();
    } catch (...) {
        q.Close();
        throw;
    }
    return facts;
}

// What the invoice adds to the customer's balance may not take it over the credit limit: the
// invoice amount (without its taxes for a foreign customer), less what the stored invoice
// already owed and the cash taken with it. A customer without a limit has nothing more read.
void TdmARInvoice::CheckCreditLimit(Currency limit)
{
    if (FDeliveryOrder || limit.Raw() == 0)
        return;
    TIBSQL& q = *FSQL;
    TARInvoice ask;
    const TARInvoiceHeader& h = FHeader;
    Currency amount = h.InvoiceAmount;
    if (h.CurrencyID > 0 && h.CurrencyID != FHomeCurrency)
        amount -= FSales.Tax1Amount() + FSales.Tax2Amount();
    if (!FNew)
        amount -= SelectCurrency(q, QStringLiteral("select coalesce(OWING, 0) from ARINV where ARINVOICEID = ?"),
                                 {h.ARInvoiceID});
    // The cash taken counts at what it is worth in the invoice's currency.
    if (!h.DepositTo.isEmpty())
        amount -= PaymentInInvoiceTerms();
    if (ask.GetCustomerBalance(q, h.CustomerID, h.InvoiceDate) + amount <= limit)
        return;
    RefuseOrAskOverLimit(Format(MSG_LIMIT_EXCEEDED.Text(), {SalesText::CUSTOMER_CREDIT.Text()}));
}

// A customer with days of credit may not be sold to on an invoice while an invoice older than
// those days still owes at the invoice date. The days and the name come with the save's facts,
// so a customer without them costs no read.
void TdmARInvoice::CheckOverdueInvoices()
{
    if (FDeliveryOrder || FSaveFacts.CreditLimitDays <= 0)
        return;
    if (!TARInvoice().HasOverdueInvoices(*FSQL, FHeader.CustomerID, FHeader.InvoiceDate, FSaveFacts.CreditLimitDays))
        return;
    RefuseOrAskOverLimit(Format(MSG_SO_OVERDUE_INVOICE.Text(), {FSaveFacts.CustomerName, FSaveFacts.CreditLimitDays}));
}

void TdmARInvoice::RefuseOrAskOverLimit(const QString& text)
{
    if (!FRightOverLimit)
        throw Exception(text);
    if (OnConfirmOverLimit && !OnConfirmOverLimit(text + QStringLiteral(", ") + MSG_DO_YOU_WANT_CONT.Text()))
        Abort();
}

void TdmARInvoice::WriteHeader(bool insert)
{
    const TARInvoiceHeader& h = FHeader;
    const TInvoiceSide& side = TInvoiceSide::Sales();
    // A new invoice's row is written with what it owes as the save's recalculation will find it,
    // where that can be told without a read: the recalculation then leaves the row as it is.
    const std::optional<TInvoiceOwing> owes =
        insert && !FDeliveryOrder
            ? TRecalculateOwing::NewInvoiceFigures({h.Rate, h.FiscalRate, h.InvoiceAmount, h.RoundedTax1Amount,
                                                    h.RoundedTax2Amount, h.CurrencyID, FHomeCurrency,
                                                    !h.DepositTo.isEmpty(), !FDPUses.empty()})
            : std::nullopt;
    // The documents the lines were taken from; posted with the save.
    const auto anyLine = [this](const std::function<bool(const TARInvoiceLine&)>& test) {
        return std::any_of(FLines.begin(), FLines.end(), test) ? 1 : 0;
    };
    TDocumentRow row = InvoiceHeaderColumns(side, h, SalesHeaderFields);
    row(QStringLiteral("INVOICENO"), h.InvoiceNo)
       (QStringLiteral("DELIVERYORDER"), FDeliveryOrder ? 1 : 0)
       (QStringLiteral("FREIGHT"), Cur(h.Freight))
       (QStringLiteral("FREIGHTACCNT"), TextOrNull(h.FreightAccount))
       (QStringLiteral("PROJECTID"), IdOrNull(h.ProjectID))
       (QStringLiteral("PAYMENT"), Cur(h.DepositTo.isEmpty() ? Currency() : h.Payment))
       (QStringLiteral("CHEQUEDATE"), Day(h.ChequeDate))
       (QStringLiteral("OWING"), Cur(owes ? owes->PrimeOwing : h.Owing))
       (QStringLiteral("OWINGDC"), Cur(owes ? owes->BaseOwing : h.Owing))
       (QStringLiteral("PROJECTPMTSEQ"), IdOrNull(h.ProjectPmtSeq))
       (QStringLiteral("COGSAMOUNT"), Cur(h.CogsAmount))
       (QStringLiteral("PROJECTAMOUNT"), Cur(h.ProjectAmount))
       (QStringLiteral("TAXFORMNUMBER"), TextOrNull(h.TaxFormNumber))
       (QStringLiteral("SALESMANID"), IdOrNull(h.SalesmanID))
       (QStringLiteral("SHIPDATE"), h.HasShipDate ? Day(h.ShipDate) : QVariant())
       (QStringLiteral("CASHSALES"), h.CashSales ? 1 : 0)
       // The kind of link (a down-payment invoice) and the shipping, with the row itself.
       (QStringLiteral("GETFROMOTHER"), h.GetFromOther == 2 ? QVariant(2) : QVariant())
       (QStringLiteral("TAXFORMCODE"), TextOrNull(h.TaxFormCode))
       (QStringLiteral("TAXDATE"), h.HasTaxDate ? Day(h.TaxDate) : QVariant())
       (QStringLiteral("CHEQUENO"), TextOrNull(h.DepositTo.isEmpty() ? QString() : h.ChequeNo))
       (QStringLiteral("GETFROMSO"), anyLine([](const TARInvoiceLine& l) { return l.SOID > 0; }))
       (QStringLiteral("GETFROMDO"), anyLine([](const TARInvoiceLine& l) { return l.DOID > 0; }))
       (QStringLiteral("GETFROMQUOTE"), anyLine([](const TARInvoiceLine& l) { return l.QuoteID > 0; }))
       (QStringLiteral("POSTED"), 1);
    for (int k = 0; k < 5; ++k)
        row(QStringLiteral("BILLTO%1").arg(k + 1), TextOrNull(h.BillTo[k]))
           (QStringLiteral("SHIPTO%1").arg(k + 1), TextOrNull(h.ShipTo[k]));
    TDocumentRow owing;
    if (insert) {
        const auto figure = [&owes](Currency TInvoiceOwing::*f) { return owes ? Cur((*owes).*f) : QVariant(); };
        owing(QStringLiteral("PAIDAMOUNT"), owes ? Cur(owes->PaidAmount) : QVariant(0))
             (QStringLiteral("RETURNAMOUNT"), owes ? Cur(owes->ReturnAmount) : QVariant(0))
             (QStringLiteral("INVAMTBEFORETAX"), figure(&TInvoiceOwing::InvAmtBeforeTax))
             (QStringLiteral("BASETAXINVAMT"), figure(&TInvoiceOwing::BaseTaxInvAmt))
             (QStringLiteral("TAXPAIDAMOUNT"), figure(&TInvoiceOwing::TaxPaidAmount))
             (QStringLiteral("DISCPAYMENT"), figure(&TInvoiceOwing::DiscPayment))
             (QStringLiteral("TAXDISCPAYMENT"), figure(&TInvoiceOwing::TaxDiscPayment))
             (QStringLiteral("TAXRETURNAMOUNT"), figure(&TInvoiceOwing::TaxReturnAmount))
             (QStringLiteral("RETURNNOTAX"), figure(&TInvoiceOwing::ReturnAmountNoTax))
             (QStringLiteral("ISOUTSTANDING"), owes ? QVariant(owes->IsOutstanding ? 1 : 0) : QVariant())
             (QStringLiteral("MAXCHEQUEDATE"),
              owes && owes->MaxChequeDate.Value() > 0 ? Day(owes->MaxChequeDate) : QVariant())
             (QStringLiteral("PPH23AMOUNT"), figure(&TInvoiceOwing::PPh23Amount))
             (QStringLiteral("DPAMOUNT"), figure(&TInvoiceOwing::DPAmount))
             (QStringLiteral("DPTAX"), figure(&TInvoiceOwing::DPTax));
    }
    WriteDocumentRow(Statement("header"), side.Header, side.HeaderKey, h.ARInvoiceID, insert, row, owing,
                     {QStringLiteral("PRINTED"), QStringLiteral("TERMDISCOUNT")},
                     QStringLiteral("TERMDISCOUNT = coalesce(TERMDISCOUNT, 0)"));
    Statement("header").Close();
}

// The header row with its number. A number the system proposed that another clerk has taken
// meanwhile is replaced by the next free one; a number the clerk typed is refused.
void TdmARInvoice::WriteNumberedHeader()
{
    // A refused insert leaves nothing: the statement is undone as a whole.
    WriteHeaderRenumbering(*FNumbering, *FSQL, Statement("header"), FNew, FProposedNo, FHeader.InvoiceNo, [this] {
        try {
            WriteHeader(FNew);
        } catch (const EIBError& e) {
            // A number longer than its column is the clerk's to shorten, not a database fault.
            if (e.HasGDSCode(IBErrorCodes::Truncation) && FHeader.InvoiceNo.size() > InvoiceNoLength) {
                Statement("header").Close();
                throw Exception(MSG_ERROR_INVOICENO.Text());
            }
            throw;
        }
    });
}

int TdmARInvoice::NewHistoryLines() const
{
    return int(std::count_if(FLines.begin(), FLines.end(), [](const TARInvoiceLine& l) {
        return l.ItemType == 0 && l.DOID <= 0 && l.ItemHistID <= 0;
    }));
}

void TdmARInvoice::WriteLines()
{
    TIBSQL& q = Statement("line insert");
    // A new document has no stored lines (a save of it undone took its lines with it).
    if (!FNew)
        ExecSQLValues(Statement("line delete"), QStringLiteral("delete from ARINVDET where ARINVOICEID = ?"),
                      {FHeader.ARInvoiceID});
    // New stock lines take their history numbers from the series in one block (taken with the
    // stock check's read when it made one).
    const int wanted = NewHistoryLines();
    int next = FTakenHistoryIDs;
    FTakenHistoryIDs = 0;
    if (wanted > 0 && next <= 0)
        next = ReadOneInteger(Statement("history ids"),
                             QStringLiteral("select gen_id(ITEMHIST_GEN, %1) from RDB$DATABASE").arg(wanted)) - wanted + 1;
    const std::vector<TSalesLineCost> costs = LineCosts();
    std::vector<TDocumentRow> lineRows;
    for (TARInvoiceLine& l : FLines) {
        if (l.ItemType == 0 && l.DOID <= 0 && l.ItemHistID <= 0)
            l.ItemHistID = next++;
        const TSalesLineCost& cost = costs[lineRows.size()];
        TDocumentRow& row = lineRows.emplace_back();
        row(QStringLiteral("ARINVOICEID"), FHeader.ARInvoiceID);
        AddInvoiceLineColumns(l, LineWarehouse(l), row);
        row(QStringLiteral("DOID"), IdOrNull(l.DOID))
           (QStringLiteral("DOSEQ"), l.DOID > 0 ? QVariant(l.DOSeq) : QVariant())
           (QStringLiteral("SOID"), IdOrNull(l.SOID))
           (QStringLiteral("SOSEQ"), l.SOID > 0 ? QVariant(l.SOSeq) : QVariant())
           (QStringLiteral("ACTIONACTIVITYID"), IdOrNull(l.ActionActivityID))
           (QStringLiteral("RMACOMPONENTSEQ"), l.ActionActivityID > 0 ? QVariant(l.RMAComponentSeq) : QVariant())
           (QStringLiteral("WARRANTYDATE"), l.HasWarrantyDate ? Day(l.WarrantyDate) : QVariant())
           (QStringLiteral("ITEMCOST"), cost.Cost ? Cur(*cost.Cost) : QVariant())
           (QStringLiteral("ITEMCOSTBASE"), cost.CostBase ? Cur(*cost.CostBase) : QVariant())
           (QStringLiteral("GROUPSEQ"), IdOrNull(l.GroupSeq));
    }
    if (lineRows.empty()) {
        q.Close();
        return;
    }
    const QStringList& columns = lineRows.front().Columns();
    std::vector<QVariantList> rows;
    rows.reserve(lineRows.size());
    for (const TDocumentRow& row : lineRows)
        rows.push_back(row.Values());
    // The lines in blocks of eight, one call each (a line's texts make a block's values long).
    // A column no line fills (every line's value binds as null) is left out of the blocks: the
    // line table gives its columns no defaults, so it stays empty as its null would leave it, and
    // the blocks carry only what the lines hold.
    QStringList filled;
    std::vector<qsizetype> kept;
    for (qsizetype c = 0; c < columns.size(); ++c)
        if (std::any_of(rows.begin(), rows.end(),
                        [c](const QVariantList& r) { return !VarIsNullOrEmpty(r.at(c)); })) {
            filled << columns.at(c);
            kept.push_back(c);
        }
    std::vector<QVariantList> filledRows;
    filledRows.reserve(rows.size());
    for (const QVariantList& r : rows) {
        QVariantList f;
        f.reserve(qsizetype(kept.size()));
        for (qsizetype c : kept)
            f << r.at(c);
        filledRows.push_back(std::move(f));
    }
    InsertRowBlocks(Statement("line insert block"), QStringLiteral("ARINVDET"), filled, filledRows, 8,
                    [&](size_t row) { InsertDocumentRow(q, QStringLiteral("ARINVDET"), lineRows[row]); });
    q.Close();
}

std::vector<TSalesLineCost> TdmARInvoice::LineCosts()
{
    std::vector<TSalesCostLine> lines;
    for (const TARInvoiceLine& l : FLines)
        lines.push_back({l.Seq, l.ItemNo, l.ItemType, l.Quantity, l.UnitRatio, l.BrutoUnitPrice, l.UnitPrice,
                         l.ItemDiscPC, l.TaxCodes});
    return FLineCosts.Compute(SalesCostHeaderOf(FHeader, FHomeCurrency, FSales.Tax1Amount(), FSales.Tax2Amount()), lines);
}

// The serial numbers of the lines with the lines' history: what the stored lines had is taken
// out first; each number must be in stock without this invoice, and a line whose item is
// managed by number must hold as many as it takes (all of them when the item forces it).
void TdmARInvoice::WriteSerialNumbers()
{
    TIBSQL& q = Statement("serial history");
    // Only lines of items managed by number (now or when stored) can hold numbers.
    for (const TARInvoiceLine& s : FStoredLines)
        if (s.ItemHistID > 0 && (s.ManageSN || !s.Serials.empty()))
            ExecSQLValues(q, QStringLiteral("delete from SNHISTORY where ITEMHISTID = ?"), {s.ItemHistID});
    for (const TARInvoiceLine& l : FLines) {
        if (l.ItemHistID <= 0 || !l.ManageSN || l.DOID > 0)
            continue;
        ExecSQLValues(q, QStringLiteral("delete from SNHISTORY where ITEMHISTID = ?"), {l.ItemHistID});
        Currency entered;
        for (const TARInvoiceSerial& n : l.Serials) {
            // Held until the commit: a bill taking the number off or another clerk's sale or
            // return of it meanwhile is refused, so it never leaves twice nor goes below nothing.
            HoldSerialNumber(Statement("serial hold"), n.SNID, n.SerialNumber);
            const Currency inStock = SelectCurrency(
                Statement("serial stock"),
                QStringLiteral("select coalesce(sum(QUANTITY * SNSIGN), 0) from SNHISTORY where SNID = ?"), {n.SNID});
            if (inStock < n.Quantity)
                throw Exception(STR_ERRORSNNOTAVAILABLE.Text() + QStringLiteral(": ") + n.SerialNumber);
            ExecSQLValues(q, QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (?, ?, ?, -1)"),
                          {l.ItemHistID, n.SNID, Cur(n.Quantity)});
            entered += n.Quantity;
        }
        const Currency required = l.Quantity * l.UnitRatio;
        if (entered > required)
            throw Exception(STR_SNMORETHANQTY.Text());
        if (l.ForceSN && entered != required)
            throw Exception(Format(MSG_SNHASNOTCOMPLETELYENTERED.Text(), {l.ItemNo}));
    }
    q.Close();
}

// One record per line (and per stored line that is gone): the line as stored when the
// document was opened is the old side, the line now the new side.
namespace {
constexpr size_t CostLinesPerRead = 100;
}

TdmARInvoice::TCostRead TdmARInvoice::CostReadOf(size_t first, bool withCosts) const
{
    TCostRead read;
    std::vector<size_t> costed;
    for (size_t i = 0; withCosts && i < FLines.size(); ++i) {
        const TARInvoiceLine& l = FLines[i];
        if (l.ItemType == 0 && (l.Quantity * l.UnitRatio).Raw() > 0 && l.DOID <= 0)
            costed.push_back(i);
    }
    read.More = costed.size() > first + CostLinesPerRead;
    for (size_t k = first; k < std::min(costed.size(), first + CostLinesPerRead); ++k) {
        const TARInvoiceLine& l = FLines[costed[k]];
        read.Lines.push_back(costed[k]);
        read.Parts << QStringLiteral("(select COST from GET_ITEMCOST(?, ?, ?, ?))");
        read.Values << l.ItemNo << Day(FHeader.InvoiceDate) << Cur(l.Quantity * l.UnitRatio) << l.ItemHistID;
    }
    if (first != 0)
        return read;
    for (const TARInvoiceLine& l : FLines) {
        if (l.ItemType != 0 || (l.Quantity * l.UnitRatio).Raw() <= 0)
            continue;
        for (const QString& account : {FDeliveryOrder ? l.TransitAccount : l.CogsAccount,
                                       l.DOID > 0 ? l.TransitAccount : QString()})
            if (!account.isEmpty() && !read.Accounts.contains(account) && read.Accounts.size() < int(CostLinesPerRead))
                read.Accounts << account;
    }
    for (const QString& account : read.Accounts) {
        read.Parts << QStringLiteral("(select ACCOUNTTYPE from GLACCNT where GLACCOUNT = ?)");
        read.Values << account;
    }
    return read;
}

std::map<size_t, Currency> TdmARInvoice::TakeCosts(TIBSQL& q, int offset, const TCostRead& read)
{
    std::map<size_t, Currency> costs;
    int column = offset;
    for (size_t line : read.Lines)
        costs[line] = CurOf(q, column++);
    for (const QString& account : read.Accounts)
        FKnownProfitAndLoss.insert(account, IsProfitAndLossType(IntOf(q, column++)));
    return costs;
}

TItemList TdmARInvoice::BuildItemRecords()
{
    TItemList items;
    const QString txType = FDeliveryOrder ? QStringLiteral("SD") : QStringLiteral("S");
    auto stored = [this](const TARInvoiceLine& l) -> const TARInvoiceLine* {
        for (const TARInvoiceLine& s : FStoredLines)
            if (s.Seq == l.Seq && s.ItemNo == l.ItemNo)
                return &s;
        return nullptr;
    };
    auto fill = [&](TItemRecord& r, const TARInvoiceLine& l) {
        r.LineSeq = l.Seq;
        r.ItemNo = l.ItemNo;
        r.ItemHistID = l.ItemHistID;
        r.InventoryAccount = l.InventoryAccount;
        r.SalesAccount = l.SalesAccount;
        r.CogsAccount = l.CogsAccount;
        r.SalesDiscountAccount = l.SalesDiscountAccount;
        r.TransitAccount = l.TransitAccount;
        r.ItemType = l.ItemType;
        r.UnitRatio = l.UnitRatio;
        r.DeptID = l.DeptID;
        r.ProjectID = l.ProjectID;
        r.TxType = txType;
    };
    TIBSQL& q = Statement("cost");
    for (const TARInvoiceLine& l : FLines) {
        TItemRecord r;
        fill(r, l);
        r.NewQty = l.Quantity * l.UnitRatio;
        r.NewValue = r.NewQty.Raw() != 0 ? l.BrutoUnitPrice : Currency();
        r.DiscountAmount = l.Discount;
        // What the line's gross amount holds beyond its amount and its discount: with prices
        // including tax, the tax of the discount, which is not revenue of the line.
        if (r.NewQty.Raw() != 0)
            r.AllocatedAmount = ExactToCurrency(
                TExactDecimal{__int128(l.Quantity.Raw()) * l.BrutoUnitPrice.Raw() -
                                  (__int128(l.ExtAmount.Raw()) + l.Discount.Raw()) * Currency::Scale, 8},
                TRounding::HalfAway);
        r.TaxableAmount1 = l.TaxableAmount1;
        r.TaxableAmount2 = l.TaxableAmount2;
        // The control quantity leaves with the goods.
        r.QtyControl = -l.QtyControl;
        r.NewWarehouseID = LineWarehouse(l);
        r.OrderID = l.SOID;
        if (l.DOID > 0) {
            // The goods left with the delivery order: its cost comes off goods in transit.
            r.LinkKind = 1;
            r.OrderID = l.DOID;
            if (l.ItemType == 0 && r.NewQty.Raw() > 0)
                r.LineCost = DOLineCost(l, r.NewQty);
        }
        if (const TARInvoiceLine* s = stored(l)) {
            r.OldQty = s->Quantity * s->UnitRatio;
            r.OldValue = s->BrutoUnitPrice;
            r.OldWarehouseID = LineWarehouse(*s);
        } else {
            r.OldWarehouseID = -1;
        }
        r.EnteredValue = r.NewValue;
        items.push_back(r);
    }
    // The cost of what each stock line takes, and the kinds of the accounts the costs go to
    // (whether the journal line carries the line's department and project): taken with the
    // stock check's read when it made one, else read here in one call for each hundred lines.
    std::map<size_t, Currency> costs;
    if (FTakenCosts) {
        costs = std::move(*FTakenCosts);
    } else {
        FKnownProfitAndLoss.clear();
        // A journal posted alone takes what the goods left at from their history rows.
        for (size_t first = 0;; first += CostLinesPerRead) {
            const TCostRead read = CostReadOf(first, !FSaveJournalOnly);
            if (!read.Parts.isEmpty()) {
                ReadOneRow(q, QStringLiteral("select %1 from RDB$DATABASE").arg(read.Parts.join(QStringLiteral(", "))),
                           read.Values);
                costs.merge(TakeCosts(q, 0, read));
                q.Close();
            }
            if (!read.More)
                break;
        }
    }
    FTakenCosts.reset();
    if (FSaveJournalOnly)
        for (size_t i = 0; i < FLines.size(); ++i) {
            const TARInvoiceLine& l = FLines[i];
            if (l.ItemType == 0 && items[i].NewQty.Raw() > 0 && l.DOID <= 0)
                costs[i] = StoredHistoryCost(l.ItemHistID, items[i].NewQty);
        }
    for (const auto& [line, cost] : costs)
        items[line].LineCost = cost;
    for (const TARInvoiceLine& s : FStoredLines) {
        const bool kept = std::any_of(FLines.begin(), FLines.end(), [&](const TARInvoiceLine& l) {
            return l.Seq == s.Seq && l.ItemNo == s.ItemNo;
        });
        if (kept)
            continue;
        TItemRecord r;
        fill(r, s);
        r.OldQty = s.Quantity * s.UnitRatio;
        r.OldValue = s.BrutoUnitPrice;
        r.OldWarehouseID = LineWarehouse(s);
        r.NewWarehouseID = r.OldWarehouseID;
        items.push_back(r);
    }
    return items;
}

void TdmARInvoice::BuildPosting(const TItemList& items)
{
    const TARInvoiceHeader& h = FHeader;
    TIBSQL& q = *FSQL;
    TSalesInvoicePosting& p = FPosting;
    p = TSalesInvoicePosting();
    p.InvoiceID = h.ARInvoiceID;
    p.InvoiceNo = h.InvoiceNo;
    p.GLHistID = h.GLHistID;
    p.InvoiceDate = h.InvoiceDate;
    p.CustomerID = h.CustomerID;
    p.UserID = FUserID;
    p.DeliveryOrder = FDeliveryOrder;
    p.Description = h.Description.left(80);
    p.CurrencyID = h.CurrencyID;
    // The customer's currency and the accounts of its discount and of its taxes are asked on the
    // customer, each where the journal has a line for it.
    TARInvoice ask;
    p.CustomerForeign = ask.IsForeignCustomer(q, h.CustomerID);
    p.Rate = h.Rate;
    p.RateType = h.RateType;
    p.ARAccount = h.ARAccount;
    p.ReceivableDefault = std::exchange(FReadReceivableDefault, std::nullopt);
    const TMasterSales& s = FSales;
    p.Subtotal = s.SubTotal();
    p.Freight = h.Freight;
    p.FreightAccount = h.FreightAccount;
    p.ProjectID = h.ProjectID;
    if (h.ProjectID > 0 && h.ProjectPmtSeq > 0 && FProjectBilling.Loaded()) {
        p.IsProjectBilling = true;
        p.ProjectBilling = FProjectBilling.Detail;
        p.ProjectBilling.COGSAmount = h.CogsAmount;
    }
    p.CashDiscount = h.CashDiscount;
    p.Tax1 = h.RoundedTax1Amount;
    p.Tax2 = h.RoundedTax2Amount;
    p.DocumentTax1 = s.Tax1Amount();
    p.DocumentTax2 = s.Tax2Amount();
    p.Tax1Account = h.Tax1Account;
    p.Tax2Account = h.Tax2Account;
    if (!FDeliveryOrder && h.CashDiscount.Raw() != 0)
        p.TermDiscountAccount = ask.GetTermDiscountAccount(q, h.CustomerID);
    if (!FDeliveryOrder && (p.Tax1.Raw() != 0 || p.Tax2.Raw() != 0))
        p.TaxReceivableAccount = ask.GetTaxARAccount(q, h.CustomerID, h.ARAccount);
    p.TaxableTotal1 = s.TaxableAmount1();
    p.TaxableTotal2 = s.TaxableAmount2();
    p.DiscountTax1 = s.Tax1OnDiscount();
    p.DiscountTax2 = s.Tax2OnDiscount();
    p.TaxInclusive = h.InclusiveTax;
    p.DepositTo = h.DepositTo;
    p.Payment = h.DepositTo.isEmpty() ? Currency() : h.Payment;
    p.ChequeDate = h.ChequeDate;
    if (!h.DepositTo.isEmpty()) {
        p.BankForeign = ask.IsForeignAccount(q, h.DepositTo);
        ExecSQLValues(q, QStringLiteral("select coalesce(c.EXCHANGERATETYPE, 0), coalesce(c.EXCHANGERATE, 0) from "
                                        "GLACCNT a left join CURRENCY c on c.CURRENCYID = a.CURRENCYID where "
                                        "a.GLACCOUNT = ?"),
                      {h.DepositTo});
        if (!q.Eof()) {
            p.BankRateType = IntOf(q, 0);
            // Cash in the bank's currency for a home-currency invoice is taken at that currency's
            // rate, as the check of the amount took it.
            if (p.BankForeign && !p.CustomerForeign)
                p.BankRate = q.Fields(1).IsNull() || q.Fields(1).AsCurrency().Raw() == 0 ? Currency(1) : q.Fields(1).AsCurrency();
        }
        q.Close();
    }
    // Lines taking nothing are part of the work list only for the item history.
    for (const TItemRecord& r : items)
        p.Items.push_back(r);
    p.ProfitAndLoss = FKnownProfitAndLoss;
    AddDPUsesToPosting();
}

void TdmARInvoice::Post()
{
    TItemList items = BuildItemRecords();
    BuildPosting(items);
    PostJournal(items);
    FItemPoster.PostInvoice(*FSQL, FHeader.ARInvoiceID, FHeader.InvoiceDate, FHeader.WarehouseID, items,
                            FSaveFacts.CostingMethod);
}

void TdmARInvoice::KeepLastCustomer()
{
    if (FHeader.CustomerID <= 0 || FSaveFacts.LastCustomer == FHeader.CustomerID)
        return;
    // In a transaction of its own: two clerks saving at once do not wait for each other's row,
    // and a save given up later leaves no harm in it.
    try {
        RunInOwnTransaction(FDatabase, [&](TIBSQL& q) { SetLastPersonID(q, LastCustomerModule(), FHeader.CustomerID); });
        FSaveFacts.LastCustomer = FHeader.CustomerID;
    } catch (const std::exception&) {
    }
}

void TdmARInvoice::PostInvoiceJournal()
{
    if (FNew || FModified)
        PostingAssert(QStringLiteral("The journal of a document is posted alone only as it is stored"));
    const int id = FHeader.ARInvoiceID;
    StartTransaction();
    TIBSQL& q = *FSQL;
    // Held first, then read again as committed: the journal is the one of the document as it is.
    if (!FEditing && !FPoster.LockRecord(q, id, true))
        throw Exception(MSG_CANNOT_LOCKED.Text());
    OpenInvoice(id);
    const bool checkSuspended = FPoster.CheckSuspended;
    FPoster.CheckSuspended = checkSuspended && !FSaveJournalOnly;
    try {
        RunInSavepoint(q, [&] {
            const TItemList items = BuildItemRecords();
            BuildPosting(items);
            PostJournal(items);
        });
    } catch (...) {
        FPoster.CheckSuspended = checkSuspended;
        q.Close();
        throw;
    }
    FPoster.CheckSuspended = checkSuspended;
}

void TdmARInvoice::RepostAsStored()
{
    if (FNew)
        PostingAssert(QStringLiteral("Only a stored document is written again as it stands"));
    // Held, read back as committed and marked changed: the save writes it whole again.
    BeginEdit();
    FModified = true;
    SaveInvoice();
}

// The receivable account a currency posts to where the document names none: its only receivable
// account; among several the currency's default one, else the first not suspended; with none, one
// made for it from 110301 on and kept as the currency's default.
QString TdmARInvoice::ReceivableOfCurrency(TIBSQL& q, int currencyID)
{
    ExecSQLValues(q, QStringLiteral("select g.GLACCOUNT, coalesce(g.SUSPENDED, 0) from GLACCNT g where g.ACCOUNTTYPE = 8 and "
                                    "g.CURRENCYID = ? and not exists (select 1 from GLACCNT c where c.PARENTACCOUNT = "
                                    "g.GLACCOUNT) order by g.GLACCOUNT"),
                  {currencyID});
    QStringList leaves, usable;
    for (; !q.Eof(); q.Next()) {
        leaves << q.Fields(0).AsString().trimmed();
        if (q.Fields(1).AsInteger() == 0)
            usable << leaves.last();
    }
    q.Close();
    if (leaves.isEmpty()) {
        const QString currencyName =
            SelectText(q, QStringLiteral("select CURRENCYNAME from CURRENCY where CURRENCYID = ?"), {currencyID}).trimmed();
        CreateNumberedDefaultAccount(q, 110301, 8, QStringLiteral("Account Receivable"), currencyName, currencyID);
        q.Close();
        return GetDefaultARAccount(q, currencyID);
    }
    if (leaves.size() == 1)
        return leaves.first();
    const QString chosen = GetDefaultARAccount(q, currencyID);
    q.Close();
    if (!chosen.isEmpty())
        return chosen;
    return usable.isEmpty() ? QString() : usable.first();
}

void TdmARInvoice::PostJournal(const TItemList& items)
{
    TIBSQL& q = *FSQL;
    if (FDeliveryOrder && std::none_of(items.begin(), items.end(), [](const TItemRecord& r) {
            return r.ItemType == 0 && r.NewQty.Raw() > 0;
        })) {
        // Nothing leaves the warehouses: the journal is one line of nothing, marked deleted.
        TJurnalLineList lines;
        const QString account = ReceivableOfCurrency(q, FHeader.CurrencyID);
        if (account.isEmpty())
            PostingAssert(QStringLiteral("AR Account is empty"));
        TJurnalLineRec line;
        line.GLAccount = account;
        FPoster.AddOrMergeLine(lines, line);
        TJurnalRec header(FPosting.GLHistID, QString(), QString(), FPosting.Description, FPosting.InvoiceDate,
                          QVariant(FPosting.CustomerID), FPosting.InvoiceID, FUserID);
        header.SetDeleteMark(true);
        FPoster.Post(q, header, FPosting.InvoiceNo, 1, lines, JournalBalance::DocumentRounding);
    } else {
        FPoster.Post(q, FPosting);
    }
}

bool TdmARInvoice::SaveInvoice(bool commitFollows)
{
    // A save writes the whole document: a journal posted alone was the caller's last step.
    FSaveJournalOnly = false;
    const QScopedValueRollback<bool> saving(FSaving, true);
    if (FNew)
        CheckCreateRight(FRightCreate || FIsUpdateFromSR);
    const QString entered = EnteredInvoiceNo.trimmed();
    if (!FModified && !FNew && entered == FHeader.InvoiceNo)
        return false;
    // Another user changed or deleted an item of the lines since they were read: what the lines
    // took of it no longer holds; the document is saved only once it is opened again.
    if (FLinesStale)
        RaiseItemChanged(1);
    if (!FNew && !FEditing)
        BeginEdit();
    if (!FNew && !FRightEdit && !FIsUpdateFromSR)
        throw Exception(MSG_CANNOT_EDIT.Text());

    const TARInvoiceHeader header = FHeader;
    const std::vector<TARInvoiceLine> lines = FLines;
    const std::vector<int> pendingGroups = FGroupSeqs;
    const TARInvoiceSavedState before{FNew,         FHeader,    FStoredLines,     FStoredDPUses,
                             FOpenedFingerprint, FProposedNo, EnteredInvoiceNo, NumberFromRecurring};
    try {
        InsertPendingGroups();
        CheckBeforeSave();
        RunInSavepoint(*FSQL, [&] {
            FHeader.InvoiceNo = NumberToSave(entered, strInvoiceNo.Text());
            if (FNew && IsTooBigNumber(FHeader.InvoiceNo))
                throw Exception(MSG_ERROR_INVOICENO.Text());
            // An invoice without tax has no tax invoice.
            if (!InvoiceHasTax()) {
                FHeader.TaxFormNumber.clear();
                FHeader.TaxFormCode.clear();
            }
            // A new document's row in the transaction history: type 60 a delivery, 65 an invoice.
            StampSavedDocument(Statement("transaction history"), FDeliveryOrder ? 60 : 65, FHeader.GLHistID,
                               FHeader.BranchCodeID, FHeader.TransactionID);
            // A new taxable invoice's tax number against the range the tax office allotted.
            HoldTaxNumbers();
            DrawTaxNumber();
            if (FNew && !FDeliveryOrder && FHeader.CustomerIsTaxable && !FHeader.TaxFormNumber.isEmpty() &&
                !FTaxNoIsInvoiceNo)
                CheckTaxNumberRange(*FSQL, FHeader.ARInvoiceID, FHeader.TaxFormNumber, OnAskTaxNumber);
            CheckTaxNumberNotUsed();
            LockProjectTerm();
            LockDeliveryOrders();
            LockSalesOrders();
            LockGivenBackDocuments();
            LockRMAComponents();
            CheckOrderQuantities();
            LockItems();
            // The items are held now: what another clerk committed since the lines were
            // entered counts, so that two clerks cannot both sell the last stock.
            CheckStock();
            CheckReturnedLines();
            // What receipts and returns settle of the invoice as stored, before it is changed.
            const TSettledBeyond settledBefore = FNew || FDeliveryOrder ? TSettledBeyond() : SettledBeyondAmount();
            // The receivable account as stored: the receipts and returns settling the invoice
            // post to it.
            const QString storedARAccount =
                FNew || FDeliveryOrder
                    ? FHeader.ARAccount
                    : SelectText(*FSQL, QStringLiteral("select ARACCOUNT from ARINV where ARINVOICEID = ?"), {FHeader.ARInvoiceID});
            WriteNumberedHeader();
            // The invoice's own number standing for the tax invoice's follows a renumbering.
            if (FTaxNoIsInvoiceNo && FHeader.TaxFormNumber != FHeader.InvoiceNo.left(30)) {
                FHeader.TaxFormNumber = FHeader.InvoiceNo.left(30);
                ExecSQLValues(*FSQL, QStringLiteral("update ARINV set TAXFORMNUMBER = ? where ARINVOICEID = ?"),
                              {FHeader.TaxFormNumber, FHeader.ARInvoiceID});
                FSQL->Close();
            }
            // The number after a drawn one is the next to offer, stored with this save's commit
            // (a range used up hands the numbering to the next range here, once).
            if (FTaxNumberDrawn)
                TActivityNumber_TaxInvoiceNumber().StoreNextNumberBeforeCommit(FSQL.get(), FHeader.TaxFormNumber, true);
            // The history row names the document by the number it was stored under.
            if (FHeader.TransactionID > 0)
                ExecSQLValues(Statement("transaction history"),
                              QStringLiteral("update TRANSHISTORY set DOCUMENTNO = ? where TRANSACTIONID = ? and STATUS = 1"),
                              {FHeader.InvoiceNo.left(30), FHeader.TransactionID});
            WriteLines();
            WriteSerialNumbers();
            WriteDPUses();
            WriteRecurringLink();
            Post();
            QSet<int> deliveries;
            for (const TARInvoiceLine& l : FLines)
                deliveries.insert(l.DOID);
            for (const TARInvoiceLine& l : FStoredLines)
                deliveries.insert(l.DOID);
            UpdateDeliveryInvoiced(*FSQL, deliveries);
            QSet<int> orders;
            for (const TARInvoiceLine& l : FLines)
                orders.insert(l.SOID);
            for (const TARInvoiceLine& l : FStoredLines)
                orders.insert(l.SOID);
            UpdateOrderShipped(*FSQL, orders);
            WriteQuotationLinks();
            RecalculateOrderDownPayments();
            // What the invoice still owes, from every document that touches it.
            if (!FDeliveryOrder) {
                if (!FOwing)
                    FOwing = std::make_unique<TRecalculateOwing>(FTransaction, FDatabase);
                FOwing->Clear();
                FOwing->AddInvoice(FHeader.ARInvoiceID);
                FOwing->Execute();
                if (!FNew)
                    CheckSettledWithinAmount(settledBefore);
            }
            // Another receivable account: the receipts and returns of the invoice are saved again
            // onto it, in this transaction (one failing fails the whole save).
            if (storedARAccount != FHeader.ARAccount) {
                ResaveReceipts();
                ResaveReturns();
            }
            // A number a recurring schedule gave is the schedule's, not the series'.
            if (FNew && !NumberFromRecurring)
                FNextNumber.Store(*FNumbering, FSQL.get(), FHeader.InvoiceNo, QString(), FProposalFromUndoneSave);
            // Another clerk saving at the same moment may be moving the company's default
            // period: that step alone is given up, the invoice is saved. The save's checks read,
            // in this transaction a moment ago, whether it moves at all.
            AdvanceDefaultPeriodUnlessHeld(FDatabase, FTransaction, *FSQL, FHeader.InvoiceDate,
                                           std::exchange(FSaveFacts.DefaultPeriodMoves, std::nullopt));
            // The freight account is proposed to the next invoice; the customer of a clerk's new
            // document is remembered for the next one of its kind (programs without a clerk, which
            // switch the events off, choose no customer).
            if (!FHeader.FreightAccount.isEmpty())
                SaveLastFreightAccount(*FSQL, FHeader.FreightAccount, 0, FHeader.InvoiceDate);
            if (FNew && IsRegisterEvent)
                KeepLastCustomer();
        }, commitFollows);
    } catch (...) {
        FSQL->Close();
        FTakenCosts.reset();
        FReadReceivableDefault.reset();
        const QString chosen = FHeader.InvoiceNo;
        FHeader = header;
        FLines = lines;
        FGroupSeqs = pendingGroups;
        FNextNumber.PutBack(*FNumbering, FSQL.get());
        // A number the save chose in place of a taken proposal is tried first by the next save:
        // another clerk may have passed over it while this save held it.
        const QString proposal = ProposalAfterUndoneSave(FNew, NumberFromRecurring, FProposedNo, entered, chosen);
        if (proposal != FProposedNo) {
            FProposedNo = FHeader.InvoiceNo = proposal;
            if (EnteredInvoiceNo.trimmed() == entered)
                EnteredInvoiceNo = proposal;
            FProposalFromUndoneSave = true;
        }
        throw;
    }
    FNextNumber.Saved();
    FRecurringMarkUndone = false;
    // Only SaveAndCommit commits the module's own transaction; a caller's transaction is the
    // caller's to commit or roll back.
    if (FOwnTransaction)
        FUncommitted.Keep(before);
    // The row stays held until the transaction ends.
    KeepAsStored(FHeader.InvoiceNo, EnteredInvoiceNo);
    FStoredLines = FLines;
    FStoredDPUses = FDPUses;
    FOldARAccount = FHeader.ARAccount;
    NumberFromRecurring = false;
    // The stamp another user's change is measured against, taken while the row is still held;
    // a module going on to a new document has no use for it.
    if (FLeavingAfterSave) {
        FOpenedFingerprint.clear();
    } else {
        FOpenedFingerprint = Fingerprint(FHeader.ARInvoiceID);
        // Still held: the stored invoice is now the one saved.
        RememberStored();
    }
    if (OnSetCaptionForm)
        OnSetCaptionForm((FDeliveryOrder ? TypeDeliveryOrder : TypeSalesInvoice).Text() + QLatin1Char(' ') +
                         FHeader.InvoiceNo);
    return true;
}

void TdmARInvoice::SaveAndCommit()
{
    // A document saved earlier in the transaction is committed even when nothing changed since.
    SaveAndCommitNumbered([this] { return SaveInvoice(true); }, [] { return true; }, OnBeforeCommit);
    FEditing = false;
}

// The commit failed and took every write of the saves with it: the invoice as entered stays,
// counted as not saved, so that the next save stores it whole (a new invoice again as new, with
// new journal and history keys, and its number to try first).
void TdmARInvoice::RestoreUncommittedSave(const TARInvoiceSavedState* kept)
{
    if (kept) {
        // A new invoice proposes the number the save chose when the proposed one was taken
        // meanwhile (see ProposalAfterUndoneSave), else the one it proposed before; a number the
        // clerk typed since stays.
        const QString chosen = FHeader.InvoiceNo;
        const QString proposal =
            ProposalAfterUndoneSave(kept->New, kept->NumberFromRecurring, kept->ProposedNo, kept->EnteredNo, chosen);
        const bool keepsChosen = proposal != kept->ProposedNo;
        if (EnteredInvoiceNo == chosen)
            EnteredInvoiceNo = keepsChosen ? proposal : kept->EnteredNo;
        RestoreStoredKeys(kept->New, kept->Header, FHeader);
        FHeader.InvoiceNo = keepsChosen ? proposal : kept->Header.InvoiceNo;
        FProposalFromUndoneSave = FProposalFromUndoneSave || keepsChosen;
        FStoredLines = kept->StoredLines;
        FStoredDPUses = kept->StoredDownPayments;
        FOpenedFingerprint = kept->Fingerprint;
        FProposedNo = proposal;
        NumberFromRecurring = kept->NumberFromRecurring;
        // The scheduled row's mark, written when the invoice was filled from it, went too.
        if (kept->New && FFilledRecurringID > 0)
            FRecurringMarkUndone = true;
    }
    FNextNumber.Forget();
    // The row locks went with the transaction.
    FEditing = false;
    // What a save stored is to be saved again; a commit that carried no save of the clerk's
    // (the printed mark alone) leaves nothing the clerk changed. Every save in the module's own
    // transaction kept its state, so none was undone when none is kept.
    if (kept || !FOwnTransaction)
        FModified = true;
}

void TdmARInvoice::SaveAndCommitThenNew()
{
    FLeavingAfterSave = true;
    try {
        SaveAndCommit();
    } catch (...) {
        FLeavingAfterSave = false;
        throw;
    }
    FLeavingAfterSave = false;
    OpenInvoice(-1);
}

void TdmARInvoice::Cancel()
{
    const int id = FNew ? -1 : FHeader.ARInvoiceID;
    if (FOwnTransaction && FTransaction->InTransaction())
        FTransaction->Rollback();
    StartTransaction();
    OpenInvoice(id);
}
