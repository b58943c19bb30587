// The sales return module's save: the checks before it, the rows it writes and the invoice that
// carries a return without one, the cost the goods come back at, the item history and journal it
// posts, the commit, and browsing on after it.

#include "CreditMemoDM.h"
#include "CreditMemoDMInternal.h"

#include "core/DocumentStatements.h"

#include "core/ARInvoiceAmounts.h"
#include "core/ReturnDocument.h"
#include "ReturnText.h"
#include "SalesHelpers.h"
#include "UpdateOwingInvoice.h"

#include "core/ParentChild.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityItem.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "core/UtilityText.h"
#include "core/PurchaseText.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"

#include <QtCore/QVariant>
#include <algorithm>
#include <map>

using namespace ProjectResourceString;
using namespace SalesAmounts;

// ---- saving

void TdmCreditMemo::CheckBeforeSave()
{
    const TCreditMemoHeader& h = FHeader;
    TIBSQL& q = *FSQL;
    // The return against what it returns: its amount, its cash discount, its date.
    if (!FAnyItem && !h.WithoutSI && h.SourceLineTotal < h.FromSourceTotal)
        throw Exception(ReturnText::RETURN_OVER_INVOICE.Text());
    if (h.CashDiscount.Raw() != 0 && h.CashDiscount > h.Subtotal)
        throw Exception(MSG_SO_DISCOUNT_OVER_SUBTOTAL.Text());
    if (!h.WithoutSI && h.ARInvoiceID > 0 && h.SourceDate.Value() != 0 && h.SourceDate > h.InvoiceDate) {
        if (OnRefundDateSetFocus)
            OnRefundDateSetFocus();
        throw Exception(Format(ReturnText::BEFORE_INVOICE_DATE.Text(),
                               {STR_DATE.Text(), FormatDateTime(QStringLiteral("d/m/yyyy"), h.SourceDate)}));
    }
    // Each line as its post checks it.
    const int currency = h.CurrencyID > 0 ? h.CurrencyID : FHomeCurrency;
    for (const TCreditMemoLine& l : FLines) {
        if (l.Quantity.Raw() <= 0)
            throw Exception(MSG_GROUP_ZERO_QTY.Text());
        if (l.ReturnAccount.isEmpty())
            throw Exception(ReturnText::NO_RETURN_ACCOUNT.Text());
        if (l.DiscountValue.Raw() != 0 && l.DiscountAccount.isEmpty())
            throw Exception(ReturnText::NO_DISCOUNT_ACCOUNT.Text());
        // The item's accounts the return posts to are of the customer's currency (or the home one).
        const auto check = [&](const QString& account, const TResString& label) {
            FPoster.CheckAccountCurrency(q, l.ItemNo, account, label.Text(), STR_CUSTOMER.Text(), currency);
        };
        check(l.ReturnAccount, STR_SLSRETACC);
        if (!l.ItemDiscPC.trimmed().isEmpty())
            check(l.DiscountAccount, STR_SLSDISCACC);
        if (l.ItemType == 0) {
            check(l.InventoryAccount, STR_INVACC);
            if (h.SourceIsDO && l.InvDO > 0)
                check(l.TransitAccount, STR_GITAcc);
            else
                check(l.CogsAccount, STR_COGSACC);
        }
    }
    // Then what the return must have: a customer, its invoice, a warehouse, a line, the receivable.
    if (h.CustomerID <= 0) {
        if (OnCustNoSetFocus)
            OnCustNoSetFocus();
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_CUSTOMERS.Text()}));
    }
    if (h.ARInvoiceID <= 0 && !h.WithoutSI)
        throw Exception(ReturnText::INVOICE_NOT_EXIST.Text());
    const TPreferenceData* prefs = GetPreferenceData();
    if (prefs && prefs->MultiWarehouse && !prefs->WarehousePerItem &&
        !DocumentWarehouseExists(Statement("warehouse"), h.WarehouseID)) {
        if (OnWarehouseSetFocus)
            OnWarehouseSetFocus();
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_WAREHOUSE.Text()}));
    }
    if (FLines.empty()) {
        if (OnSetSelectedField)
            OnSetSelectedField(QStringLiteral("ITEMNO"));
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_ITEMNO.Text()}));
    }
    if (h.WithoutSI && h.ARInvoiceID <= 0 && h.ARAccount.isEmpty()) {
        if (OnARAccountFocus)
            OnARAccountFocus();
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {ReturnText::AR_ACCOUNT.Text()}));
    }
    // Where departments are in use the clerk is warned of lines without one (no stops the save).
    CheckDepartmentFilled(QStringLiteral("DBGrid1"), std::all_of(FLines.begin(), FLines.end(), [](const TCreditMemoLine& l) {
                              return l.DeptID > 0;
                          }));
    CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, h.InvoiceDate, false);
    // A company that uses salesmen is asked before the return goes without one.
    if (h.SalesmanID <= 0 && prefs && prefs->UseCategory && OnConfirmNoSalesman &&
        !OnConfirmNoSalesman(Format(MSG_ERROR_EMPTY.Text(), {STR_SALESMAN.Text()}) + QStringLiteral(", ") +
                             MSG_WARN_GLACCNT_2.Text()))
        Abort();
}

