// The purchase return module's save: the checks before it, the rows it writes, the invoice made
// for a return without one, the item history and journal it posts, the commit, and browsing to
// the neighbouring returns.

#include "purchase/DebitMemoDM.h"
#include "purchase/DebitMemoDMInternal.h"

#include "purchase/APInvoiceDM.h"
#include "purchase/DebitMemoText.h"
#include "core/PurchaseText.h"
#include "purchase/PurchaseVendorMemory.h"

#include "core/LockConflictUnit.h"
#include "core/ReturnDocument.h"
#include "core/NumberedSave.h"
#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityEvents.h"
#include "core/UtilityItem.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySerialNumber.h"
#include "core/UtilityText.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "ledger/MemorizeDetailForm.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"
#include "core/CommonText.h"

#include <QtCore/QThread>
#include <QtCore/QVariant>
#include <algorithm>

using namespace ProjectResourceString;

// ---- saving

void TdmDebitMemo::CheckBeforeSave()
{
    TDebitMemoHeader& h = FHeader;
    TIBSQL& q = *FSQL;
    if (h.VendorID <= 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_VENDOR.Text()}));
    if (!SelectExists(q, QStringLiteral("select 1 from PERSONDATA where ID = ?"), {h.VendorID}))
        throw Exception(Format(DebitMemoText::NO_LONGER_EXISTS.Text(), {STR_VENDOR.Text()}));
    const auto focused = [](const std::function<void()>& focus) {
        if (focus)
            focus();
    };
    const auto lineFocused = [this](int line, const char* field) {
        if (OnGridSetFocus)
            OnGridSetFocus(line, QString::fromLatin1(field));
    };
    if (h.APInvoiceID <= 0 && !h.WithoutPI) {
        focused(OnInvoiceNoSetFocus);
        throw Exception(DebitMemoText::INVOICE_NOT_EXIST.Text());
    }
    if (h.TemplateID <= 0) {
        focused(OnTemplateSetFocus);
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {CommonText::STR_TEMPLATE.Text()}));
    }
    if (MultiWarehouse() && !WarehousePerLine() && !DocumentWarehouseExists(Statement("warehouse"), h.WarehouseID)) {
        focused(OnWarehouseSetFocus);
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_WAREHOUSE.Text()}));
    }
    if (FLines.empty()) {
        lineFocused(0, "ITEMNO");
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {DebitMemoText::DETAIL.Text()}));
    }
    const int currency = h.CurrencyID > 0 ? h.CurrencyID : FHomeCurrency;
    for (size_t i = 0; i < FLines.size(); ++i) {
        const TDebitMemoLine& l = FLines[i];
        if (l.ItemNo.isEmpty()) {
            lineFocused(int(i), "ITEMNO");
            throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
        }
        if (l.Quantity.Raw() <= 0) {
            lineFocused(int(i), "QUANTITY");
            throw Exception(MSG_GROUP_ZERO_QTY.Text());
        }
        if (l.ReturnAccount.isEmpty())
            throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_INVACC.Text()}));
        FPoster.CheckAccountCurrency(q, l.ItemNo, l.ReturnAccount, STR_INVACC.Text(), STR_VENDOR.Text(),
                                     currency);
        if (!l.CogsAccount.isEmpty())
            FPoster.CheckAccountCurrency(q, l.ItemNo, l.CogsAccount, STR_COGSACC.Text(), STR_VENDOR.Text(),
                                         currency);
        // A line of the document goes back once.
        for (size_t k = 0; k < i; ++k)
            if (l.InvoiceSeq > 0 && FLines[k].InvoiceSeq == l.InvoiceSeq && FLines[k].InvRI == l.InvRI &&
                FLines[k].ItemNo == l.ItemNo)
                throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {STR_ITEM.Text()}));
        if (l.ItemType == 0 && MultiWarehouse() && !DocumentWarehouseExists(Statement("warehouse"), LineWarehouse(l)))
            throw Exception(DebitMemoText::WAREHOUSE_NEEDED.Text());
        // A project's sub-contract item goes back against one of the project's jobs.
        if (l.ProjectID > 0 && l.InvRI <= 0 && l.JobID <= 0) {
            const QString vendorItem =
                SelectText(Statement("project item"), QStringLiteral("select ITEMVENDOR from PROJECT where PROJECTID = ?"),
                           {l.ProjectID});
            if (!vendorItem.isEmpty() && vendorItem == l.ItemNo)
                throw Exception(Format(MSG_ERROR_EMPTY.Text(), {DebitMemoText::JOB.Text()}));
        }
        // The serial-number rule of every stock document: as many numbers as base units for an
        // item that forces them, at most as many for one that only keeps them.
        if (l.ManageSN && l.ItemType == 0) {
            const Currency base = Times(l.Quantity, l.UnitRatio);
            const Currency entered = SerialQuantityOf(l.Serials, l.SerialQuantities);
            if (l.ForceSN && entered != base)
                throw Exception(Format(MSG_SNHASNOTCOMPLETELYENTERED.Text(), {l.ItemNo}));
            if (entered > base)
                throw Exception(STR_SNMORETHANQTY.Text());
        }
    }
    // Lines that name no department are asked after once (where departments are in use and the
    // workstation warns of it); no stops the save at the lines.
    CheckDepartmentFilled(QStringLiteral("DBGrid1"),
                          std::all_of(FLines.begin(), FLines.end(), [](const TDebitMemoLine& l) { return l.DeptID > 0; }));
    // A return dated before its invoice goes on only when the clerk says so.
    if (!h.WithoutPI && h.SourceDate.Value() != 0 && h.InvoiceDate < h.SourceDate && OnGetStatusDateEarlier &&
        !OnGetStatusDateEarlier(DebitMemoText::DATE_EARLIER.Text())) {
        focused(OnFocusEditDate);
        Abort();
    }
    try {
        CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, h.InvoiceDate, false);
    } catch (const Exception&) {
        focused(OnFocusEditDate);
        throw;
    }
}

