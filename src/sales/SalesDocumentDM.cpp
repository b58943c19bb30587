/*
 * Holds one sales document in memory, header and lines, over tables and columns named by a
 * TSalesDocumentKind, so several kinds of document share this code. Open loads a stored document
 * or begins a new one. The setters check the change, call BeginEdit to lock and reread the stored
 * row, alter FHeader or FLines, and let Recompute bring the totals up to date. Save writes
 * everything inside a savepoint, and SaveAndCommit ends the transaction. FNew, FEditing and
 * FModified steer all of this, and virtual hooks such as CheckChangeAllowed, LineAdded and
 * AfterWrite let a kind of document add its own rules.
 */
#include "SalesDocumentDM.h"
#include "SalesHelpers.h"
#include "ARInvoiceDM.h"

#include "core/ARInvoiceAmounts.h"

#include "core/NumberedSave.h"
#include "core/ActivityNumber.h"
#include "core/ItemCons.h"
#include "core/CompanyData.h"
#include "core/ParentChild.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilityTransHistory.h"
#include "core/UtilityMasterRecord.h"
#include "core/UtilityItem.h"
#include "core/UtilityEvents.h"
#include "core/UtilityLookup.h"
#include "ledger/MemorizeDetailForm.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "fb/IBEvents.h"
#include "posting/GLAccntUpdateUnit.h"
#include "posting/ItemUpdateUnit.h"
#include "core/PostAudit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QDate>
#include <QtCore/QSet>
#include <algorithm>
#include <QtCore/QStringList>

using namespace ProjectResourceString;
using namespace SalesAmounts;

namespace {

// A line amount, or the document's totals, beyond the largest amount a document holds.
[[noreturn]] void RaiseLimitExceeded()
{
    throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()}));
}

// The five ship-to columns share a prefix and are numbered from 1, while the header's array counts
// from 0, so k = 0 gives the column ending in 1 and k = 4 the one ending in 5.
QString ShipToColumn(const TSalesDocumentKind& kind, int k)
{
    return QLatin1String(kind.ShipToField) + QString::number(k + 1);
}

// The separator may carry a table alias: LoadHeader passes ", d." after a "d." of its own, so that
// each of the five names ends up qualified and cannot clash with a column of PERSONDATA.
QString ShipToColumns(const TSalesDocumentKind& kind, const QString& separator)
{
    QStringList names;
    for (int k = 0; k < 5; ++k)
        names << ShipToColumn(kind, k);
    return names.join(separator);
}

} // namespace

// A null reads as 0 here and as a zero amount in CurOf. Together with IdOrNull this makes a round
// trip: a missing reference is 0 in memory and null again in the table.
int TSalesFields::IntOf(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? 0 : q.Fields(i).AsInteger(); }
Currency TSalesFields::CurOf(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); }
QVariant TSalesFields::Cur(Currency v) { return QVariant::fromValue(v); }
// Zero and negative ids are both written as null, so a reference that was never chosen does not
// reach the table as a row number.
QVariant TSalesFields::IdOrNull(int id) { return id > 0 ? QVariant(id) : QVariant(); }
QVariant TSalesFields::TextOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// The three helpers become the document's own. The body must use FAudit and FNumbering, because
// the parameters they were moved from are empty by then.
TdmSalesDocument::TdmSalesDocument(QObject* owner, const TSalesDocumentKind& kind,
                                   std::unique_ptr<TActivityNumber> numbering, std::unique_ptr<TPostGL> poster,
                                   std::unique_ptr<TPostAudit> audit, int userID, TIBTransaction* transaction,
                                   TIBDatabase* database)
    : TNumberedDocumentSession(owner, userID, transaction, database), FKind(kind), FPoster(std::move(poster)),
      FAudit(std::move(audit)), FNumbering(std::move(numbering))
{
    FAudit->SetUserID(userID);
    AskBeforeRenumbering(*FNumbering, OnConfirmNumberChange);
}

// The alert handler set in RegisterEvents captures this object, so listening is ended before the
// members it writes to are gone.
TdmSalesDocument::~TdmSalesDocument()
{
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

// The names to listen for are the bare "ITEM", those the kind of document lists, and one "ITEM"
// plus item number for each different item on the lines. Two lines of item A and one of B add
// ITEMA and ITEMB once each. It has to be called again after the items on the lines change, since
// the list is built from FLines as it stands.
void TdmSalesDocument::RegisterEvents()
{
    if (!FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->SetDatabase(FDatabase);
        FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) { EventAlert(name); };
    }
    QStringList names{QStringLiteral("ITEM")};
    for (const QString& name : ListEventNames())
        if (!names.contains(name))
            names << name;
    for (const TSalesDocumentLine& l : FLines) {
        const QString name = QStringLiteral("ITEM") + l.ItemNo;
        if (!names.contains(name))
            names << name;
    }
    // The same names in the same order mean nothing has to be done. Any other list is registered
    // afresh, after the old registration has been ended.
    if (FEvents->Registered() && FEvents->Events() == names)
        return;
    if (FEvents->Registered())
        FEvents->UnRegisterEvents();
    FEvents->SetEvents(names);
    FEvents->RegisterEvents();
}

// The length test tells an item's own event from the general one: "ITEMA" sets the flag that
// BeginEdit looks at before the next change, while the bare "ITEM", being four characters long,
// goes to the kind's handler with the other names.
void TdmSalesDocument::EventAlert(const QString& eventName)
{
    if (eventName.startsWith(QLatin1String("ITEM")) && eventName.length() > 4)
        FLinesChangedByOthers = true;
    else
        ListEventAlert(eventName);
}

// Brings the shown document up to date without asking, which is possible only while nothing typed
// could be lost: a new, held, changed or currently saving document is left alone and false is
// returned. The header is loaded before the lines, because LoadLines prices them with the header's
// tax codes and rates.
bool TdmSalesDocument::RereadIfUntouched()
{
    if (FNew || FEditing || FModified || FSaving)
        return false;
    const int id = FHeader.ID;
    FLines.clear();
    LoadHeader(id);
    LoadHeaderExtra(id);
    LoadLines(id);
    FStoredLines = FLines;
    Recompute();
    return true;
}

// The home currency read here is what SetCustomerID compares a customer's currency with. The two
// extra rights are filled in the order their columns stand in the query, after the create and edit
// rights, so the column list and the pointer list must be changed together.
void TdmSalesDocument::ConnectDatabase()
{
    ConnectSession();
    TIBSQL& q = *FSQL;
    FHomeCurrency = DocumentFields::HomeCurrency(q);
    ReadDocumentRights(QStringLiteral("select %1, %2, ALLOWOVLIMIT, CHANGESELLINGPRICE from USERS where USERID = ?")
                           .arg(QLatin1String(FKind.CreateRight), QLatin1String(FKind.EditRight)),
                       {&FRightOverLimit, &FRightSellingPrice});
}

void TdmSalesDocument::Open(int id)
{
    // A new document is begun only by a clerk who may create one; the one shown stays.
    if (id < 0 && !FRightCreate)
        throw Exception(MSG_CANNOT_INSERT.Text());
    // From here on the former document is dropped. The flags, the stored lines and the state kept
    // for a failed commit are cleared along with the header, or they would be applied to the
    // document opened next.
    StartTransaction();
    TIBSQL& q = *FSQL;
    FTax.ApplyPreferences();
    FHeader = TSalesDocumentHeader();
    ResetHeaderExtra();
    FLines.clear();
    FStoredLines.clear();
    FEditing = false;
    FModified = false;
    FHeaderChangedByOthers = false;
    FUncommitted.Forget();
    // A negative id asks for a new document. Its key is drawn at once, so the lines and the save
    // have an id to refer to, while FNew still tells WriteHeader to insert. The proposed number is
    // put in three places: FProposedNo remembers the proposal, EnteredNumber is what the clerk may
    // overtype, and the header shows it.
    if (id < 0) {
        FNew = true;
        FNumbering->ResetRenumbering();
        FHeader.ID = SelectInteger(q, QLatin1String(FKind.NewKeySQL));
        FHeader.Date = Date();
        FHeader.TemplateID = FPoster->GetDefaultTemplateID(q);
        FProposedNo = FNumbering->GetNextNumber(FSQL.get());
        EnteredNumber = FProposedNo;
        FHeader.Number = FProposedNo;
        FNextSeq = 1;
        DocumentOpened();
        return;
    }
    FNew = false;
    LoadHeader(id);
    LoadHeaderExtra(id);
    LoadLines(id);
    FStoredLines = FLines;
    FProposedNo = FHeader.Number;
    EnteredNumber = FHeader.Number;
    Recompute();
    if (OnSetCaptionForm)
        OnSetCaptionForm(CaptionPrefix() + QLatin1Char(' ') + FHeader.Number);
    DocumentOpened();
}