// The header row with its number. A number another return has (saved by another clerk,
// committed or not) is refused with its own message; the clerk types another.
void TdmCreditMemo::WriteNumberedHeader()
{
    try {
        // A refused insert leaves nothing: the statement is undone as a whole.
        WriteHeader();
    } catch (const Exception& e) {
        Statement(FNew ? "insert header" : "update header").Close();
        if (!FNumbering->IsUniqueKeyError(e.Message()))
            throw;
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(),
                               {Str_Number.Text() + QStringLiteral(" '") + FHeader.InvoiceNo + QLatin1Char('\'')}));
    }
}

void TdmCreditMemo::WriteHeader()
{
    const TCreditMemoHeader& h = FHeader;
    TIBSQL& q = Statement(FNew ? "insert header" : "update header");
    const TReturnSide& side = TReturnSide::Sales();
    TDocumentRow row = ReturnHeaderColumns(side, h, {h.CustomerID, h.ARInvoiceID, h.WithoutSI, h.CustomerIsTaxable},
                                           {h.Rate, h.RateType, h.Tax1ID, h.Tax2ID, h.Tax1Code, h.Tax2Code, h.Tax1Rate,
                                            h.Tax2Rate});
    row(QStringLiteral("SALESMANID"), IdOrNull(h.SalesmanID))
       (QStringLiteral("FISCALRATE"), Cur(h.FiscalRate))
       (QStringLiteral("CASHDISCPC"), !h.CashDiscPC.isEmpty() ? QVariant(h.CashDiscPC.left(60))
                                      : h.CashDiscountTyped   ? QVariant(QStringLiteral("#"))
                                                              : QVariant())
       (QStringLiteral("CASHDISCOUNT"), Cur(h.CashDiscount));
    WriteReturnHeaderRow(q, side, FNew, row, h.ARRefundID,
                         {QStringLiteral("REPORTEDTAX1"), QStringLiteral("REPORTEDTAX2"), QStringLiteral("PRINTED")});
    q.Close();
}