void TdmDebitMemo::WriteHeader(bool insert)
{
    const TDebitMemoHeader& h = FHeader;
    TIBSQL& q = Statement(insert ? "insert header" : "update header");
    const TReturnSide& side = TReturnSide::Purchase();
    TDocumentRow row = ReturnHeaderColumns(side, h, {h.VendorID, h.APInvoiceID, h.WithoutPI, h.IsTaxable},
                                           {FInfo.Rate, FInfo.RateType, FInfo.Tax1ID, FInfo.Tax2ID, FInfo.Tax1Code,
                                            FInfo.Tax2Code, FInfo.Tax1Rate, FInfo.Tax2Rate});
    row(QStringLiteral("SSPDATE"), Day(h.SSPDate));
    WriteReturnHeaderRow(q, side, insert, row, h.APReturnID,
                         {QStringLiteral("FREIGHT"), QStringLiteral("REPORTEDTAX1"), QStringLiteral("REPORTEDTAX2")});
    q.Close();
}

// The header row with its number. A number another clerk saved meanwhile (committed or not) gives
// way to the next free one, after the clerk agrees.
void TdmDebitMemo::WriteNumberedHeader()
{
    TIBSQL& writer = Statement(FNew ? "insert header" : "update header");
    WriteHeaderRenumbering(*FNumbering, *FSQL, writer, FNew, FProposedNo, FHeader.InvoiceNo, [this] { WriteHeader(FNew); });
}

void TdmDebitMemo::WriteLines()
{
    TIBSQL& del = Statement("delete lines");
    ExecSQLValues(del, QStringLiteral("delete from APRETDET where APRETURNID = ?"), {FHeader.APReturnID});
    del.Close();
    TIBSQL& q = Statement("insert line");
    const TReturnSide& side = TReturnSide::Purchase();
    for (const TDebitMemoLine& l : FLines) {
        TDocumentRow row;
        row(side.ReturnKey, FHeader.APReturnID);
        AddReturnLineColumns(side, l, l.ItemType == 0 ? QVariant(LineWarehouse(l)) : QVariant(), l.ItemReserved, row);
        row(QStringLiteral("BRUTOUNITPRICE"), Cur(l.BrutoUnitPrice))
           (side.ReturnSource, IdOrNull(l.InvRI))
           (QStringLiteral("INVOICESEQ"), l.InvRI > 0 ? QVariant(l.InvoiceSeq) : QVariant(0))
           (QStringLiteral("POID"), IdOrNull(l.POID))
           // An order's lines count from 0: the first is line 0, not none.
           (QStringLiteral("POSEQ"), l.POID > 0 ? QVariant(l.POSeq) : QVariant())
           (QStringLiteral("JOBID"), IdOrNull(l.JobID));
        InsertDocumentRow(q, side.ReturnLines, row);
        q.Close();
    }
}