// Reads the header row by position, so the select list and the field indexes below have to stay in
// step; the ship-to columns come last, from index 20 to 24. A row that is gone raises the message
// for deleted data before any header field is changed.
void TdmSalesDocument::LoadHeader(int id)
{
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select d.%1, d.%2, d.CUSTOMERID, p.CURRENCYID, d.DESCRIPTION, d.RATE, d.RATETYPE, "
                                    "d.CUSTOMERISTAXABLE, d.TAXINCLUSIVE, d.TAX1ID, d.TAX2ID, d.CASHDISCPC, "
                                    "d.CASHDISCOUNT, d.FREIGHT, d.SALESMANID, d.TEMPLATEID, d.CLOSED, d.PROCEED, "
                                    "d.TRANSACTIONID, d.BRANCHCODEID, d.%5 from %3 d left join PERSONDATA p on p.ID = "
                                    "d.CUSTOMERID where d.%4 = ?")
                         .arg(QLatin1String(FKind.NumberField), QLatin1String(FKind.DateField),
                              QLatin1String(FKind.Table), QLatin1String(FKind.Key), ShipToColumns(FKind, QStringLiteral(", d."))),
                  {id});
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    TSalesDocumentHeader& h = FHeader;
    h.ID = id;
    h.Number = q.Fields(0).AsString();
    h.Date = q.Fields(1).AsDateTime();
    h.CustomerID = IntOf(q, 2);
    h.CurrencyID = IntOf(q, 3);
    h.Description = q.Fields(4).AsString();
    // A document stored without a rate counts at 1, so its amounts are not multiplied or divided
    // by nothing.
    h.Rate = q.Fields(5).IsNull() ? Currency(1) : q.Fields(5).AsCurrency();
    h.RateType = IntOf(q, 6);
    h.CustomerIsTaxable = IntOf(q, 7) == 1;
    h.InclusiveTax = IntOf(q, 8) == 1;
    h.Tax1ID = IntOf(q, 9);
    h.Tax2ID = IntOf(q, 10);
    h.CashDiscPC = q.Fields(11).AsString();
    h.CashDiscount = CurOf(q, 12);
    h.Freight = CurOf(q, 13);
    h.SalesmanID = IntOf(q, 14);
    h.TemplateID = IntOf(q, 15);
    h.Closed = IntOf(q, 16) == 1;
    h.Proceed = IntOf(q, 17) == 1;
    h.TransactionID = IntOf(q, 18);
    h.BranchCodeID = IntOf(q, 19);
    for (int k = 0; k < 5; ++k)
        h.ShipTo[k] = q.Fields(20 + k).AsString();
    q.Close();
    // Codes and rates are taken from the tax records by id and not from the copies WriteHeader
    // stores with the document, so a reopened document is calculated at the tax as it is read now.
    LoadTax(h.Tax1ID, h.Tax1Code, h.Tax1Rate);
    LoadTax(h.Tax2ID, h.Tax2Code, h.Tax2Rate);
}

void TdmSalesDocument::LoadLines(int id)
{
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select d.SEQ, d.ITEMNO, d.ITEMOVDESC, d.QUANTITY, d.ITEMUNIT, d.UNITRATIO, "
                                    "d.UNITPRICE, d.%1, d.TAXCODES, d.DEPTID, d.PROJECTID, d.%2, d.CLOSED, d.GROUPSEQ, "
                                    "coalesce(i.ITEMTYPE, 0), dp.DEPTNO, pr.PROJECTNO, d.ITEMRESERVED1, d.ITEMRESERVED2, "
                                    "d.ITEMRESERVED3, d.ITEMRESERVED4, d.ITEMRESERVED5, d.ITEMRESERVED6, d.ITEMRESERVED7, "
                                    "d.ITEMRESERVED8, d.ITEMRESERVED9, d.ITEMRESERVED10 from %3 d left join ITEM i on "
                                    "i.ITEMNO = d.ITEMNO left join DEPARTMENT dp on dp.DEPTID = d.DEPTID left join PROJECT "
                                    "pr on pr.PROJECTID = d.PROJECTID where d.%4 = ? order by d.SEQ")
                         .arg(QLatin1String(FKind.DiscountField), QLatin1String(FKind.TakenField),
                              QLatin1String(FKind.LineTable), QLatin1String(FKind.Key)),
                  {id});
    FNextSeq = 1;
    for (; !q.Eof(); q.Next()) {
        TSalesDocumentLine l;
        l.Seq = q.Fields(0).AsInteger();
        l.ItemNo = q.Fields(1).AsString();
        l.Description = q.Fields(2).AsString();
        l.Quantity = CurOf(q, 3);
        l.ItemUnit = q.Fields(4).AsString();
        l.UnitRatio = q.Fields(5).IsNull() ? Currency(1) : q.Fields(5).AsCurrency();
        l.UnitPrice = CurOf(q, 6);
        l.DiscPC = q.Fields(7).AsString();
        l.TaxCodes = q.Fields(8).AsString().trimmed();
        l.DeptID = IntOf(q, 9);
        l.ProjectID = IntOf(q, 10);
        l.Taken = CurOf(q, 11);
        l.Closed = IntOf(q, 12) == 1;
        l.GroupSeq = IntOf(q, 13);
        l.ItemType = IntOf(q, 14);
        l.DeptNo = q.Fields(15).AsString();
        l.ProjectNo = q.Fields(16).AsString();
        for (int k = 0; k < 10; ++k)
            l.Reserved[k] = q.Fields(17 + k).AsString();
        FNextSeq = std::max(FNextSeq, l.Seq + 1);
        FLines.push_back(l);
    }
    q.Close();
    // The links to a quote are columns of SODET that the common query cannot name for every kind
    // of document. They are read in a second pass and matched to the lines by Seq.
    if (QLatin1String(FKind.LineTable) == QLatin1String("SODET")) {
        ExecSQLValues(q, QStringLiteral("select SEQ, QUOTEID, QUOTESEQ from SODET where SOID = ?"), {id});
        for (; !q.Eof(); q.Next())
            for (TSalesDocumentLine& l : FLines)
                if (l.Seq == q.Fields(0).AsInteger()) {
                    l.QuoteID = IntOf(q, 1);
                    l.QuoteSeq = IntOf(q, 2);
                }
        q.Close();
    }
    // The line amount and the taxable bases are calculated here instead of being read, so the
    // header, with its tax codes, rates and inclusive flag, must be loaded already.
    for (TSalesDocumentLine& l : FLines)
        PriceLine(l);
}

void TdmSalesDocument::LoadTax(int taxID, QString& code, Currency& rate)
{
    // The sales tax account is read with it and left unused here.
    const TDocumentTax tax = ReadDocumentTax(Statement("tax"), taxID, "TAXGLACCOUNT");
    code = tax.Code;
    rate = tax.Rate;
}

// ---- editing

void TdmSalesDocument::BeginEdit()
{
    // Every setter passes through here before it writes. A new document, or one already held, is
    // only marked as changed. Otherwise the edit right is checked, the row locked and the document
    // read again, which replaces FHeader and FLines; a caller must therefore take copies or
    // references of them after this call and write its own value after it too.
    if (FNew || FEditing) {
        FModified = true;
        return;
    }
    if (!FRightEdit)
        throw Exception(MSG_CANNOT_EDIT.Text());
    TIBSQL& q = *FSQL;
    if (!FPoster->LockRecord(q, FHeader.ID, true))
        throw Exception(MSG_CANNOT_LOCKED.Text());
    // Held now: the document is read again, so the clerk's change is laid on what is committed.
    const QString shown = StoredState();
    // Both the shown state and this flag are taken before the reload, which replaces the first and
    // is followed by clearing the second.
    const bool itemsChanged = FLinesChangedByOthers;
    const int id = FHeader.ID;
    FLines.clear();
    LoadHeader(id);
    LoadHeaderExtra(id);
    LoadLines(id);
    FStoredLines = FLines;
    Recompute();
    // The lines are those stored now, items and all.
    FLinesChangedByOthers = false;
    FHeaderChangedByOthers = false;
    // (The document's own event also follows the clerk's own saves: what is stored decides.)
    if (InformRefreshToUser && (itemsChanged || StoredState() != shown)) {
        // The clerk sees the document as it stands now before changing it.
        if (OnSetCaptionForm)
            OnSetCaptionForm(CaptionPrefix() + QLatin1Char(' ') + FHeader.Number);
        // The clerk's change is stopped here with FEditing still false. The flag for changed items
        // has been cleared and the shown document is now the stored one, so the same change tried
        // again goes through unless something was altered in between.
        EnteredNumber = FProposedNo = FHeader.Number;
        if (StoredState() != shown)
            ShowTransactionChangedMsg(parent());
        else
            ShowItemChangedMsg(parent());
        Abort();
    }
    const QString question = UsedQuestion();
    if (!question.isEmpty() && OnConfirmEditUsed && !OnConfirmEditUsed(question))
        Abort();
    // A document of a closed period stays as it is.
    CheckTransactionPeriod(q, DateCaption(), nullptr, FHeader.Date, false);
    EditStarted();
    FEditing = true;
    FModified = true;
}