// The sales invoice that carries a return without invoice: of no value itself (one line of
// the item "0"), on the receivable account chosen for the return, so that what the return
// credits stands against it. A second save brings it up to date.
void TdmCreditMemo::WriteCarryingInvoice()
{
    TCreditMemoHeader& h = FHeader;
    TIBSQL& q = Statement("carrying invoice");
    if (h.ARAccount.isEmpty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {ReturnText::AR_ACCOUNT.Text()}));
    int year = 0, month = 0, day = 0;
    DecodeDate(h.InvoiceDate, year, month, day);
    // The invoice keeps the return's cash discount formula as the return stores it.
    const QVariant returnCashDiscPC = !h.CashDiscPC.isEmpty() ? QVariant(h.CashDiscPC.left(60))
                                      : h.CashDiscountTyped   ? QVariant(QStringLiteral("#"))
                                                              : QVariant();
    FCarryingInvoiceNew = h.ARInvoiceID <= 0;
    if (FCarryingInvoiceNew) {
        // The item "0" the invoice's line names.
        EnsureOpeningBalanceItem(q, false);
        if (!SelectExists(q, QStringLiteral("select 1 from ITEM where ITEMNO = '0'")))
            ExecSQLValues(q, QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED) values ('0', ?, 2, 0)"),
                          {StrReturnedInv.Text()});
        h.ARInvoiceID = SelectInteger(q, QStringLiteral("select ARINVID from GETARINV_ID_NO"));
        QString number = h.InvNoNone.trimmed().isEmpty() ? h.InvoiceNo : h.InvNoNone.trimmed();
        // Returns and sales invoices are numbered apart: when a sales invoice already bears the
        // return's number, the carrying invoice takes it with "-R" (then "-R2", ...) behind.
        if (h.InvNoNone.trimmed().isEmpty())
            for (int k = 1; SelectExists(q, QStringLiteral("select 1 from ARINV where INVOICENO = ? and DELIVERYORDER = 0"),
                                         {number});
                 ++k) {
                const QString suffix = k == 1 ? QStringLiteral("-R") : QStringLiteral("-R%1").arg(k);
                number = h.InvoiceNo.left(30 - suffix.size()) + suffix;
            }
        const int terms = SelectInteger(q, QStringLiteral("select first 1 TermId from TermOPmt where COD = 1 order by TermId"));
        try {
            ExecSQLValues(q, QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVFROMSR, CUSTOMERID, "
                                            "DESCRIPTION, TERMSID, ARACCOUNT, INVOICEDATE, SHIPDATE, CHEQUEDATE, RATE, "
                                            "FISCALRATE, RATETYPE, CUSTOMERISTAXABLE, INCLUSIVETAX, SALESMANID, CASHDISCPC, "
                                            "WAREHOUSEID, GLPERIOD, GLYEAR, INVOICEAMOUNT, OWING, OWINGDC, PAIDAMOUNT, "
                                            "RETURNAMOUNT, PRINTED, CASHDISCOUNT, TAX1ID, TAX2ID, TAX1CODE, TAX2CODE, "
                                            "TAX1RATE, TAX2RATE) values (?, ?, 0, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                            "?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, ?, ?, ?, ?, ?, ?)"),
                          {h.ARInvoiceID, number, h.CustomerID, StrReturnedInv.Text(), IdOrNull(terms), h.ARAccount,
                           Day(h.InvoiceDate), Day(h.InvoiceDate), Day(h.InvoiceDate), Cur(h.Rate), Cur(h.FiscalRate),
                           h.RateType, h.CustomerIsTaxable ? 1 : 0, h.InclusiveTax ? 1 : 0, IdOrNull(h.SalesmanID),
                           returnCashDiscPC, h.WarehouseID, month, year, IdOrNull(h.Tax1ID), IdOrNull(h.Tax2ID),
                           TextOrNull(h.Tax1Code), TextOrNull(h.Tax2Code), Cur(h.Tax1Rate), Cur(h.Tax2Rate)});
        } catch (const std::exception& e) {
            q.Close();
            if (QString::fromUtf8(e.what()).contains(QLatin1String("XAK1ARINV"), Qt::CaseInsensitive))
                throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(),
                                       {strInvoiceNo.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')}));
            throw;
        }
        ExecSQLValues(q, QStringLiteral("insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, ITEMOVDESC, QUANTITY, UNITRATIO, "
                                        "BRUTOUNITPRICE, UNITPRICE) values (?, 1, '0', ?, 1, 1, 0, 0)"),
                      {h.ARInvoiceID, StrReturnedInv.Text()});
        q.Close();
        h.SourceNo = number;
        h.SourceDate = h.InvoiceDate;
        return;
    }
    ExecSQLValues(q, QStringLiteral("update ARINV set ARACCOUNT = ?, INVOICEDATE = ?, SHIPDATE = ?, CHEQUEDATE = ?, RATE = ?, "
                                    "FISCALRATE = ?, CUSTOMERISTAXABLE = ?, INCLUSIVETAX = ?, SALESMANID = ?, CASHDISCPC = ?, "
                                    "WAREHOUSEID = ?, GLPERIOD = ?, GLYEAR = ? where ARINVOICEID = ?"),
                  {h.ARAccount, Day(h.InvoiceDate), Day(h.InvoiceDate), Day(h.InvoiceDate), Cur(h.Rate), Cur(h.FiscalRate),
                   h.CustomerIsTaxable ? 1 : 0, h.InclusiveTax ? 1 : 0, IdOrNull(h.SalesmanID),
                   returnCashDiscPC, h.WarehouseID, month, year, h.ARInvoiceID});
    q.Close();
}