// The serial numbers that go back with the lines: each must be in stock (taken in and not gone
// out, this return aside), and goes out once.
void TdmDebitMemo::WriteSerialNumbers()
{
    TIBSQL& q = Statement("serial history");
    // The numbers the stored return sent back: one taken off the return (its line deleted, or the
    // number dropped from it) comes into stock again, which a serial number that came in again
    // since may not (it would be in stock twice).
    std::vector<std::pair<int, QString>> sentBack;
    for (const TDebitMemoLine& s : FStoredLines) {
        if (s.ItemHistID <= 0)
            continue;
        TIBSQL& f = Statement("serials sent back");
        // A batch number (by its own kind, or its item's where the number has none on file) may be
        // in stock in any quantity.
        ExecSQLValues(f, QStringLiteral("select H.SNID, S.SERIALNUMBER from SNHISTORY H join SERIALNUMBERS S on S.SNID = "
                                        "H.SNID left join ITEM I on I.ITEMNO = S.ITEMNO where H.ITEMHISTID = ? and "
                                        "coalesce(S.SNTYPE, I.SERIALNUMBERTYPE, 1) <> 2"),
                      {s.ItemHistID});
        for (; !f.Eof(); f.Next())
            sentBack.emplace_back(f.Fields(0).AsInteger(), f.Fields(1).AsString());
        f.Close();
    }
    for (const TDebitMemoLine& s : FStoredLines)
        if (s.ItemHistID > 0)
            ExecSQLValues(q, QStringLiteral("delete from SNHISTORY where ITEMHISTID = ?"), {s.ItemHistID});
    // Rows the serial-number entry wrote for lines deleted since.
    for (const int histID : FSerialEntryHistIDs)
        ExecSQLValues(q, QStringLiteral("delete from SNHISTORY where ITEMHISTID = ?"), {histID});
    for (const TDebitMemoLine& l : FLines) {
        if (l.ItemHistID <= 0)
            continue;
        ExecSQLValues(q, QStringLiteral("delete from SNHISTORY where ITEMHISTID = ?"), {l.ItemHistID});
        if (!l.ManageSN)
            continue;
        for (const QString& number : l.Serials) {
            const Currency quantity = LineSerialQuantity(l.SerialQuantities, number);
            TIBSQL& f = Statement("serial find");
            ExecSQLValues(f, QStringLiteral("select SNID from SERIALNUMBERS where ITEMNO = ? and SERIALNUMBER = ?"),
                          {l.ItemNo, number});
            const int snid = f.Eof() ? 0 : f.Fields(0).AsInteger();
            f.Close();
            // Held until the commit: another clerk's return or sale of the number is refused
            // while this one has not been committed, so it never leaves twice.
            if (snid > 0)
                HoldSerialNumber(f, snid, number);
            const Currency inStock =
                snid > 0 ? SelectCurrency(Statement("serial stock"),
                                          QStringLiteral("select coalesce(sum(QUANTITY * SNSIGN), 0) from SNHISTORY where "
                                                         "SNID = ?"),
                                          {snid})
                         : Currency();
            // A batch number sends back no more than it has in stock (what came in of it and has
            // not gone out, this return aside), a serial number its one piece.
            if (inStock.Raw() <= 0 || inStock < quantity)
                throw Exception(Format(DebitMemoText::SERIAL_NOT_IN_STOCK.Text(), {number}));
            ExecSQLValues(q, QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (?, ?, ?, -1)"),
                          {l.ItemHistID, snid, Cur(quantity)});
        }
    }
    for (const auto& [snid, number] : sentBack)
        if (SelectCurrency(Statement("serial stock"),
                           QStringLiteral("select coalesce(sum(QUANTITY * SNSIGN), 0) from SNHISTORY where SNID = ?"),
                           {snid}) > Currency(1))
            throw Exception(Format(STR_CANNOTDELETESNDETAIL.Text(), {number}));
    q.Close();
}