// A customer brings currency, rate, taxes, cash discount and salesman with it. It can be changed
// only while there are no lines, which is why no line is repriced at the end. Choosing the same
// customer again does nothing and keeps what the clerk altered since.
void TdmSalesDocument::SetCustomerID(int customerID)
{
    if (customerID == FHeader.CustomerID)
        return;
    CheckChangeAllowed();
    if (!FLines.empty())
        throw Exception(Format(MSG_SO_CUSTOMER_HAS_LINES.Text(), {STR_CUSTOMERS.Text()}));
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select p.CURRENCYID, p.TAX1ID, p.TAX2ID, p.SUSPENDED, p.NAME, p.DEFAULTDISC, "
                                    "p.DEFAULTINCLUSIVETAX, c.EXCHANGERATE, c.EXCHANGERATETYPE, p.SALESMANID from "
                                    "PERSONDATA p left join CURRENCY c on c.CURRENCYID = p.CURRENCYID where p.ID = ? "
                                    "and p.PERSONTYPE = 0"),
                  {customerID});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_CUSTOMER.Text()}));
    }
    if (IntOf(q, 3) == 1) {
        const QString name = q.Fields(4).AsString();
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_6.Text(), {name}));
    }
    // Everything is copied out of the query first, since BeginEdit runs queries of its own on the
    // same FSQL. Calling it only now also means that a customer who is refused leaves the document
    // unlocked and unchanged.
    const int currency = IntOf(q, 0);
    const int tax1 = IntOf(q, 1), tax2 = IntOf(q, 2);
    const QString discount = q.Fields(5).AsString();
    const bool inclusive = IntOf(q, 6) == 1;
    const Currency rate = CurOf(q, 7);
    const int rateType = IntOf(q, 8);
    const int salesman = IntOf(q, 9);
    q.Close();
    BeginEdit();
    TSalesDocumentHeader& h = FHeader;
    h.CustomerID = customerID;
    h.CurrencyID = currency;
    // The home currency, no currency, or a currency without a positive rate all give a rate of 1.
    h.Rate = currency > 0 && currency != FHomeCurrency && rate.Raw() > 0 ? rate : Currency(1);
    h.RateType = currency != FHomeCurrency ? rateType : 0;
    h.Tax1ID = tax1;
    h.Tax2ID = tax2;
    LoadTax(tax1, h.Tax1Code, h.Tax1Rate);
    LoadTax(tax2, h.Tax2Code, h.Tax2Rate);
    // A discount of "0" is kept as no formula at all. Elsewhere an empty formula means that the
    // discount is an amount, so both spellings of nothing have to end up the same.
    h.CashDiscPC = discount.trimmed() == QLatin1String("0") ? QString() : discount.trimmed();
    h.CustomerIsTaxable = tax1 > 0 || tax2 > 0;
    h.InclusiveTax = h.CustomerIsTaxable && inclusive;
    h.SalesmanID = salesman;
    Recompute();
}

void TdmSalesDocument::SetDate(TDateTime date)
{
    CheckChangeAllowed();
    BeginEdit();
    FHeader.Date = date;
}

void TdmSalesDocument::SetDescription(const QString& text)
{
    CheckChangeAllowed();
    BeginEdit();
    FHeader.Description = text;
}

// The rate enters the totals through the tax calculation in Recompute. LinesRepriced is told true
// here, also for a new document; the two tax switches pass false, and call it only for a stored
// one.
void TdmSalesDocument::SetRate(Currency rate)
{
    CheckChangeAllowed();
    BeginEdit();
    FHeader.Rate = rate;
    for (TSalesDocumentLine& l : FLines)
        PriceLine(l);
    Recompute();
    LinesRepriced(true);
}

void TdmSalesDocument::SetInclusiveTax(bool inclusive)
{
    CheckChangeAllowed();
    BeginEdit();
    // Prices can include tax only for a taxable customer, so asking for it on any other leaves the
    // flag off. The taxable bases depend on this flag, which is why each line is priced again
    // before the totals are added up.
    FHeader.InclusiveTax = inclusive && FHeader.CustomerIsTaxable;
    for (TSalesDocumentLine& l : FLines)
        PriceLine(l);
    Recompute();
    if (!FNew)
        LinesRepriced(false);
}

// Switching tax on takes the tax ids from the customer's record again, replacing those on the
// document. Switching it off keeps the ids and rates and clears the codes; Recompute then gives
// zero tax because it asks for the flag as well as the id.
void TdmSalesDocument::SetCustomerIsTaxable(bool taxable)
{
    CheckChangeAllowed();
    BeginEdit();
    TSalesDocumentHeader& h = FHeader;
    h.CustomerIsTaxable = taxable;
    if (taxable) {
        TIBSQL& q = *FSQL;
        ExecSQLValues(q, QStringLiteral("select TAX1ID, TAX2ID from PERSONDATA where ID = ?"), {h.CustomerID});
        h.Tax1ID = q.Eof() ? 0 : IntOf(q, 0);
        h.Tax2ID = q.Eof() ? 0 : IntOf(q, 1);
        q.Close();
        LoadTax(h.Tax1ID, h.Tax1Code, h.Tax1Rate);
        LoadTax(h.Tax2ID, h.Tax2Code, h.Tax2Rate);
    } else {
        h.Tax1Code.clear();
        h.Tax2Code.clear();
        h.InclusiveTax = false;
    }
    for (TSalesDocumentLine& l : FLines)
        PriceLine(l);
    Recompute();
    if (!FNew)
        LinesRepriced(false);
}

// The formula is checked before BeginEdit, so a bad one neither locks nor marks the document.
// Entering the formula that is already there skips CheckChangeAllowed, which lets a field be left
// without a refusal when nothing in it was altered.
void TdmSalesDocument::SetCashDiscPC(const QString& formula)
{
    const QString f = formula.trimmed();
    if ((f == QLatin1String("0") ? QString() : f) != FHeader.CashDiscPC)
        CheckChangeAllowed();
    if (!f.isEmpty() && f != QLatin1String("0") && !IsValidDiscountFormula(f))
        throw Exception(ARInvoiceText::DISCOUNT_OVER.Text());
    BeginEdit();
    FHeader.CashDiscPC = f == QLatin1String("0") ? QString() : f;
    Recompute();
}

void TdmSalesDocument::SetCashDiscount(Currency amount)
{
    CheckChangeAllowed();
    BeginEdit();
    // The formula has to go, or Recompute would work the discount out from it again and overwrite
    // the amount just typed.
    FHeader.CashDiscPC.clear();
    FHeader.CashDiscount = amount;
    Recompute();
}

void TdmSalesDocument::SetFreight(Currency amount)
{
    CheckChangeAllowed();
    BeginEdit();
    FHeader.Freight = amount;
    Recompute();
}

void TdmSalesDocument::SetSalesmanID(int salesmanID)
{
    CheckChangeAllowed();
    // The lookup is made only for a different salesman, so a document keeps one who was suspended
    // after it was written. Zero passes too and stores no salesman.
    if (salesmanID > 0 && salesmanID != FHeader.SalesmanID &&
        !SelectExists(*FSQL, QStringLiteral("select 1 from SALESMAN where SALESMANID = ? and coalesce(SUSPENDED, 0) = 0"),
                      {salesmanID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QString::number(salesmanID)}));
    BeginEdit();
    FHeader.SalesmanID = salesmanID;
}

void TdmSalesDocument::SetShipTo(int line, const QString& text)
{
    if (line < 0 || line > 4)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {ShipToColumn(FKind, line)}));
    // What the document's column keeps.
    if (text.length() > 35)
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {ShipToColumn(FKind, line)}));
    BeginEdit();
    FHeader.ShipTo[line] = text;
}

void TdmSalesDocument::SetTemplateID(int templateID)
{
    if (templateID == FHeader.TemplateID)
        return;
    if (templateID > 0 &&
        !SelectExists(*FSQL, QStringLiteral("select 1 from TEMPLATE where TEMPLATEID = ? and TEMPLATETYPE = ?"),
                      {templateID, TemplateType()}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QString::number(templateID)}));
    BeginEdit();
    // Clearing the template does not leave the document without one: zero or less takes the
    // default the poster names.
    FHeader.TemplateID = templateID > 0 ? templateID : FPoster->GetDefaultTemplateID(*FSQL);
}

// An empty number clears the department. For a number that is not accepted, a window with
// OnSearchLineCode set is given the line, the column code 1 and the text typed, and the change
// ends without touching the line; without that handler the number is refused with a message.
void TdmSalesDocument::SetLineDeptNo(int i, const QString& deptNo)
{
    const QString number = deptNo.trimmed();
    int id = 0;
    if (!number.isEmpty()) {
        TIBSQL& q = *FSQL;
        if (FPoster->CheckDepartment(q, number)) {
            if (OnSearchLineCode) {
                OnSearchLineCode(i, 1, number);
                Abort();
            }
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {number}));
        }
        id = SelectInteger(q, QStringLiteral("select DEPTID from AVAILABLE_DEPARTMENTS where DEPTNO = ?"), {number});
    }
    SetLineAnalysis(i, [&](TSalesDocumentLine& l) {
        l.DeptID = id;
        l.DeptNo = number;
    });
}

void TdmSalesDocument::SetLineProjectNo(int i, const QString& projectNo)
{
    const QString number = projectNo.trimmed();
    int id = 0;
    if (!number.isEmpty()) {
        TIBSQL& q = *FSQL;
        // The check has more than two outcomes: zero accepts the project, a negative and a
        // positive result are refused in different words. When the search handler is set it takes
        // over for both, with column code 2.
        const int check = FPoster->CheckProject(q, number, LineProjectType());
        if (check != 0 && OnSearchLineCode) {
            OnSearchLineCode(i, 2, number);
            Abort();
        }
        if (check < 0)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {STR_PROJECT.Text() + QStringLiteral(" '") + number +
                                                                    QLatin1Char('\'')}));
        if (check > 0)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {number}));
        id = SelectInteger(q, QStringLiteral("select PROJECTID from PROJECT where PROJECTNO = ?"), {number});
    }
    SetLineAnalysis(i, [&](TSalesDocumentLine& l) {
        l.ProjectID = id;
        l.ProjectNo = number;
    });
}