void TdmCreditMemo::WriteLines()
{
    TIBSQL& del = Statement("delete lines");
    ExecSQLValues(del, QStringLiteral("delete from ARREFDET where ARREFUNDID = ?"), {FHeader.ARRefundID});
    del.Close();
    TIBSQL& q = Statement("insert line");
    const std::vector<TSalesLineCost> costs = LineCosts();
    for (size_t i = 0; i < FLines.size(); ++i) {
        const TCreditMemoLine& l = FLines[i];
        const TReturnSide& side = TReturnSide::Sales();
        TDocumentRow row;
        row(side.ReturnKey, FHeader.ARRefundID);
        AddReturnLineColumns(side, l, l.ItemType == 0 ? QVariant(LineWarehouse(l)) : QVariant(), l.Reserved, row);
        row(QStringLiteral("BRUTTOUNITPRICE"), Cur(l.BruttoUnitPrice))
           (QStringLiteral("ITEMDISCPC"), TextOrNull(l.ItemDiscPC))
           (side.ReturnSource, IdOrNull(l.InvDO))
           (QStringLiteral("INVOICESEQ"), IdOrNull(l.InvoiceSeq))
           (QStringLiteral("ITEMCOST"), costs[i].Cost ? Cur(*costs[i].Cost) : QVariant())
           (QStringLiteral("ITEMCOSTBASE"), costs[i].CostBase ? Cur(*costs[i].CostBase) : QVariant())
           (QStringLiteral("GROUPSEQ"), IdOrNull(l.GroupSeq));
        InsertDocumentRow(q, side.ReturnLines, row);
        q.Close();
    }
}

// What each line takes back a unit for, as the invoice's lines store what they sell a unit for:
// the price net of the taxes it includes, less its share of the return's cash discount (shared
// by the lines' values), with the included taxes' rounding spread over the stock lines.
std::vector<TSalesLineCost> TdmCreditMemo::LineCosts()
{
    std::vector<TSalesCostLine> lines;
    for (const TCreditMemoLine& l : FLines)
        lines.push_back({l.Seq, l.ItemNo, l.ItemType, l.Quantity, l.UnitRatio, l.BruttoUnitPrice, l.UnitPrice,
                         l.ItemDiscPC, l.TaxCodes});
    return FLineCosts.Compute(SalesCostHeaderOf(FHeader, FHomeCurrency), lines);
}