// The opening-balance item the invoice of a return without invoice bills is the company's own
// record, not a part of the return: it is made in a transaction of its own and committed at
// once, so that a second clerk saving the company's first such return at the same moment finds
// it instead of being refused while the first clerk's save holds it. A clerk making it at that
// very instant is waited for a moment.
void TdmDebitMemo::EnsureOpeningBalanceItemCommitted()
{
    for (int attempt = 1;; ++attempt) {
        if (SelectExists(*FSQL, QStringLiteral("select 1 from ITEM where ITEMNO = '0'")))
            return;
        try {
            RunInOwnTransaction(FDatabase, [](TIBSQL& q) { EnsureOpeningBalanceItem(q, false); });
            return;
        } catch (const std::exception&) {
            if (attempt >= 20)
                throw;
        }
        QThread::msleep(100);
    }
}

// A return without invoice is posted against a purchase invoice of its own: one line of the
// opening-balance item and nothing to pay, in the return's rates and taxes, marked as made by a
// return. Made in the return's transaction; a failure goes to the save, which undoes it whole.
void TdmDebitMemo::CreateInvoiceForReturn()
{
    TDebitMemoHeader& h = FHeader;
    if (FInfo.APAccount.isEmpty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {DebitMemoText::AP_ACCOUNT.Text()}));
    TIBSQL& q = *FSQL;
    const bool created = h.APInvoiceID <= 0;
    if (created)
        EnsureOpeningBalanceItem(q, false);
    TdmPIinVendor invoice(nullptr, FDatabase, FUserID, created ? -1 : h.APInvoiceID, FTransaction);
    // Its series' next number is stored with the return's, as the return's save stores its own.
    invoice.LeaveNextNumberToCaller();
    invoice.UpdateFromPR = true;
    bool forcedNumber = false;
    invoice.ConnectDatabase();
    const bool foreign = h.CurrencyID > 0 && h.CurrencyID != FHomeCurrency;
    if (created) {
        invoice.SetVendorID(h.VendorID);
        // The account the return owes back on, also where the vendor's currency names none.
        invoice.SetAPAccount(FInfo.APAccount);
        invoice.SetInvoiceNo(InvNoNone.trimmed().isEmpty() ? h.InvoiceNo : InvNoNone.trimmed());
        // The invoice takes the return's number as its form number unless an invoice has that
        // number already; then the number its series proposes.
        if (!SelectExists(q, QStringLiteral("select 1 from APINV where SEQUENCENO = ? and POSTED = 1"), {h.InvoiceNo}))
            invoice.EnteredSequenceNo = h.InvoiceNo;
        forcedNumber = !invoice.EnteredSequenceNo.isEmpty();
        invoice.SetTaxes(FInfo.Tax1ID, FInfo.Tax2ID);
        invoice.SetDescription(DebitMemoText::RETURNED_INVOICE.Text());
        // No tax invoice of the vendor stands behind it: it offers none to the tax files.
        invoice.SetInvTaxNo1(QString());
        invoice.SetInvTaxNo2(QString());
    }
    invoice.SetInvoiceDate(h.InvoiceDate);
    if (h.WarehouseID >= 0)
        invoice.SetWarehouseID(h.WarehouseID);
    invoice.SetInvoiceIsTaxable(h.IsTaxable);
    invoice.SetInclusiveTax(h.InclusiveTax);
    if (foreign) {
        invoice.SetRate(FInfo.Rate);
        invoice.SetFiscalRate(FInfo.FiscalRate);
    }
    if (created) {
        const int i = invoice.AppendLine(QStringLiteral("0"));
        invoice.SetLineQuantity(i, Currency(1));
        invoice.SetLinePrice(i, Currency());
    }
    try {
        invoice.SaveInvoice();
    } catch (const Exception&) {
        // Another clerk's bill, saved and not yet committed, may hold the return's number as
        // its form number: the number the series proposes serves instead. The failed save left
        // nothing and the invoice as it was; a second failure is the save's own.
        if (!forcedNumber)
            throw;
        invoice.EnteredSequenceNo.clear();
        invoice.SaveInvoice();
    }
    if (created)
        FInvoiceNextNumber.Store(*FInvoiceNumbering, &q, invoice.Header().SequenceNo);
    const int id = invoice.Header().APInvoiceID;
    ExecSQLValues(q, QStringLiteral("update APINV set INVFROMPR = 1, APACCOUNT = ?, SHIPDATE = ? where APINVOICEID = ?"),
                  {FInfo.APAccount, Day(h.InvoiceDate), id});
    q.Close();
    h.APInvoiceID = id;
    h.SourceNo = invoice.Header().InvoiceNo;
    h.SourceDate = h.InvoiceDate;
    FHeldSource = true;
}