// The field counts from 0 and the column from 1, so field 0 is ITEMRESERVED1 and field 9 is
// ITEMRESERVED10. A text above 80 characters is refused and not cut.
void TdmSalesDocument::SetLineReserved(int i, int field, const QString& text)
{
    if (field < 0 || field > 9)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("ITEMRESERVED%1").arg(field + 1)}));
    if (text.length() > 80)
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {QStringLiteral("ITEMRESERVED%1").arg(field + 1)}));
    ChangeLine(i, [&](TSalesDocumentLine& l) { l.Reserved[field] = text; });
}

// Department and project of a line, and of the member lines of a group line.
void TdmSalesDocument::SetLineAnalysis(int i, const std::function<void(TSalesDocumentLine&)>& change)
{
    ChangeLine(i, change);
    // The reference is taken after ChangeLine, which may have reloaded the lines. The change goes
    // straight to the members because department and project do not enter the price. Members are
    // those whose GroupSeq is this line's Seq, so the members of a group nested inside keep their
    // own.
    const TSalesDocumentLine& group = FLines[size_t(i)];
    if (group.ItemType != 3)
        return;
    for (TSalesDocumentLine& l : FLines)
        if (l.GroupSeq == group.Seq)
            change(l);
}

// ---- lines

void TdmSalesDocument::LoadItem(TSalesDocumentLine& l)
{
    // Works in two ways, told apart by Seq. Below zero the line is being entered, and everything
    // the item proposes is filled in. From zero up the line exists, and only its unit is checked
    // and its ratio set, leaving price, description and quantity alone. Some callers set Seq to 0
    // for a moment just to get the second way.
    TIBSQL& q = Statement("item");
    // Not found or suspended: refused in the words every item number typed gets.
    ValidateItemNo(q, l.ItemNo, inkAnyItem);
    q.Close();
    TInfo_Item item;
    item.LoadItem(q, l.ItemNo);
    if (!item.Found)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ITEMNO.Text()}));
    l.ItemType = item.ItemType;
    if (l.Seq < 0) {
        for (int k = 0; k < 10; ++k)
            l.Reserved[k] = item.Reserved[size_t(k)];
        l.ItemUnit = item.Unit1;
        l.UnitRatio = Currency(1);
        // A new line is priced at the customer's price level as it stands on the document's date.
        l.UnitPrice = SellingPriceAt(q, l.ItemNo, CustomerPriceLevel(q, FHeader.CustomerID), FHeader.Date);
        l.TaxCodes = item.TaxCodes.trimmed();
        l.Description = item.ItemDescription;
        const QString disc = item.DiscPC.trimmed();
        l.DiscPC = disc == QLatin1String("0") ? QString() : disc;
        l.Quantity = Currency(1);
    } else if (!l.ItemUnit.isEmpty()) {
        // One of the item's units, in any letter case; the line keeps it as the item spells it.
        QString spelled;
        Currency ratio;
        if (!item.FindUnit(l.ItemUnit, spelled, ratio))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {strUnit.Text() + QLatin1Char(' ') + l.ItemUnit.trimmed()}));
        l.ItemUnit = spelled;
        l.UnitRatio = item.GetUnitRatio(spelled);
    }
}

// The line's amount after its discount and its two taxable bases, each rounded once by the
// document's rule.
void TdmSalesDocument::PriceLine(TSalesDocumentLine& l) const
{
    const TSalesDocumentHeader& h = FHeader;
    // The limit is tested before the multiplication, so an amount too large ends in the message
    // about the limit and not in an overflowing value. The exception leaves the line's former
    // amounts as they were.
    if (LineOverAmountLimit(l.Quantity, l.UnitPrice))
        RaiseLimitExceeded();
    l.Amount = LineAmount(l.DiscPC, l.UnitPrice, l.Quantity, FKind.Rounding);
    // Codes and rates go in with the second tax before the first, in both pairs, while the results
    // come back under their own numbers. Putting one pair in the other order would match a code
    // with the wrong rate.
    const TTaxable t = DocumentTaxableAmounts(h.InclusiveTax, l.TaxCodes, h.Tax2Code, h.Tax1Code, l.Amount,
                                              h.Tax2Rate, h.Tax1Rate, FKind.Rounding);
    l.TaxableAmount1 = t.Amount1;
    l.TaxableAmount2 = t.Amount2;
}

QString TdmSalesDocument::ClosedMessage() const { return MSG_SO_CLOSED_CANNOT_EDIT.Text(); }

// A closed line fully taken, say quantity 5 and taken 5, cannot be changed. One closed with 3 of 5
// taken is refused only when the document is closed too and AllowEditClosed is off. The unit is
// fixed once anything was taken, because the taken quantity is counted in it.
void TdmSalesDocument::CheckLineChange(const TSalesDocumentLine& l, bool itemOrUnit) const
{
    if (l.Closed && l.Quantity <= l.Taken)
        throw Exception(MSG_SO_LINE_CLOSED.Text());
    if (l.Closed && FHeader.Closed && !AllowEditClosed)
        throw Exception(ClosedMessage());
    if (itemOrUnit && l.Taken.Raw() > 0)
        throw Exception(Format(MSG_CANNOT_CHANGE.Text(), {STR_UNIT.Text()}));
}

TSalesDocumentLine& TdmSalesDocument::EditLine(int i)
{
    if (i < 0 || i >= LineCount())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    return FLines[size_t(i)];
}

// The common way to change one line. The change is made and priced on a copy, so a refusal inside
// either leaves FLines untouched. After the copy is put in place, a failure in the totals or in
// the LineChanged hook puts the former line back and adds the totals up again before the exception
// goes on.
void TdmSalesDocument::ChangeLine(int i, const std::function<void(TSalesDocumentLine&)>& change, bool itemOrUnit)
{
    EditLine(i);
    CheckChangeAllowed();
    CheckLineChange(EditLine(i), itemOrUnit);
    BeginEdit();
    // Copied after BeginEdit, because that may have read the lines again; an earlier copy could
    // put outdated values back.
    const TSalesDocumentLine before = FLines[size_t(i)];
    TSalesDocumentLine l = before;
    change(l);
    PriceLine(l);
    FLines[size_t(i)] = l;
    try {
        Recompute();
        LineChanged(i);
        UpdateStatusFromLines();
    } catch (const EConvertError&) {
        // Totals beyond what an amount holds: refused as a line amount over the limit is.
        FLines[size_t(i)] = before;
        Recompute();
        RaiseLimitExceeded();
    } catch (...) {
        FLines[size_t(i)] = before;
        Recompute();
        throw;
    }
}

// Gives the line its number and places it after the index named, returning where it went. With
// three lines, after = 0 returns 1, while -1 or anything past the end appends and returns 3. The
// totals are not touched here, so the caller runs Recompute, as ChangeLinesWhole does.
int TdmSalesDocument::InsertLine(TSalesDocumentLine l, int after)
{
    l.Seq = FNextSeq++;
    PriceLine(l);
    int i = after + 1;
    if (after < 0 || after >= LineCount()) {
        FLines.push_back(l);
        i = LineCount() - 1;
    } else {
        FLines.insert(FLines.begin() + i, l);
    }
    LineAdded(i);
    return i;
}

void TdmSalesDocument::CheckItemEntered(const QString& itemNo)
{
    if (itemNo.trimmed().isEmpty())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEMNO_LINE.Text()}));
}

int TdmSalesDocument::AppendLine(const QString& itemNo)
{
    const QString item = itemNo.trimmed();
    CheckChangeAllowed();
    CheckItemEntered(item);
    CheckNotDownPaymentItem(item);
    TSalesDocumentLine l;
    l.ItemNo = item;
    // The item is loaded and every check on it made before BeginEdit, so a number mistyped by the
    // clerk does not lock the document.
    LoadItem(l);
    TPostItem::CheckItemNotParent(*FSQL, item);
    BeginEdit();
    int i = -1;
    // A grouping item and its members go in as one change. Should a member be refused halfway, the
    // group line and the members already added are taken out again.
    ChangeLinesWhole([&] {
        i = InsertLine(l);
        if (FLines[size_t(i)].ItemType == 3)
            ExpandGroup(i, true);
    });
    UpdateStatusFromLines();
    return i;
}

// A change refused (a line's own rule, or the totals beyond what an amount holds) leaves the
// lines as they were.
void TdmSalesDocument::ChangeLinesWhole(const std::function<void()>& change)
{
    // The whole list is copied because a change here may insert lines or alter several at once.
    // Recompute is run again after the list is put back, since the header would otherwise keep
    // totals of the lines just removed.
    const std::vector<TSalesDocumentLine> before = FLines;
    try {
        change();
        Recompute();
    } catch (const EConvertError&) {
        FLines = before;
        Recompute();
        RaiseLimitExceeded();
    } catch (...) {
        FLines = before;
        Recompute();
        throw;
    }
}

// Suspended member items are left out, and the rest come in the order of the grouping. All rows
// are read and the statement closed before returning, so that ExpandGroup can run the same query
// for a nested group while it is still going through this list.
std::vector<TGroupingMember> ReadGroupMembers(TIBSQL& q, const QString& groupNo)
{
    ExecSQLValues(q, QStringLiteral("select g.ITEMNO, g.QUANTITY, g.ITEMUNIT from GROUPDET g join ITEM i on i.ITEMNO = "
                                    "g.ITEMNO where g.GROUPNO = ? and coalesce(i.SUSPENDED, 0) = 0 order by g.SEQ"),
                  {groupNo});
    std::vector<TGroupingMember> members;
    for (; !q.Eof(); q.Next())
        members.push_back({q.Fields(0).AsString(), TSalesFields::CurOf(q, 1), q.Fields(2).AsString().trimmed()});
    q.Close();
    return members;
}