// The cost per base unit at which each line's goods come back: the cost their sale took them
// out at (the sold line's item history row), else the item's last cost before the return.
// Goods that come back from a delivery never left the company's books: they come back into
// stock at the item's last cost before the return, out of goods in transit at the cost the
// delivery took them out at; what the two costs differ by goes to the cost of goods sold.
void TdmCreditMemo::FindUnitCosts()
{
    TIBSQL& q = Statement("sold cost");
    const bool average = FCostingMethod == QLatin1String("AVERAGE");
    for (TCreditMemoLine& l : FLines) {
        l.UnitCost = Currency();
        l.TransitCost = Currency();
        l.TransitQuantity = Currency(1);
        if (l.ItemType != 0)
            continue;
        const bool fromDelivery = FHeader.SourceIsDO && l.InvDO > 0;
        bool found = false;
        if (l.InvDO > 0 && l.InvoiceSeq > 0) {
            ExecSQLValues(q, QStringLiteral("select h.COST, h.COSTAVR, h.QUANTITY from ARINVDET d join ITEMHIST h on "
                                            "h.ITEMHISTID = coalesce((select o.ITEMHISTID from ARINVDET o where "
                                            "o.ARINVOICEID = d.DOID and o.SEQ = d.DOSEQ), d.ITEMHISTID) where "
                                            "d.ARINVOICEID = ? and d.SEQ = ? and h.ITEMNO = ?"),
                          {l.InvDO, l.InvoiceSeq, l.ItemNo});
            if (!q.Eof()) {
                const Currency cost = CurOf(q, 0), costAvr = CurOf(q, 1), qty = CurOf(q, 2);
                if (average) {
                    l.UnitCost = costAvr.Raw() != 0 ? costAvr : cost;
                    l.TransitCost = l.UnitCost;
                } else if (qty.Raw() != 0) {
                    // Under first in, first out a sale's row holds the cost of its whole quantity.
                    l.UnitCost = RawRatio({cost.Raw(), 10000}, {-qty.Raw()}, TRounding::HalfAway);
                    l.TransitCost = cost;
                    l.TransitQuantity = -qty;
                }
                found = true;
            }
            q.Close();
        }
        if (fromDelivery)
            found = false;
        else
            l.TransitCost = Currency();
        if (!found)
            l.UnitCost = FItemPoster.GetLastCost(q, l.ItemNo, l.ItemHistID, FHeader.InvoiceDate);
        if (l.UnitCost.Raw() < 0)
            l.UnitCost = Currency();
        if (l.TransitCost.Raw() < 0 || l.TransitQuantity.Raw() <= 0) {
            l.TransitCost = Currency();
            l.TransitQuantity = Currency(1);
        }
    }
}

TItemList TdmCreditMemo::BuildItemRecords()
{
    TItemList items;
    auto stored = [this](const TCreditMemoLine& l) -> const TCreditMemoLine* {
        for (const TCreditMemoLine& s : FStoredLines)
            if (s.Seq == l.Seq && s.ItemNo == l.ItemNo)
                return &s;
        return nullptr;
    };
    auto fill = [&](TItemRecord& r, const TCreditMemoLine& l) {
        r.LineSeq = l.Seq;
        r.ItemNo = l.ItemNo;
        r.ItemHistID = l.ItemHistID;
        r.InventoryAccount = l.InventoryAccount;
        r.SalesAccount = l.ReturnAccount;
        r.CogsAccount = l.CogsAccount;
        r.SalesDiscountAccount = l.DiscountAccount;
        r.TransitAccount = l.TransitAccount;
        r.ItemType = l.ItemType;
        r.UnitRatio = l.UnitRatio;
        r.DeptID = l.DeptID;
        r.ProjectID = l.ProjectID;
        r.TxType = FHeader.SourceIsDO && l.InvDO > 0 ? QStringLiteral("CD") : QStringLiteral("C");
    };
    for (const TCreditMemoLine& l : FLines) {
        TItemRecord r;
        fill(r, l);
        r.NewQty = Times(l.Quantity, l.UnitRatio);
        r.NewValue = l.BruttoUnitPrice;
        r.EnteredValue = r.NewValue;
        r.DiscountAmount = l.DiscountValue;
        r.TaxableAmount1 = l.TaxableAmount1;
        r.TaxableAmount2 = l.TaxableAmount2;
        r.NewWarehouseID = LineWarehouse(l);
        r.OrderID = l.InvDO;
        r.LineCost = l.UnitCost;
        r.QtyControl = l.QtyControl;
        if (const TCreditMemoLine* s = stored(l)) {
            r.OldQty = Times(s->Quantity, s->UnitRatio);
            r.OldValue = s->BruttoUnitPrice;
            r.OldWarehouseID = LineWarehouse(*s);
        } else {
            r.OldWarehouseID = -1;
        }
        items.push_back(r);
    }
    for (const TCreditMemoLine& s : FStoredLines) {
        const bool kept = std::any_of(FLines.begin(), FLines.end(), [&](const TCreditMemoLine& l) {
            return l.Seq == s.Seq && l.ItemNo == s.ItemNo;
        });
        if (kept)
            continue;
        TItemRecord r;
        fill(r, s);
        r.OldQty = Times(s.Quantity, s.UnitRatio);
        r.OldValue = s.BruttoUnitPrice;
        r.OldWarehouseID = LineWarehouse(s);
        r.NewWarehouseID = r.OldWarehouseID;
        items.push_back(r);
    }
    return items;
}