// The item record of a line: the goods that leave (new side) and, for a stored line, what it
// took out when it was last saved (old side).
TItemRecord TdmDebitMemo::ItemRecordOf(const TDebitMemoLine& l, bool stored)
{
    TItemRecord r;
    r.LineSeq = l.Seq;
    r.ItemNo = l.ItemNo.left(30);
    r.ItemHistID = l.ItemHistID;
    r.ItemType = l.ItemType;
    r.UnitRatio = RatioOrOne(l.UnitRatio);
    r.CogsAccount = l.CogsAccount;
    r.TransitAccount = l.UnbilledAccount;
    r.ProjectID = l.ProjectID;
    r.DeptID = l.DeptID;
    r.TxType = QStringLiteral("D");
    r.QtyControl = -l.QtyControl;
    r.InventoryAccount = l.ReturnAccount;
    // A project's job, or a non-inventory item of a contractor project, goes back against the
    // project's own account.
    bool projectAccount = l.JobID > 0;
    if (!projectAccount && l.ItemType == 1 && l.ProjectID > 0)
        projectAccount = SelectInteger(Statement("project type"),
                                       QStringLiteral("select coalesce(TYPEOFPROJECT, 0) from PROJECT where PROJECTID = ?"),
                                       {l.ProjectID}) == 1;
    if (projectAccount) {
        r.InventoryAccount =
            SelectText(Statement("project account"), QStringLiteral("select PDPACCOUNT from PROJECT where PROJECTID = ?"),
                       {l.ProjectID});
        if (r.InventoryAccount.isEmpty())
            throw Exception(Format(DebitMemoText::NO_PROJECT_ACCOUNT.Text(), {STR_ACCOUNT.Text(), STR_PROJ.Text()}));
    }
    if (l.ItemType == 0) {
        r.OrderID = l.InvoiceSeq > 0 ? TAPInvoice::GetLineItemHistID(Statement("source hist"), l.InvRI, l.InvoiceSeq) : 0;
    } else if (l.InvoiceSeq > 0) {
        r.OrderID = l.InvRI;
        r.LinkKind = l.InvoiceSeq;
    }
    const Currency qty = Times(l.Quantity, l.UnitRatio);
    const int warehouse = LineWarehouse(l);
    if (stored) {
        r.OldQty = qty;
        r.OldValue = l.UnitPrice;
        r.OldWarehouseID = warehouse;
        r.NewWarehouseID = warehouse;
    } else {
        r.NewQty = qty;
        r.NewValue = l.UnitPrice;
        r.EnteredValue = l.UnitPrice;
        r.NewWarehouseID = warehouse;
    }
    return r;
}

TItemList TdmDebitMemo::BuildItemRecords()
{
    TItemList items;
    const auto storedOf = [this](const TDebitMemoLine& l) -> const TDebitMemoLine* {
        for (const TDebitMemoLine& s : FStoredLines)
            if (s.Seq == l.Seq && s.ItemNo == l.ItemNo)
                return &s;
        return nullptr;
    };
    for (const TDebitMemoLine& l : FLines) {
        TItemRecord r = ItemRecordOf(l, false);
        if (const TDebitMemoLine* s = storedOf(l)) {
            const TItemRecord old = ItemRecordOf(*s, true);
            r.OldQty = old.OldQty;
            r.OldValue = old.OldValue;
            r.OldWarehouseID = old.OldWarehouseID;
        }
        items.push_back(r);
    }
    // Stored lines that are gone take their goods back into stock.
    for (const TDebitMemoLine& s : FStoredLines) {
        const bool kept = std::any_of(FLines.begin(), FLines.end(),
                                      [&](const TDebitMemoLine& l) { return l.Seq == s.Seq && l.ItemNo == s.ItemNo; });
        if (!kept)
            items.push_back(ItemRecordOf(s, true));
    }
    return items;
}