// The member lines of a group line follow the group's quantity. A group line just entered brings
// its members after it; later, a member the clerk deleted stays deleted. A member that is a
// grouping item itself brings and carries its own members the same way, after it.
void TdmSalesDocument::ExpandGroup(int groupIndex, bool addMembers)
{
    ExpandGroup(groupIndex, addMembers, QStringList());
}

int TdmSalesDocument::ExpandGroup(int groupIndex, bool addMembers, QStringList path)
{
    // A copy and not a reference, since InsertLine may move the lines to other memory while the
    // group is still being read.
    const TSalesDocumentLine group = FLines[size_t(groupIndex)];
    // A grouping item met again among its own members is not opened a second time.
    if (path.contains(group.ItemNo))
        return groupIndex;
    // The path is passed by value, so it holds just the groups above this one. If A contains B and
    // B contains A, the inner A is found in the path and left unopened, whereas two neighbouring
    // members may both contain the same grouping.
    path << group.ItemNo;
    const std::vector<TGroupingMember> members = ReadGroupMembers(Statement("group members"), group.ItemNo);
    // The index of the last line belonging to the group so far, after which the next member is
    // placed. With the group at 0, a plain member goes to 1 and a nested group to 2; if that
    // brings two members, at becomes 4 and the next member goes to 5.
    int at = groupIndex;
    for (const TGroupingMember& m : members) {
        const Currency quantity = GroupMemberQuantity(m.PerGroup, group.Quantity);
        bool found = false;
        // Members follow their group without a break, so the search ends at the first line with no
        // GroupSeq. Lines of a nested group are passed over, as their GroupSeq is that of the
        // nested line.
        for (size_t k = size_t(groupIndex) + 1; k < FLines.size() && FLines[k].GroupSeq > 0; ++k) {
            TSalesDocumentLine& l = FLines[k];
            if (l.GroupSeq == group.Seq && l.ItemNo == m.ItemNo) {
                l.Quantity = quantity;
                PriceLine(l);
                found = true;
                at = l.ItemType == 3 ? ExpandGroup(int(k), addMembers, path) : int(k);
                break;
            }
        }
        // When only quantities are being carried along, a member that is not found was deleted by
        // the clerk and is skipped. A quantity of zero or less is refused just for members about
        // to be added.
        if (found || !addMembers)
            continue;
        if (quantity.Raw() <= 0)
            throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
        TSalesDocumentLine l;
        l.ItemNo = m.ItemNo;
        LoadItem(l);
        l.Description = QStringLiteral("--") + l.Description;
        // A member carries no price or discount of its own, which leaves the group line's amount
        // as the one that counts. The "--" before the description marks it as a member, and
        // DeleteLine and SetLineDescription rely on that mark.
        l.UnitPrice = Currency();
        l.DiscPC.clear();
        l.Quantity = quantity;
        l.GroupSeq = group.Seq;
        l.DeptID = group.DeptID;
        l.ProjectID = group.ProjectID;
        l.DeptNo = group.DeptNo;
        l.ProjectNo = group.ProjectNo;
        // LoadItem has filled in the item's first unit, but the grouping may name another. With
        // Seq at 0 the second call checks that unit and sets its ratio without resetting the
        // description, price and quantity given above. If errors are to be ignored, the first unit
        // returns with its ratio of 1.
        if (!m.Unit.isEmpty()) {
            const QString first = l.ItemUnit;
            l.ItemUnit = m.Unit;
            l.Seq = 0;
            try {
                LoadItem(l);
            } catch (const Exception&) {
                // A unit the member item no longer has.
                if (!IgnoreErrorUnitGrouping)
                    throw;
                l.ItemUnit = first;
                l.UnitRatio = Currency(1);
            }
            l.Seq = -1;
        }
        at = InsertLine(l, at);
        if (FLines[size_t(at)].ItemType == 3)
            at = ExpandGroup(at, true, path);
    }
    return at;
}

// The line and, for a group, its members are changed together. The check against what was taken
// comes last because it needs the members' new quantities; if one of them falls below its taken
// quantity, the entire change is undone.
void TdmSalesDocument::SetLineQuantity(int i, Currency quantity)
{
    if (quantity.Raw() <= 0)
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    ChangeLinesWhole([&] {
        ChangeLine(i, [&](TSalesDocumentLine& l) { l.Quantity = quantity; });
        if (FLines[size_t(i)].ItemType == 3)
            ExpandGroup(i, false);
        // Also the members a group line carries along keep what was taken of them.
        for (const TSalesDocumentLine& l : FLines)
            CheckQuantityTaken(l);
    });
}

// A line keeps its item unless the document says otherwise.
void TdmSalesDocument::SetLineItem(int i, const QString& itemNo)
{
    if (itemNo.trimmed() != EditLine(i).ItemNo)
        throw Exception(Format(MSG_ERROR_EDIT.Text(), {STR_ITEM.Text()}));
}

void TdmSalesDocument::SetLineUnit(int i, const QString& unit)
{
    const QString before = EditLine(i).ItemUnit;
    bool onUnitColumn = true;
    if (OnCheckSelectedField)
        OnCheckSelectedField(QStringLiteral("ITEMUNIT"), onUnitColumn);
    // The new unit is checked by LoadItem under a borrowed Seq of 0, which is then given back,
    // because the line's number is its key. The comparison uses the unit as the item spells it, so
    // typing "pcs" on a line that has "PCS" does not convert the price. OnCheckSelectedField may
    // switch the conversion off.
    ChangeLine(
        i,
        [&](TSalesDocumentLine& l) {
            l.ItemUnit = unit;
            const int seq = l.Seq;
            l.Seq = 0;
            LoadItem(l);
            l.Seq = seq;
            if (onUnitColumn && l.ItemUnit != before)
                l.UnitPrice = ConvertUnitPrice(l.ItemNo, before, l.ItemUnit, l.UnitPrice);
        },
        true);
}

// An item that is no longer found gives a price of zero. Both units pass through the same test, so
// an unknown one on either side is treated as the item's first unit.
Currency TdmSalesDocument::ConvertUnitPrice(const QString& itemNo, const QString& fromUnit, const QString& toUnit,
                                            Currency price)
{
    TIBSQL& q = Statement("item");
    TInfo_Item item;
    item.LoadItem(q, itemNo);
    if (!item.Found)
        return Currency();
    // A unit the item no longer has is read as its first.
    const auto known = [&](const QString& u) { return item.HasUnit(u) ? u : item.Unit1; };
    return item.ConvertQuantity(known(fromUnit), known(toUnit), price);
}

void TdmSalesDocument::SetLinePrice(int i, std::optional<Currency> price)
{
    // Without the right to change prices, entering the price already on the line still passes, so
    // a field can be left as it is. An empty price counts as a change and is refused.
    if (!FRightSellingPrice && (!price || *price != EditLine(i).UnitPrice))
        throw Exception(MSG_CANNOT_EDIT.Text() + S_Selling_Price.Text());
    ChangeLine(i, [&](TSalesDocumentLine& l) {
        if (!price && LinePriceRequired())
            throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_UNITPRICE.Text()}));
        // An emptied price becomes zero unless this kind of document insists on one, in which case
        // the exception leaves the line with its former price.
        l.UnitPrice = price.value_or(Currency());
    });
}

void TdmSalesDocument::SetLineDescription(int i, const QString& text)
{
    // A member line of a group is told by its "--"; a description keeps the kind of line it names.
    const QString before = EditLine(i).Description.trimmed();
    if (!before.isEmpty()) {
        const bool member = before.startsWith(QLatin1String("--"));
        if (member != text.trimmed().startsWith(QLatin1String("--")))
            throw Exception(member ? MSG_GROUP_MEMBER_DESC_FORMAT.Text() : MSG_ITEM_DESC_GROUP_FORMAT.Text());
    }
    // Longer text is cut to 240 characters without a message, the same length WriteLines keeps.
    ChangeLine(i, [&](TSalesDocumentLine& l) { l.Description = text.left(240); });
}

void TdmSalesDocument::SetLineDiscount(int i, const QString& formula)
{
    const QString f = formula.trimmed();
    ChangeLine(i, [&](TSalesDocumentLine& l) { l.DiscPC = f == QLatin1String("0") ? QString() : f; });
}

void TdmSalesDocument::SetLineTaxCodes(int i, const QString& codes)
{
    ChangeLine(i, [&](TSalesDocumentLine& l) { l.TaxCodes = codes.trimmed(); });
}

void TdmSalesDocument::SetLineClosed(int i, bool closed)
{
    // Called just for its check of the index. The change does not go through ChangeLine because
    // closing a line alters no amount; a closed document does not let its lines be opened again
    // one by one.
    EditLine(i);
    CheckChangeAllowed();
    if (FHeader.Closed && !closed)
        throw Exception(ClosedMessage());
    BeginEdit();
    FLines[size_t(i)].Closed = closed;
    UpdateStatusFromLines();
}

void TdmSalesDocument::UpdateStatusFromLines()
{
    TSalesDocumentHeader& h = FHeader;
    // Flags are only set here and never taken back. The test for no lines is needed because all_of
    // is true for an empty list, which would mark an empty document as done.
    if (h.Closed || FLines.empty())
        return;
    const bool allDone = std::all_of(FLines.begin(), FLines.end(),
                                     [](const TSalesDocumentLine& l) { return l.Taken >= l.Quantity; });
    // Everything taken marks the document as proceeded and stops there, even if all lines are
    // closed. Lines with 5 of 5 and 3 of 3 taken set Proceed; with 5 of 5 and 1 of 3, both closed,
    // Closed is set.
    if (allDone) {
        h.Proceed = true;
        return;
    }
    if (std::all_of(FLines.begin(), FLines.end(), [](const TSalesDocumentLine& l) { return l.Closed; }))
        h.Closed = true;
}