TSalesReturnPosting TdmCreditMemo::ReturnPosting(TItemList items) const
{
    const TCreditMemoHeader& h = FHeader;
    TSalesReturnPosting r;
    r.ReturnID = h.ARRefundID;
    r.ReturnNo = h.InvoiceNo;
    r.GLHistID = h.GLHistID;
    r.ReturnDate = h.InvoiceDate;
    r.CustomerID = h.CustomerID;
    r.UserID = FUserID;
    r.Description = h.Description;
    r.CurrencyID = h.CurrencyID;
    r.HomeCurrencyID = FHomeCurrency;
    r.Foreign = h.CurrencyID > 0 && h.CurrencyID != FHomeCurrency;
    r.Rate = h.Rate;
    r.RateType = h.RateType;
    r.ARAccount = h.ARAccount;
    r.Subtotal = h.Subtotal;
    r.CashDiscount = h.CashDiscount;
    r.InclusiveTax = h.InclusiveTax;
    r.TaxableTotal1 = h.TaxableTotal1;
    r.TaxableTotal2 = h.TaxableTotal2;
    r.DiscountTax1 = h.DiscountTax1;
    r.DiscountTax2 = h.DiscountTax2;
    r.Tax1DocAmount = h.Tax1DocAmount;
    r.Tax2DocAmount = h.Tax2DocAmount;
    r.RoundedTax1Amount = h.RoundedTax1Amount;
    r.RoundedTax2Amount = h.RoundedTax2Amount;
    r.Tax1Account = h.Tax1Account;
    r.Tax2Account = h.Tax2Account;
    for (const TCreditMemoLine& l : FLines)
        r.Lines.push_back({l.Seq, l.Amount, l.DiscountValue, l.DiscountTax, l.TaxableAmount1, l.TaxableAmount2,
                           l.TransitCost, l.TransitQuantity});
    r.Items = std::move(items);
    r.NoReturnAccountText = ReturnText::NO_RETURN_ACCOUNT.Text();
    r.NoDiscountAccountText = ReturnText::NO_DISCOUNT_ACCOUNT.Text();
    r.NoTermDiscountAccountText =
        Format(ReturnText::NO_TERM_DISCOUNT_ACCOUNT.Text(), {Str_SalesDiscount.Text(), STR_CURRENCY.Text()});
    r.UnbalancedText = ReturnText::DOUBLE_ENTRY.Text();
    return r;
}

void TdmCreditMemo::Post()
{
    TIBSQL& q = *FSQL;
    TSalesReturnPosting ret = ReturnPosting(BuildItemRecords());
    TJurnalLineList lines;
    FPoster.BuildJournal(q, ret, lines);
    FLastJournal = lines;
    const TCreditMemoHeader& h = FHeader;
    if (lines.empty()) {
        // Nothing to post (prices and costs of nothing): a journal stored earlier goes.
        if (!FNew)
            FPoster.InsertBalanceTemp(q, FUserID, h.GLHistID, ReturnText::DELETE_RETURN.Text() + QLatin1Char(' ') + h.InvoiceNo);
    } else {
        FPoster.Post(q, ret, lines);
    }
    FItemPoster.PostReturn(q, h.ARRefundID, h.InvoiceDate, h.WarehouseID, h.InvoiceNo, h.Rate, ret.Items);
}

// A stored return that takes back less of an item than it did gives that much out of stock again
// (a line stored with its warehouse counts it there, whatever the header shows now).
void TdmCreditMemo::CheckStockTakenBack()
{
    if (FNew)
        return;
    std::map<std::pair<QString, int>, Currency> taken;
    for (const TCreditMemoLine& s : FStoredLines)
        if (s.ItemType == 0)
            taken[{s.ItemNo, s.WarehouseID >= 0 ? s.WarehouseID : LineWarehouse(s)}] -= Times(s.Quantity, s.UnitRatio);
    for (const TCreditMemoLine& l : FLines)
        if (l.ItemType == 0)
            taken[{l.ItemNo, LineWarehouse(l)}] += Times(l.Quantity, l.UnitRatio);
    CheckReturnWithdrawal(Statement("stock taken back"), taken);
}