// The goods leave stock first (their item history holds the cost they leave at), then the
// journal is built from it and posted.
void TdmDebitMemo::Post(TItemList& items)
{
    TIBSQL& q = *FSQL;
    const TDebitMemoHeader& h = FHeader;
    FItemPoster.PostReturn(q, h.APReturnID, h.InvoiceDate, h.WarehouseID, FInfo.Rate, items, FCostingMethod);
    TPurchaseReturnPosting ret;
    ret.ReturnID = h.APReturnID;
    ret.ReturnNo = h.InvoiceNo;
    ret.GLHistID = h.GLHistID;
    ret.ReturnDate = h.InvoiceDate;
    ret.VendorID = h.VendorID;
    ret.UserID = FUserID;
    ret.Description = h.Description.left(80);
    ret.APInvoiceID = h.APInvoiceID;
    ret.Rate = RatioOrOne(TAPInvoice::GetInvoiceRate(q, h.APInvoiceID, h.VendorID));
    ret.RateType = FInfo.RateType;
    Currency net, gross;
    for (const TDebitMemoLine& l : FLines) {
        net += LineAmountOf(l.UnitPrice, l.Quantity);
        gross += l.ExtAmount();
    }
    ret.Subtotal = net;
    // An inclusive return owes back its lines' gross: what the net prices and the taxes leave of
    // it stays on the payable.
    if (h.IsTaxable && h.InclusiveTax)
        ret.Adjustment = gross - h.Tax1DocAmount - h.Tax2DocAmount - net;
    for (const TItemRecord& r : items)
        if (r.NewQty.Raw() > 0)
            ret.Items.push_back(r);
    const bool foreign = h.CurrencyID > 0 && h.CurrencyID != FHomeCurrency;
    if (h.RoundedTax1Amount.Raw() != 0 || h.RoundedTax2Amount.Raw() != 0) {
        // The taxes go back off the payable on which the bill owes them and its payments of the
        // tax part pay them: the home currency's payable for a foreign-currency bill.
        ret.TaxAPAccount = TAPInvoice::GetTaxAPAccount(q, foreign ? h.CurrencyID : FHomeCurrency, FInfo.APAccount,
                                                       FHomeCurrency);
        if (foreign)
            RequirePostingAccount(ret.TaxAPAccount, QStringLiteral("AP Account is empty"));
        else if (ret.TaxAPAccount.isEmpty())
            ret.TaxAPAccount = SelectText(q, QStringLiteral("select APACCOUNT from APINV where APINVOICEID = ?"),
                                          {h.APInvoiceID});
        ret.Tax1 = h.RoundedTax1Amount;
        ret.Tax2 = h.RoundedTax2Amount;
        ret.Tax1Account = TAPInvoice::GetPurchaseTaxAccount(q, FInfo.Tax1ID);
        ret.Tax2Account = TAPInvoice::GetPurchaseTaxAccount(q, FInfo.Tax2ID);
    }
    TPurchaseReturnPoster poster(FPoster);
    TJurnalLineList lines;
    poster.BuildJournal(q, ret, lines);
    FLastJournal = lines;
    if (lines.empty()) {
        // Nothing to post (nothing of value goes back): a journal stored earlier goes.
        if (!FNew)
            FPoster.InsertBalanceTemp(q, FUserID, h.GLHistID,
                                      DebitMemoText::DELETE_RETURN.Text() + QLatin1Char(' ') + h.InvoiceNo);
        return;
    }
    poster.Post(q, ret);
}