void TdmSalesDocument::CheckQuantityTaken(const TSalesDocumentLine& l) const
{
    if (l.Quantity < l.Taken)
        throw Exception(Format(MSG_SO_LINE_BELOW_TAKEN.Text(), {l.ItemNo, l.Taken.ToString()}));
}

void TdmSalesDocument::DeleteLine(int i)
{
    EditLine(i);
    CheckChangeAllowed();
    BeginEdit();   // the lines as committed now, with what was taken of them
    // Read again, and its index checked again, since BeginEdit may have brought back a shorter
    // list.
    const TSalesDocumentLine l = EditLine(i);
    if (l.Closed && FHeader.Closed)
        throw Exception(ClosedMessage());
    // The lines from i up to, but not including, end are removed together. A plain line takes only
    // itself.
    size_t end = size_t(i) + 1;
    if (l.ItemType == 3 && l.GroupSeq > 0) {
        // A grouping item among the members of another takes only its own members with it.
        QSet<int> groups{l.Seq};
        // The set grows with each grouping found inside. For a nested group with Seq 5, lines with
        // GroupSeq 5 are taken, and a grouping among them with Seq 7 adds 7, so its members are
        // taken too. A line with GroupSeq 2, belonging to the outer group, ends the run.
        while (end < FLines.size() && groups.contains(FLines[end].GroupSeq)) {
            if (FLines[end].ItemType == 3)
                groups.insert(FLines[end].Seq);
            ++end;
        }
    } else if (l.ItemType == 3) {
        while (end < FLines.size() && FLines[end].GroupSeq > 0 && FLines[end].Description.trimmed().startsWith(QLatin1String("--")))
            ++end;
    }
    // A line later documents took from stays, or their lines would point at nothing.
    for (size_t k = size_t(i); k < end; ++k)
        if (FLines[k].Taken.Raw() > 0)
            throw Exception(Format(MSG_CANNOT_DELETE.Text(), {STR_THIS_ITEM.Text()}));
    FLines.erase(FLines.begin() + i, FLines.begin() + long(end));
    // With no lines the subtotal is zero, and a discount left behind would be larger than it,
    // which Save refuses.
    if (FLines.empty()) {
        FHeader.CashDiscount = Currency();
        FHeader.CashDiscPC.clear();
    }
    Recompute();
    UpdateStatusFromLines();
}

// ---- amounts

void TdmSalesDocument::Recompute()
{
    // Adds up the header's amounts from the lines, which must have been priced already. It can be
    // run any number of times with the same result, and everything that puts lines back relies on
    // that.
    TSalesDocumentHeader& h = FHeader;
    Currency subtotal, t1, t2;
    for (const TSalesDocumentLine& l : FLines) {
        subtotal += l.Amount;
        t1 += l.TaxableAmount1;
        t2 += l.TaxableAmount2;
    }
    h.Subtotal = subtotal;
    const QString pc = h.CashDiscPC.trimmed();
    // A formula is applied to the new subtotal each time, so the discount follows the lines.
    // Without one the amount stays as it was typed.
    if (!pc.isEmpty() && pc != QLatin1String("0"))
        h.CashDiscount = DocumentCashDiscount(pc, subtotal, FKind.Rounding);
    h.TaxableTotal1 = t1;
    h.TaxableTotal2 = t2;
    const bool inverse = h.RateType != 0;
    // A rate of zero is calculated as 1, while the header keeps the value it had.
    const Currency rate = h.Rate.Raw() == 0 ? Currency(1) : h.Rate;
    // Both the customer's flag and a tax id are needed, which is how a tax is switched off without
    // its id being lost.
    const bool tax1 = h.CustomerIsTaxable && h.Tax1ID > 0;
    const bool tax2 = h.CustomerIsTaxable && h.Tax2ID > 0;
    h.Tax1Amount = tax1 ? DocumentTax(t1, rate, inverse, h.Tax1Rate, h.CashDiscount, subtotal) : Currency();
    h.Tax2Amount = tax2 ? DocumentTax(t2, rate, inverse, h.Tax2Rate, h.CashDiscount, subtotal) : Currency();
    // The taxes as the company rounds them, and from them what the document adds in its own
    // currency, as the invoice made from it will.
    FTax.SetRateType(inverse);
    FTax.SetFiscalRate(rate);
    FTax.SetTax1Amount(h.Tax1Amount);
    FTax.SetTax2Amount(h.Tax2Amount);
    h.RoundedTax1Amount = FTax.RoundedTax1Amount();
    h.RoundedTax2Amount = FTax.RoundedTax2Amount();
    h.Tax1DocAmount = FTax.DocumentTax1Amount();
    h.Tax2DocAmount = FTax.DocumentTax2Amount();
    h.Total = InvoiceAmount(subtotal, h.CashDiscount, h.Freight, h.Tax1DocAmount, h.Tax2DocAmount, h.InclusiveTax);
}

// ---- saving

void TdmSalesDocument::WriteHeader()
{
    // One list of columns serves the insert and the update, so a column added here is stored in
    // both cases. INVAMOUNT takes the subtotal before discount, freight and tax, and the document
    // total is not among these columns.
    const TSalesDocumentHeader& h = FHeader;
    TColumns c = {
        {QLatin1String(FKind.NumberField), h.Number},
        {QLatin1String(FKind.DateField), QVariant::fromValue(h.Date)},
        {QStringLiteral("CUSTOMERID"), IdOrNull(h.CustomerID)},
        {QStringLiteral("DESCRIPTION"), TextOrNull(h.Description)},
        {QStringLiteral("RATE"), Cur(h.Rate)},
        {QStringLiteral("RATETYPE"), h.RateType},
        {QStringLiteral("CUSTOMERISTAXABLE"), h.CustomerIsTaxable ? 1 : 0},
        {QStringLiteral("TAXINCLUSIVE"), h.InclusiveTax ? 1 : 0},
        {QStringLiteral("TAX1ID"), IdOrNull(h.Tax1ID)},
        {QStringLiteral("TAX2ID"), IdOrNull(h.Tax2ID)},
        {QStringLiteral("TAX1CODE"), TextOrNull(h.Tax1Code)},
        {QStringLiteral("TAX2CODE"), TextOrNull(h.Tax2Code)},
        {QStringLiteral("TAX1RATE"), Cur(h.Tax1Rate)},
        {QStringLiteral("TAX2RATE"), Cur(h.Tax2Rate)},
        {QStringLiteral("TAX1AMOUNT"), Cur(h.Tax1Amount)},
        {QStringLiteral("TAX2AMOUNT"), Cur(h.Tax2Amount)},
        {QStringLiteral("ROUNDEDTAX1AMOUNT"), Cur(h.RoundedTax1Amount)},
        {QStringLiteral("ROUNDEDTAX2AMOUNT"), Cur(h.RoundedTax2Amount)},
        {QStringLiteral("CASHDISCPC"), TextOrNull(h.CashDiscPC)},
        {QStringLiteral("CASHDISCOUNT"), Cur(h.CashDiscount)},
        {QStringLiteral("INVAMOUNT"), Cur(h.Subtotal)},
        {QStringLiteral("FREIGHT"), Cur(h.Freight)},
        {QStringLiteral("SALESMANID"), IdOrNull(h.SalesmanID)},
        {QStringLiteral("TEMPLATEID"), IdOrNull(h.TemplateID)},
        {QStringLiteral("CLOSED"), h.Closed ? 1 : 0},
        {QStringLiteral("PROCEED"), h.Proceed ? 1 : 0},
        {QStringLiteral("TRANSACTIONID"), IdOrNull(h.TransactionID)},
        {QStringLiteral("BRANCHCODEID"), IdOrNull(h.BranchCodeID)},
    };
    for (int k = 0; k < 5; ++k)
        c.push_back({ShipToColumn(FKind, k), TextOrNull(h.ShipTo[k])});
    // The kind's own columns have to be in the list before the names and values are split below,
    // as the id must remain the last value.
    AddHeaderColumns(c);
    QStringList names, sets;
    QVariantList values;
    for (const auto& [name, value] : c) {
        names << name;
        sets << name + QStringLiteral(" = ?");
        values << value;
    }
    // The id is added last for both statements: the update needs it for its where clause, and the
    // insert appends the key as its last column to match.
    values << h.ID;
    TIBSQL& q = Statement("header");
    if (FNew) {
        names << QLatin1String(FKind.Key);
        QStringList marks;
        for (int k = 0; k < names.size(); ++k)
            marks << QStringLiteral("?");
        ExecSQLValues(q, QStringLiteral("insert into %1 (%2) values (%3)")
                             .arg(QLatin1String(FKind.Table), names.join(QStringLiteral(", ")),
                                  marks.join(QStringLiteral(", "))),
                      values);
    } else {
        ExecSQLValues(q, QStringLiteral("update %1 set %2 where %3 = ?")
                             .arg(QLatin1String(FKind.Table), sets.join(QStringLiteral(", ")), QLatin1String(FKind.Key)),
                      values);
    }
    q.Close();
}