void TdmCreditMemo::RepostAsStored()
{
    if (FNew)
        throw Exception(QStringLiteral("Only a stored return can be posted again"));
    // Held, read back as committed and marked changed: the save writes it whole again.
    BeginEdit();
    SaveReturn();
}

bool TdmCreditMemo::SaveReturn()
{
    QString entered;
    if (!BeginSave(entered))
        return false;
    const bool wasNew = FNew;
    const TCreditMemoSavedState before = KeptState(EnteredNo);
    RunReturnSave(
        [&](TIBSQL& q) {
            FHeader.InvoiceNo = NumberToSave(entered, strInvoiceNo.Text());
            CheckRejectedChars(FHeader.InvoiceNo, Str_Number.Text());
            if (FHeader.InvoiceNo.size() > 30)
                throw Exception(MSG_ERROR_NUMBER_TOOLONG.Text());
            // The invoice is held (a clerk chose it before the save in this transaction, or
            // now): what other clerks committed of its returns counts from here on. A new
            // return without invoice has none yet: its carrying invoice is written below.
            if (FHeader.ARInvoiceID > 0)
                HoldSource(FHeader.ARInvoiceID, FHeader.SourceNo);
            for (TCreditMemoLine& l : FLines)
                CheckSourceQuantity(l);
            CheckStockTakenBack();
            StampSavedDocument(q, 75, FHeader.GLHistID, FHeader.BranchCodeID, FHeader.TransactionID);
            for (TCreditMemoLine& l : FLines) {
                // The item's accounts and kind as they are now: another user may have changed them.
                LoadItem(l);
                if (l.ItemType == 0 && l.ItemHistID <= 0)
                    l.ItemHistID = SelectInteger(q, QStringLiteral("select ItemHistID from GETITEMHISTID"));
            }
            FindUnitCosts();
            // A return left without a template (none was there when it was opened, or another
            // caller cleared it) is stored with the default one of returns, when there is one.
            if (FHeader.TemplateID <= 0)
                FHeader.TemplateID = ReturnPoster().GetDefaultTemplateID(q);
            if (FHeader.WithoutSI)
                WriteCarryingInvoice();
            WriteNumberedHeader();
            WriteLines();
            WriteSerialNumbers();
            Post();
            if (!FOwing)
                FOwing = std::make_unique<TRecalculateOwing>(FTransaction, FDatabase);
            FOwing->Clear();
            if (!FHeader.SourceIsDO)
                FOwing->AddInvoice(FHeader.ARInvoiceID);
            if (FStoredInvoiceID > 0 && FStoredInvoiceID != FHeader.ARInvoiceID)
                FOwing->AddInvoice(FStoredInvoiceID);
            FOwing->Execute();
        },
        [this] { FCarryingInvoiceNew = false; });
    // Only SaveAndCommit commits the module's own transaction; a caller's transaction (or one
    // left open for the caller to commit) is the caller's.
    if (FOwnTransaction && !NoCommit)
        FUncommitted.Keep(before);
    KeepSavedReturn();
    if (wasNew)
        KeepRememberedCustomer();
    FChangedByOther = false;
    if (FEvents)
        RegisterEvents();
    if (OnSetCaptionForm)
        OnSetCaptionForm(ReturnText::RETURN_CAPTION.Text() + FHeader.InvoiceNo);
    // A save about to be committed tells of its carrying invoice once the commit stored it.
    if (!FSavingToCommit)
        TellCarryingInvoiceMade();
    return true;
}

void TdmCreditMemo::TellCarryingInvoiceMade()
{
    if (FCarryingInvoiceNew && OnConfirmCreateSI) {
        FCarryingInvoiceNew = false;
        TRegIniFile settings(QString::fromLatin1(KestrovaRegistryKey));
        if (settings.ReadBool(QStringLiteral("Preferences"), QStringLiteral("Show_CM_CreateSI"), true) &&
            !OnConfirmCreateSI(Format(ReturnText::CREATED.Text(), {ReturnText::SALES_INVOICE.Text(), FHeader.SourceNo})))
            settings.WriteBool(QStringLiteral("Preferences"), QStringLiteral("Show_CM_CreateSI"), false);
    }
}