bool TdmDebitMemo::SaveReturn()
{
    QString entered;
    if (!BeginSave(entered))
        return false;
    const TInfo_PI info = FInfo;
    const bool heldSource = FHeldSource;
    TDebitMemoSavedState before{KeptState(entered)};
    before.SourceStamp = FSourceStamp;
    RunReturnSave(
        [&](TIBSQL& q) {
            const QString typed = entered.isEmpty() ? FProposedNo : entered;
            // A quote is refused naming it, before the checks of an empty or too long number.
            CheckRejectedChars(typed.trimmed(), Str_Number.Text());
            FHeader.InvoiceNo = CheckedTypedNumber(typed, strInvoiceNo.Text());
            // The document is held (a clerk chose it before the save in this transaction, or now):
            // what other clerks committed of its returns and bills counts from here on.
            if (FHeader.APInvoiceID > 0)
                HoldSource(FHeader.APInvoiceID, FHeader.SourceNo);
            for (TDebitMemoLine& l : FLines)
                CheckSourceQuantity(l);
            for (const TDebitMemoLine& l : FLines)
                CheckStock(l);
            StampSavedDocument(q, 90, FHeader.GLHistID, FHeader.BranchCodeID, FHeader.TransactionID);
            for (TDebitMemoLine& l : FLines)
                if (l.ItemType == 0 && l.ItemHistID <= 0)
                    l.ItemHistID = SelectInteger(q, QStringLiteral("select ItemHistID from GETITEMHISTID"));
            if (FHeader.WithoutPI) {
                if (FHeader.APInvoiceID <= 0)
                    EnsureOpeningBalanceItemCommitted();
                // The return's number is settled first (another clerk's return, not yet
                // committed, may hold the one proposed): the invoice the return makes carries it.
                WriteNumberedHeader();
                CreateInvoiceForReturn();
                Recompute();
                WriteHeader(false);
            } else {
                Recompute();
                WriteNumberedHeader();
            }
            WriteLines();
            WriteSerialNumbers();
            if (OnAfterWrite)
                OnAfterWrite();
            TItemList items = BuildItemRecords();
            Post(items);
            RecalculateAPInvoiceOwing(q, FHeader.APInvoiceID);
            if (FStoredInvoiceID > 0 && FStoredInvoiceID != FHeader.APInvoiceID)
                RecalculateAPInvoiceOwing(q, FStoredInvoiceID);
        },
        [&] {
            FInfo = info;
            FHeldSource = heldSource;
            FSavePending = true;
            FInvoiceNextNumber.PutBack(*FInvoiceNumbering, FSQL.get());
        });
    FInvoiceNextNumber.Saved();
    FUncommitted.Keep(before);
    KeepSavedReturn();
    SetRelationID(QString::number(FHeader.APReturnID));
    FHeader.OpenedWithoutInvoice = FHeader.WithoutPI;
    FSourceStamp = SourceStamp(FHeader.APInvoiceID);
    if (OnSetCaptionForm)
        OnSetCaptionForm(DebitMemoText::RETURN_CAPTION.Text() + QLatin1Char(' ') + FHeader.InvoiceNo);
    return true;
}

// The commit failed and took every write of the saves with it: the return as entered stays,
// counted as not saved, so that the next save stores it whole (a new return again as new, with
// new journal and history keys, the number the series still proposes and, entered without an
// invoice, the invoice the save made made again).
void TdmDebitMemo::RestoreUncommittedSave(const TDebitMemoSavedState* kept)
{
    if (kept) {
        const TDebitMemoSavedState& u = *kept;
        RestoreProposedNumber(u.New, u.ProposedNo, u.EnteredNo, u.Header.InvoiceNo, FHeader.InvoiceNo, FProposedNo,
                              EnteredNo);
        RestoreKeptReturn(u);
        FHeader.OpenedWithoutInvoice = u.Header.OpenedWithoutInvoice;
        if (FHeader.WithoutPI && u.Header.APInvoiceID <= 0) {
            FHeader.APInvoiceID = u.Header.APInvoiceID;
            FHeader.SourceNo = u.Header.SourceNo;
            FHeader.SourceDate = u.Header.SourceDate;
        }
        FSourceStamp = u.SourceStamp;
        // The lines as entered, without the item history rows the saves gave them.
        for (TDebitMemoLine& l : FLines) {
            const bool wasStored = std::any_of(FStoredLines.begin(), FStoredLines.end(), [&](const TDebitMemoLine& s) {
                return s.Seq == l.Seq && s.ItemHistID == l.ItemHistID;
            });
            if (!wasStored)
                l.ItemHistID = 0;
        }
    }
    ForgetHolds();
    FInvoiceNextNumber.Forget();
    // The rows of the serial-number entry went with the transaction.
    FSerialEntryHistIDs.clear();
    FModified = true;
    FSavePending = true;
}