// Lines are updated in place (what later documents took of them stays theirs), new ones inserted
// and removed ones deleted.
void TdmSalesDocument::WriteLines()
{
    // Seq decides what happens to a line. If 1, 2 and 3 are stored and the document now has 1, 3
    // and 4, the delete removes 2, the updates reach 1 and 3, and 4 is inserted because its update
    // touches no row. With no lines at all the delete has no limit and empties the document,
    // though Save refuses that case earlier.
    const QString key = QLatin1String(FKind.Key), table = QLatin1String(FKind.LineTable);
    TIBSQL& q = Statement("lines");
    QStringList kept;
    for (const TSalesDocumentLine& l : FLines)
        kept << QString::number(l.Seq);
    ExecSQLValues(q, QStringLiteral("delete from %1 where %2 = ?%3")
                         .arg(table, key,
                              kept.isEmpty() ? QString()
                                             : QStringLiteral(" and SEQ not in (%1)").arg(kept.join(QStringLiteral(", ")))),
                  {FHeader.ID});
    for (const TSalesDocumentLine& l : FLines) {
        TColumns c = {
            {QStringLiteral("ITEMNO"), l.ItemNo},
            {QStringLiteral("ITEMOVDESC"), TextOrNull(l.Description.left(240))},
            {QStringLiteral("QUANTITY"), Cur(l.Quantity)},
            {QStringLiteral("ITEMUNIT"), TextOrNull(l.ItemUnit)},
            {QStringLiteral("UNITRATIO"), Cur(l.UnitRatio)},
            {QStringLiteral("UNITPRICE"), Cur(l.UnitPrice)},
            {QLatin1String(FKind.DiscountField), TextOrNull(l.DiscPC)},
            {QStringLiteral("TAXCODES"), TextOrNull(l.TaxCodes)},
            {QStringLiteral("DEPTID"), IdOrNull(l.DeptID)},
            {QStringLiteral("PROJECTID"), IdOrNull(l.ProjectID)},
            {QStringLiteral("TAXABLEAMOUNT1"), Cur(l.TaxableAmount1)},
            {QStringLiteral("TAXABLEAMOUNT2"), Cur(l.TaxableAmount2)},
            {QStringLiteral("CLOSED"), l.Closed ? 1 : 0},
            {QStringLiteral("GROUPSEQ"), IdOrNull(l.GroupSeq)},
        };
        for (int k = 0; k < 10; ++k)
            c.push_back({QStringLiteral("ITEMRESERVED%1").arg(k + 1), TextOrNull(l.Reserved[k])});
        AddLineColumns(l, c);
        QStringList names, sets;
        QVariantList values;
        for (const auto& [name, value] : c) {
            names << name;
            sets << name + QStringLiteral(" = ?");
            values << value;
        }
        // These two values close the update's where clause. The insert reuses them as its key
        // columns and adds a zero for the taken quantity, so the names appended below must keep
        // this order.
        values << FHeader.ID << l.Seq;
        ExecSQLValues(q, QStringLiteral("update %1 set %2 where %3 = ? and SEQ = ?")
                             .arg(table, sets.join(QStringLiteral(", ")), key),
                      values);
        const int updated = q.RowsAffected();
        q.Close();
        if (updated > 0)
            continue;
        // The taken quantity is written only for a new line, starting at zero. The update leaves
        // it out, so a quantity taken by a later document is not overwritten with the one read
        // earlier.
        names << key << QStringLiteral("SEQ") << QLatin1String(FKind.TakenField);
        values << Cur(Currency());
        QStringList marks;
        for (int k = 0; k < names.size(); ++k)
            marks << QStringLiteral("?");
        ExecSQLValues(q, QStringLiteral("insert into %1 (%2) values (%3)")
                             .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                      values);
        q.Close();
    }
}

bool TdmSalesDocument::Save()
{
    // Another number typed for a stored document is a change of it like any other.
    if (!FNew && !EnteredNumber.trimmed().isEmpty() && EnteredNumber.trimmed() != FHeader.Number)
        CheckChangeAllowed();
    // False means there was nothing to save; failures come as exceptions. True means the document
    // is written, but it is not yet permanent until the transaction is committed.
    if (!FModified)
        return false;
    TIBSQL& q = *FSQL;
    if (FNew && !FRightCreate)
        throw Exception(MSG_CANNOT_INSERT.Text());
    // Puts the flag back on every way out, exceptions included. While it is set, RereadIfUntouched
    // does not replace the document that is being written. The former value is restored instead of
    // false, so a save within a save does not clear it too early.
    struct TSavingFlag {
        bool& Flag;
        bool Before;
        ~TSavingFlag() { Flag = Before; }
    } saving{FSaving, FSaving};
    FSaving = true;
    // The first two copies undo a save that fails here. The third also holds the stored lines and
    // the numbers, for the case that the save succeeds and the commit later fails.
    const TSalesDocumentHeader header = FHeader;
    const std::vector<TSalesDocumentLine> lines = FLines;
    const TSalesDocumentSavedState before{FNew, FHeader, FStoredLines, FProposedNo, EnteredNumber};
    try {
        Recompute();
        const TSalesDocumentHeader& h = FHeader;
        if (h.CustomerID <= 0)
            throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_CUSTOMER.Text()}));
        // The discount may equal the subtotal but not exceed it: 100 on 100 passes, 101 does not.
        // The window is sent to the field before the exception, as nothing after it would run.
        if (h.CashDiscount.Raw() != 0 && h.Subtotal < h.CashDiscount) {
            if (OnFocusDiscount)
                OnFocusDiscount();
            throw Exception(MSG_SO_DISCOUNT_OVER_SUBTOTAL.Text());
        }
        if (FLines.empty()) {
            if (OnSetFocusDBGrid)
                OnSetFocusDBGrid(QStringLiteral("ITEMNO"));
            throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_ITEMS.Text()}));
        }
        for (const TSalesDocumentLine& l : FLines)
            if (l.Quantity.Raw() <= 0)
                throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
        if (!SavesWithoutChecks()) {
            // A company that uses salesmen is asked before the document goes without one.
            const TPreferenceData* preferences = GetPreferenceData();
            if (h.SalesmanID <= 0 && preferences && preferences->UseCategory && OnConfirmNoSalesman &&
                !OnConfirmNoSalesman(Format(MSG_ERROR_EMPTY.Text(), {STR_SALESMAN.Text()}) + QStringLiteral(", ") +
                                     MSG_WARN_GLACCNT_2.Text()))
                Abort();
            // A company using departments is warned of lines without one (the clerk's no stops
            // the save at the lines).
            CheckDepartmentFilled(QStringLiteral("DBGrid1"),
                                  std::all_of(FLines.begin(), FLines.end(),
                                              [](const TSalesDocumentLine& l) { return l.DeptID > 0; }));
            CheckBeforeSave();
        }
        // A failure at any step inside takes back all rows written by this save, while earlier
        // work in the transaction stays. What the steps changed in memory is put back by the catch
        // below.
        RunInSavepoint(q, [&] {
            const QString entered = EnteredNumber.trimmed();
            // An emptied number field falls back on the proposed number, so clearing it does not
            // leave the document unnumbered.
            FHeader.Number = entered.isEmpty() ? FProposedNo : entered;
            if (FHeader.Number.isEmpty())
                throw Exception(Format(MSG_ERROR_EMPTY.Text(), {Str_Number.Text()}));
            if (FHeader.Number.length() > 30 || FHeader.Number.contains(QLatin1Char('\'')))
                throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {Str_Number.Text()}));
            // Has to come before the header is written, because TRANSACTIONID and BRANCHCODEID are
            // among its columns.
            StampNewDocument(q, FNew, FKind.HistoryType, FUserID, FHeader.BranchCodeID, FHeader.TransactionID);
            QString oldNumber, oldDescription;
            // The former number and description are read now since the header write replaces them,
            // and the audit entry needs both the old and the new ones.
            if (!FNew) {
                ExecSQLValues(q, QStringLiteral("select %1, DESCRIPTION from %2 where %3 = ?")
                                     .arg(QLatin1String(FKind.NumberField), QLatin1String(FKind.Table),
                                          QLatin1String(FKind.Key)),
                              {FHeader.ID});
                if (!q.Eof()) {
                    oldNumber = q.Fields(0).AsString();
                    oldDescription = q.Fields(1).AsString();
                }
                q.Close();
            }
            WriteHeaderRenumbering(*FNumbering, q, q, FNew, FProposedNo, FHeader.Number, [this] { WriteHeader(); });
            WriteLines();
            AfterWrite();
            if (IsAuditTriggerActive(q)) {
                FAudit->SetOldDescription(oldDescription);
                FAudit->SetOldNumber(oldNumber);
                FAudit->SetNewDescription(FHeader.Description);
                FAudit->SetNewNumber(FHeader.Number);
                FAudit->WriteAuditTrail(q, FNew ? TPostAudit::amNew : TPostAudit::amEdit, FHeader.TransactionID);
            }
            // The series is moved on as the last step and for new documents only, so that a save
            // refused earlier does not use up a number.
            if (FNew)
                FNextNumber.Store(*FNumbering, &q, FHeader.Number);
        });
    } catch (...) {
        FSQL->Close();
        // The number and history ids set inside the savepoint belong to rows that are gone, so the
        // header goes back to its state before the save. The clerk's entries are part of that
        // state and remain, as does the number typed in EnteredNumber.
        FHeader = header;
        FLines = lines;
        FNextNumber.PutBack(*FNumbering, FSQL.get());
        throw;
    }
    FNextNumber.Saved();
    // Remembered before FNew is cleared, because DocumentSaved still has to know whether this was
    // the first save.
    const bool wasNew = FNew;
    // Only SaveAndCommit commits the module's own transaction; a caller's transaction is the
    // caller's to commit or roll back.
    if (FOwnTransaction)
        FUncommitted.Keep(before);
    FNew = false;
    FEditing = true;   // the row stays held until the transaction ends
    FModified = false;
    // From here the saved document is the reference: a second save in the same transaction updates
    // these rows and compares with this number.
    FStoredLines = FLines;
    EnteredNumber = FHeader.Number;
    FProposedNo = FHeader.Number;
    DocumentSaved(wasNew);
    return true;
}