void TdmCreditMemo::SaveAndCommit()
{
    FSavingToCommit = !NoCommit;
    FNextNumber.Begin(FSavingToCommit && FOwnTransaction != nullptr);
    bool saved = false;
    try {
        saved = SaveReturn();
    } catch (...) {
        FSavingToCommit = false;
        FNextNumber.Forget();
        throw;
    }
    FSavingToCommit = false;
    if (NoCommit) {
        FNextNumber.Forget();
        if (saved && OnPlaySound)
            OnPlaySound();
        return;
    }
    CommitNumbered(OnBeforeCommit);
    FEditing = false;
    FHeldSource = false;
    if (saved && OnPlaySound)
        OnPlaySound();
    TellCarryingInvoiceMade();
}

// The commit failed and took every write of the saves with it: the return as entered stays,
// counted as not saved, so that the next save stores it whole (a new return again as new, with
// new journal and history keys, the number the series still proposes, and a return without
// invoice makes its carrying invoice again).
void TdmCreditMemo::RestoreUncommittedSave(const TCreditMemoSavedState* kept)
{
    if (kept) {
        // A number the save chose (the proposed one having been taken meanwhile) goes back
        // with it; one the clerk typed since stays.
        if (EnteredNo == FHeader.InvoiceNo)
            EnteredNo = kept->EnteredNo;
        RestoreKeptReturn(*kept);
        FHeader.InvoiceNo = kept->Header.InvoiceNo;
        FHeader.ARInvoiceID = kept->Header.ARInvoiceID;
        FHeader.SourceNo = kept->Header.SourceNo;
        FHeader.SourceDate = kept->Header.SourceDate;
        FProposedNo = kept->ProposedNo;
    }
    ForgetHolds();
    FCarryingInvoiceNew = false;
    // What a save stored is to be saved again; a commit that carried no save (nothing was
    // changed) leaves nothing the clerk changed. Every save in the module's own transaction kept
    // its state, so none was undone when none is kept.
    if (kept || !FOwnTransaction)
        FModified = true;
}

void TdmCreditMemo::OpenAfterSave(int id)
{
    if (FOwnTransaction && FTransaction->InTransaction() && !FModified) {
        // Nothing is pending: the locks of the return shown go with its transaction.
        CloseStatements();
        FTransaction->Commit();
    }
    StartTransaction();
    OpenReturn(id > 0 ? id : -1);
}

void TdmCreditMemo::SaveAndNew()
{
    SaveAndCommit();
    OpenAfterSave(-1);
}

void TdmCreditMemo::SaveAndNext()
{
    SaveAndCommit();
    const int id = FHeader.ARRefundID;
    const int next = SelectInteger(*FSQL, QStringLiteral("select coalesce(min(ARREFUNDID), 0) from ARREFUND where ARREFUNDID > ?"),
                                   {FNew ? 0 : id});
    OpenAfterSave(next > 0 && (FNew || next != id) ? next : -1);
}

void TdmCreditMemo::SaveAndPrevious()
{
    const int id = FNew ? -1 : FHeader.ARRefundID;
    if (FHeader.CustomerID > 0) {
        SaveAndCommit();
    } else if (FModified) {
        // A new return without a customer holds nothing to keep.
        Cancel();
    }
    TIBSQL& q = *FSQL;
    int previous = id > 0 ? SelectInteger(q, QStringLiteral("select coalesce(max(ARREFUNDID), 0) from ARREFUND where ARREFUNDID < ?"),
                                          {id})
                          : SelectInteger(q, QStringLiteral("select coalesce(max(ARREFUNDID), 0) from ARREFUND"));
    if (previous <= 0 && id > 0 && SelectExists(q, QStringLiteral("select 1 from ARREFUND where ARREFUNDID = ?"), {id}))
        previous = id;
    OpenAfterSave(previous);
}

void TdmCreditMemo::Cancel()
{
    CancelReturn();
}