void TdmDebitMemo::SaveAndCommit()
{
    const bool unchanged = !FNew && !FModified && !FSavePending && EnteredNo.trimmed() == FHeader.InvoiceNo;
    // Nothing typed and nothing saved in the transaction that waits for its commit.
    if (unchanged && !FEditing)
        return;
    bool created = false;
    if (!unchanged) {
        if (FLines.empty()) {
            if (OnGridSetFocus)
                OnGridSetFocus(0, QStringLiteral("ITEMNO"));
            throw Exception(Format(MSG_ERROR_EMPTY.Text(), {DebitMemoText::DETAIL.Text()}));
        }
        // An item another user changed or deleted while the return was being entered: what the
        // lines took of it no longer holds, so the return is not saved and what was entered is
        // discarded, as the message says.
        if (ItemsChangedByOther()) {
            Cancel();
            RaiseItemChanged(1);
        }
        // The notice that the goods leave at their current cost, unless the clerk switched it off.
        if (OnInformCost && NoticeShown("Show_DM_Cost_Info") && OnInformCost(DebitMemoText::COST_NOTICE.Text()))
            HideNotice("Show_DM_Cost_Info");
        created = FHeader.WithoutPI && FHeader.APInvoiceID <= 0;
        const bool wasNew = FNew;
        // The returns' next number and that of the invoice a return without invoice makes.
        const bool own = OwnsTransaction();
        SaveNotingNextNumber(FInvoiceNextNumber, own, [&] {
            return SaveNotingNextNumber(FNextNumber, own, [this] { return SaveReturn(); });
        });
        // The vendor is kept as the last one in a short transaction of its own: two clerks
        // saving their returns at once never wait on each other for it.
        if (wasNew)
            PurchaseVendorMemory::RememberVendor(*FSQL, FDatabase, PurchaseVendorMemory::PurchaseReturnModule,
                                                 FHeader.VendorID);
    }
    // A commit that fails forgets the invoices' next number with the restore.
    CommitNumbered([this] {
        // The invoice a return without invoice made numbers its own series.
        FInvoiceNextNumber.WriteBeforeCommit(*FInvoiceNumbering, &Statement("next number"));
        if (OnBeforeCommit)
            OnBeforeCommit();
    });
    FInvoiceNextNumber.Forget();
    FSerialEntryHistIDs.clear();
    FEditing = false;
    FHeldSource = false;
    if (OnPlaySound)
        OnPlaySound();
    if (created && OnConfirmCreatePI && NoticeShown("Show_DM_CreatePI") &&
        OnConfirmCreatePI(Format(DebitMemoText::INVOICE_CREATED.Text(),
                                 {DebitMemoText::PURCHASE_INVOICE.Text(), FHeader.SourceNo})))
        HideNotice("Show_DM_CreatePI");
}

void TdmDebitMemo::Cancel()
{
    CancelReturn([this](bool) { FSerialEntryHistIDs.clear(); });
}

// ---- navigation

void TdmDebitMemo::NextReturn()
{
    SaveAndCommit();
    StartTransaction();
    // After the last return (and after a new one, whose key is the newest) a new one opens.
    const int next = SelectInteger(*FSQL, QStringLiteral("select coalesce(min(APRETURNID), 0) from APRETURN where "
                                                         "APRETURNID > ?"),
                                   {FHeader.APReturnID});
    OpenReturn(next > 0 ? next : -1);
}

void TdmDebitMemo::PreviousReturn()
{
    if (FHeader.VendorID <= 0) {
        // A fresh return without a vendor is dropped: the last return opens.
        Cancel();
        const int last = SelectInteger(*FSQL, QStringLiteral("select coalesce(max(APRETURNID), 0) from APRETURN"));
        OpenReturn(last > 0 ? last : -1);
        return;
    }
    SaveAndCommit();
    StartTransaction();
    const int current = FHeader.APReturnID;
    const int previous = SelectInteger(*FSQL, QStringLiteral("select coalesce(max(APRETURNID), 0) from APRETURN where "
                                                             "APRETURNID < ?"),
                                       {current});
    OpenReturn(previous > 0 ? previous : current);
}

void TdmDebitMemo::SaveAndNew()
{
    SaveAndCommit();
    StartTransaction();
    OpenReturn(-1);
}