void TdmSalesDocument::SaveAndCommit()
{
    // A document saved earlier in the transaction is committed even when nothing changed since.
    SaveAndCommitNumbered([this] { return Save(); }, [] { return true; }, OnBeforeCommit);
    // The commit released the row, so the next change has to go through the locking and rereading
    // in BeginEdit again.
    FEditing = false;
}

// The commit failed and took every write of the saves with it: the document as entered stays,
// counted as not saved, so that the next save stores it whole (a new document again as new, with
// a new history entry and the number the series still proposes).
void TdmSalesDocument::RestoreUncommittedSave(const TSalesDocumentSavedState* kept)
{
    if (kept) {
        // A number the save chose (the proposed one having been taken meanwhile) goes back with
        // it; one the clerk typed since stays.
        if (EnteredNumber == FHeader.Number)
            EnteredNumber = kept->EnteredNumber;
        // Only what the save itself had set is taken from the kept state. The customer, amounts
        // and other header fields stay as they are now, because the clerk may have changed them
        // after the save. Without a kept state, the document was not saved in this transaction and
        // its identity needs no repair.
        FNew = kept->New;
        FHeader.Number = kept->Header.Number;
        FHeader.TransactionID = kept->Header.TransactionID;
        FHeader.BranchCodeID = kept->Header.BranchCodeID;
        FStoredLines = kept->StoredLines;
        FProposedNo = kept->ProposedNo;
    }
    // The next number stored by the save was rolled back as well, so it must not be counted as
    // used.
    FNextNumber.Forget();
    // The row locks went with the transaction.
    FEditing = false;
    FModified = true;
}

// A stored document whose changed save was rolled back is held again at once, as it was while
// the clerk changed it, so that the clerk's next change goes on from what is typed instead of
// reading the document back over it. Should another clerk take it meanwhile, the next change
// reads it again as it stands.
void TdmSalesDocument::HoldAfterRefusedCommit() noexcept
{
    if (FNew)
        return;
    try {
        TIBSQL& q = *FSQL;
        const bool held = FPoster->LockRecord(q, FHeader.ID, true);
        q.Close();
        if (!held)
            return;
        // Set before EditStarted, so the document still counts as held if that call fails. When
        // the lock is refused the flag stays false, and the next change goes the long way through
        // BeginEdit.
        FEditing = true;
        // What the kind holds besides is held again by the save itself should this fail.
        EditStarted();
    } catch (...) {
        FSQL->Close();
    }
}

void TdmSalesDocument::Cancel()
{
    // Decided before the rollback. A stored document is read again as committed; a new one is
    // replaced by a fresh new one, with its own key and number, since the row it would have had
    // was not kept.
    const int id = FNew ? -1 : FHeader.ID;
    RollBackSession();
    Open(id);
}

// ---- moving between documents

void TdmSalesDocument::SaveAndReopen()
{
    SaveAndCommit();
    Open(FHeader.ID);
}

void TdmSalesDocument::SaveAndNew()
{
    SaveAndCommit();
    Open(-1);
}

void TdmSalesDocument::SaveAndNext()
{
    SaveAndCommit();
    // Next means the next higher key, not the next number or date. With keys 3, 7 and 9, going on
    // from 7 opens 9, and from 9 the query gives 0 and a new document is begun.
    const int next = SelectInteger(*FSQL, QStringLiteral("select coalesce(min(%1), 0) from %2 where %1 > ?")
                                              .arg(QLatin1String(FKind.Key), QLatin1String(FKind.Table)),
                                   {FHeader.ID});
    Open(next > 0 ? next : -1);
}

void TdmSalesDocument::SaveAndPrevious()
{
    // Only an untouched new document is given up; lines typed into one go to the save, which
    // refuses them without a customer.
    if (FHeader.CustomerID <= 0 && FLines.empty()) {
        RollBackSession();
        // An untouched new document has no place among the stored ones, so going back from it
        // leads to the highest key, or to another new document when none is stored.
        const int last = SelectInteger(*FSQL, QStringLiteral("select coalesce(max(%1), 0) from %2")
                                                  .arg(QLatin1String(FKind.Key), QLatin1String(FKind.Table)));
        Open(last > 0 ? last : -1);
        return;
    }
    SaveAndCommit();
    const int previous = SelectInteger(*FSQL, QStringLiteral("select coalesce(max(%1), 0) from %2 where %1 < ?")
                                                  .arg(QLatin1String(FKind.Key), QLatin1String(FKind.Table)),
                                       {FHeader.ID});
    // At the first document there is nothing to go back to, so the same one is opened again after
    // its save.
    Open(previous > 0 ? previous : FHeader.ID);
}

// Turns what a clerk can see and change into one text, which BeginEdit compares before and after
// the reload. Quantities taken, the Proceed flag and calculated amounts are left out, so a later
// document drawing on this one does not count as a change. A new editable field has to be added
// here, or another user's change of it goes unnoticed.
QString TdmSalesDocument::StoredState() const
{
    const TSalesDocumentHeader& h = FHeader;
    QStringList parts{h.Number, QString::number(h.Date.Value()), QString::number(h.CustomerID), h.Description,
                      h.Rate.ToString(), QString::number(h.RateType), QString::number(h.CustomerIsTaxable),
                      QString::number(h.InclusiveTax), QString::number(h.Tax1ID), QString::number(h.Tax2ID), h.CashDiscPC,
                      h.CashDiscount.ToString(), h.Freight.ToString(), QString::number(h.SalesmanID),
                      QString::number(h.TemplateID), QString::number(h.Closed), HeaderExtraState()};
    for (const QString& line : h.ShipTo)
        parts << line;
    for (const TSalesDocumentLine& l : FLines) {
        parts << QString::number(l.Seq) << l.ItemNo << l.Description << l.Quantity.ToString() << l.ItemUnit
              << l.UnitPrice.ToString() << l.DiscPC << l.TaxCodes << QString::number(l.DeptID) << QString::number(l.ProjectID)
              << QString::number(l.Closed) << QString::number(l.GroupSeq);
        for (const QString& r : l.Reserved)
            parts << r;
    }
    // A control character separates the parts, so that neighbouring values cannot run together:
    // "1" and "23" stay different from "12" and "3".
    return parts.join(QChar(0x1f));
}

bool TdmSalesDocument::HasOpenLine() const
{
    // A document without lines has no open line and gives false.
    return std::any_of(FLines.begin(), FLines.end(), [](const TSalesDocumentLine& l) { return !l.Closed; });
}

bool TdmSalesDocument::TaxShown(int n) const
{
    const TSalesDocumentHeader& h = FHeader;
    const int id = n == 1 ? h.Tax1ID : h.Tax2ID;
    if (!h.CustomerIsTaxable || id <= 0)
        return false;
    // A tax with an amount is shown at once. One that comes to zero, as with a rate of zero, is
    // still shown when a line carries its code. An n other than 1 means the second tax.
    if ((n == 1 ? h.Tax1Amount : h.Tax2Amount).Raw() != 0)
        return true;
    const QString code = (n == 1 ? h.Tax1Code : h.Tax2Code).trimmed();
    return std::any_of(FLines.begin(), FLines.end(),
                       [&](const TSalesDocumentLine& l) { return l.TaxCodes.contains(code); });
}

void TdmSalesDocument::TakeRememberedCustomer(bool remember, int module)
{
    if (!FNew || !remember || !TPreferenceData::GetRememberCustomer())
        return;
    const int last = GetLastPersonID(Sql(), module);
    Sql().Close();
    if (last <= 0)
        return;
    // SetCustomerID marks the document as changed, but a customer filled in for the clerk is only
    // a suggestion. Putting the flag back lets the new document be left without being counted as
    // changed.
    const bool modified = FModified;
    try {
        SetCustomerID(last);
    } catch (const Exception&) {
        // A remembered customer who has since been removed or suspended is no reason to stop a new
        // document; it simply opens without one.
        FHeader.CustomerID = 0;
        FHeader.CurrencyID = 0;
    }
    FModified = modified;
}

void TdmSalesDocument::KeepRememberedCustomer(bool wasNew, int module)
{
    // Only the first save of a document counts, so editing an old one does not change which
    // customer is proposed next.
    if (!wasNew || FHeader.CustomerID <= 0 || !FDatabase)
        return;
    try {
        if (GetLastPersonID(Sql(), module) == FHeader.CustomerID)
            return;
        const int customer = FHeader.CustomerID;
        // Written in a transaction of its own, so it neither waits for nor depends on the
        // document's. Any failure is swallowed below, because the document is already saved and
        // losing the suggestion must not make that look refused.
        RunInOwnTransaction(FDatabase, [&](TIBSQL& q) { SetLastPersonID(q, module, customer); });
    } catch (const std::exception&) {
        Sql().Close();
    }
}
