/*
 * Keeps one sales order open for editing, and lists and deletes stored orders. The editing class
 * adds the order's own header fields to a shared sales document: setters ask the window whether a
 * change is allowed, start the edit and then change the field, and the save path runs the cost,
 * credit and down payment checks before the row is written. Quotation lines feed the order, so
 * copying, saving and deleting each bring the quantities taken of those quotations up to date in
 * the database. The list class shares no state with the editor and works through its own statement
 * and poster. Questions to the user go through optional callbacks, and what a missing callback
 * means differs from one question to the next.
 */
#include "SalesOrderDM.h"
#include "core/ItemCons.h"

#include "core/ARInvoiceAmounts.h"
#include "SalesHelpers.h"

#include "core/ActivityNumber.h"
#include "core/CompanyData.h"
#include "core/ParentChild.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityMasterRecord.h"
#include "core/UtilityItem.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "core/UtilityTransHistory.h"
#include "core/UtilityEvents.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "ledger/MemorizeDetailForm.h"
#include "posting/GLAccntUpdateUnit.h"
#include "core/LockConflictUnit.h"
#include "posting/ItemUpdateUnit.h"
#include "core/PostAudit.h"
#include "core/CommonText.h"
#include "SalesFormText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>

#include <exception>

using namespace ProjectResourceString;

namespace {


// TdmSalesDocument is driven by these table, column and code names, so their position in the list
// matters. The 55 is the same number DeleteOrder hands to AddDeleteHistory.
const TSalesDocumentKind OrderKind = {"SO",     "SODET",  "SOID",  "SONO",
                                      "SODATE", "DISCPC", "QTYSHIPPED", "select SOID from GETSOID",
                                      55,       "SOC",    "SOE", "SHIPTO",
                                      RoundingPolicy::SalesOrderAmount};

} // namespace

// The number generator, the poster and the audit writer are handed over as unique pointers, so the
// base document owns them from here on.
TdmSalesOrder::TdmSalesOrder(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database)
    : TdmSalesDocument(owner, OrderKind, std::make_unique<TActivityNumber_SalesOrder>(), std::make_unique<TPost_SO>(),
                       std::make_unique<TPostAudit_SO>(), userID, transaction, database)
{
}

QString TdmSalesOrder::DateCaption() const { return STR_SO_DATE.Text(); }

// An empty text means there is nothing to ask. The flags are tested first, so a proceeded or
// closed order costs no query.
QString TdmSalesOrder::UsedQuestion()
{
    if (FHeader.Proceed || FHeader.Closed ||
        !SelectExists(Sql(), QStringLiteral("select 1 from ARINVDET where SOID = ?"), {FHeader.ID}))
        return QString();
    return MSG_SO_EDIT_USED_BY_INVOICE.Text();
}

QString TdmSalesOrder::CaptionPrefix() const { return MENU_ACTIVITIES_SALES_SALESORDER.Text(); }

// The lines marked for a cost check go too: their sequence numbers belong to the previous document
// and could match lines of the next one.
void TdmSalesOrder::ResetHeaderExtra()
{
    FDP = Currency();
    FDPAccount.clear();
    FPONo.clear();
    FEstShipDate = TDateTime();
    FTerms = 0;
    FShipVia = 0;
    FFOB.clear();
    FFreightAccount.clear();
    FUnderCostLines.clear();
}

void TdmSalesOrder::LoadHeaderExtra(int id)
{
    TIBSQL& q = Statement("order header");
    // The field numbers below follow the order of this column list, so a column added in the
    // middle shifts the ones after it.
    ExecSQLValues(q, QStringLiteral("select DP, DPACCOUNT, PONO, ESTSHIPDATE, TERMS, SHIPVIA, FOB, FREIGHTACCNT from SO "
                                    "where SOID = ?"),
                  {id});
    // With no row found the fields keep what they held before the call.
    if (!q.Eof()) {
        FDP = CurOf(q, 0);
        FDPAccount = q.Fields(1).AsString();
        FPONo = q.Fields(2).AsString();
        FEstShipDate = q.Fields(3).IsNull() ? TDateTime() : q.Fields(3).AsDateTime();
        FTerms = IntOf(q, 4);
        FShipVia = IntOf(q, 5);
        FFOB = q.Fields(6).AsString();
        FFreightAccount = q.Fields(7).AsString();
    }
    q.Close();
}

QString TdmSalesOrder::HeaderExtraState() const
{
    // The unit separator between the values keeps neighbours apart: "AB" and "C" would otherwise
    // give the same text as "A" and "BC". FUnderCostLines is left out because it is working state
    // and not a stored field.
    return QStringList{FDP.ToString(), FDPAccount, FPONo, QString::number(FEstShipDate.Value()), QString::number(FTerms),
                       QString::number(FShipVia), FFOB, FFreightAccount}
        .join(QChar(0x1f));
}

void TdmSalesOrder::AddHeaderColumns(TColumns& c) const
{
    c.push_back({QStringLiteral("DP"), Cur(FDP)});
    // The journal reference of a down payment goes with it.
    if (FDP.Raw() == 0)
        c.push_back({QStringLiteral("GLHIST"), QVariant()});
    // Empty texts and ids that are not set are written as null, so a cleared field also clears its
    // column.
    c.push_back({QStringLiteral("DPACCOUNT"), TextOrNull(FDPAccount)});
    c.push_back({QStringLiteral("PONO"), TextOrNull(FPONo)});
    c.push_back({QStringLiteral("ESTSHIPDATE"), FEstShipDate.Value() > 0 ? QVariant::fromValue(FEstShipDate) : QVariant()});
    c.push_back({QStringLiteral("TERMS"), IdOrNull(FTerms)});
    c.push_back({QStringLiteral("SHIPVIA"), IdOrNull(FShipVia)});
    c.push_back({QStringLiteral("FOB"), TextOrNull(FFOB)});
    c.push_back({QStringLiteral("FREIGHTACCNT"), TextOrNull(FFreightAccount)});
    // Day numbers count from 30 December 1899 and the cast drops the time of day. A date value of
    // 33.75 counts 33 days, which gives year 1900 and period 2. Year and period are derived from
    // the order date on each write, so they cannot drift from it.
    c.push_back({QStringLiteral("GLYEAR"), QDate(1899, 12, 30).addDays(qint64(FHeader.Date.Value())).year()});
    c.push_back({QStringLiteral("GLPERIOD"), QDate(1899, 12, 30).addDays(qint64(FHeader.Date.Value())).month()});
}

void TdmSalesOrder::AddLineColumns(const TSalesDocumentLine& l, TColumns& c) const
{
    c.push_back({QStringLiteral("QUOTEID"), IdOrNull(l.QuoteID)});
    // A sequence number means nothing without its quotation, so both columns are null together.
    c.push_back({QStringLiteral("QUOTESEQ"), l.QuoteID > 0 ? QVariant(l.QuoteSeq) : QVariant()});
}

void TdmSalesOrder::SetCustomerID(int customerID)
{
    // Setting the same customer again skips this question but still runs the rest, which refreshes
    // the terms and the down payment account.
    if (customerID != FHeader.CustomerID)
        CheckChangeAllowed();
    // ITEMNO '-1' marks a down payment line on an invoice. Once one exists for the stored order,
    // its customer can no longer be exchanged.
    if (!FNew && customerID != FHeader.CustomerID &&
        SelectExists(Sql(), QStringLiteral("select 1 from ARINVDET where ITEMNO = '-1' and SOID = ?"), {FHeader.ID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {strDownPayment.Text()}));
    // The base call comes before the account lookups because they compare against
    // FHeader.CurrencyID, which has to be the new customer's by then.
    TdmSalesDocument::SetCustomerID(customerID);
    // The customer's terms, else the cash-on-delivery term; the advance account of its currency.
    TIBSQL& q = Sql();
    // The fallbacks run from left to right: a customer with TERMSID 4 gets 4, one without gets the
    // lowest cash-on-delivery TERMID, and 0 remains when there is neither. RDB$DATABASE is
    // Firebird's one-row system table, so a result comes back even for an unknown customer.
    FTerms = SelectInteger(q, QStringLiteral("select coalesce((select TERMSID from PERSONDATA where ID = ?), (select "
                                             "first 1 TERMID from TERMOPMT where COD = 1 order by TERMID), 0) from "
                                             "RDB$DATABASE"),
                           {customerID});
    // An account that no longer exists yields currency 0 through the max and coalesce, so it is
    // dropped as well unless the header's currency is 0 too.
    if (!FDPAccount.isEmpty() &&
        SelectInteger(q, QStringLiteral("select coalesce(max(CURRENCYID), 0) from GLACCNT where GLACCOUNT = ?"),
                      {FDPAccount}) != FHeader.CurrencyID)
        FDPAccount.clear();
    // The advance account of the customer's currency, when it may take the down payment.
    if (FDPAccount.isEmpty()) {
        // The default account passes the same test as one typed in by hand. If it fails, the order
        // simply has no down payment account.
        const QString advance = GetDefAccntByNumberName(q, FHeader.CurrencyID, QStringLiteral("Advance Sales"));
        if (!advance.isEmpty() && IsDPAccount(advance))
            FDPAccount = advance;
    }
}

// Another item on a line: the line takes the new item's description, discount, tax codes, custom
// fields and first unit, and loses its department and project. An order with a down payment
// keeps the line's price and quantity; otherwise the line is priced at the customer's level for
// one unit. A closed line, a group line, a group member and a line others took from keep their
// item.
void TdmSalesOrder::SetLineItem(int i, const QString& itemNo)
{
    const QString item = itemNo.trimmed();
    // This is a copy on purpose, so the checks below keep looking at the line as it was before the
    // change.
    const TSalesDocumentLine old = EditLine(i);
    // Entering the same item again ends here, before any check can refuse it and before price or
    // description are reset.
    if (item == old.ItemNo)
        return;
    CheckChangeAllowed();
    if (old.Closed)
        throw Exception(MSG_SO_UNCHECK_ITEM.Text());
    if (old.ItemType == 3)
        throw Exception(MSG_SO_GROUP_NO_CHANGE.Text());
    // A member is recognised by its group sequence or by a description that starts with two
    // dashes, so a line that carries only the dashes is covered too.
    if (old.GroupSeq > 0 || old.Description.trimmed().startsWith(QLatin1String("--")))
        throw Exception(MSG_SO_GROUP_COMPONENT_NO_CHANGE.Text());
    CheckItemEntered(item);
    CheckNotDownPaymentItem(item);
    if (old.Taken.Raw() > 0)
        throw Exception(Format(MSG_CANNOT_CHANGE.Text(), {STR_ITEMNO.Text()}));
    // The new item is loaded into a separate line and checked before the order is touched, so an
    // unknown item or one with sub-items leaves the old line as it was.
    TSalesDocumentLine fresh;
    fresh.ItemNo = item;
    LoadItem(fresh);
    TPostItem::CheckItemNotParent(Sql(), item);
    const bool keepPrice = FDP.Raw() != 0;
    // The item change and the expansion of a group run inside one ChangeLinesWhole call, so they
    // are handled as a single change of the lines.
    ChangeLinesWhole([&] {
        ChangeLine(i, [&](TSalesDocumentLine& l) {
            l.ItemNo = fresh.ItemNo;
            l.ItemType = fresh.ItemType;
            l.Description = fresh.Description;
            l.DiscPC = fresh.DiscPC;
            l.TaxCodes = fresh.TaxCodes;
            for (int k = 0; k < 10; ++k)
                l.Reserved[k] = fresh.Reserved[k];
            l.ItemUnit = fresh.ItemUnit;
            l.UnitRatio = fresh.UnitRatio;
            // Ids and their displayed numbers are cleared together, because the line holds both
            // and they have to agree.
            l.DeptID = 0;
            l.ProjectID = 0;
            l.DeptNo.clear();
            l.ProjectNo.clear();
            if (!keepPrice) {
                l.UnitPrice = fresh.UnitPrice;
                l.Quantity = fresh.Quantity;
            }
        });
        // The type is read from the stored line after the change, so the new item decides: putting
        // a group item on an ordinary line adds its members here.
        if (FLines[size_t(i)].ItemType == 3)
            ExpandGroup(i, true);
    });
}

void TdmSalesOrder::SetDP(Currency amount)
{
    // The question comes before BeginEdit in this and the other setters, so a refused change
    // neither starts an edit nor alters a field.
    CheckChangeAllowed();
    BeginEdit();
    // An amount of zero has a further effect on saving: AddHeaderColumns then also sets GLHIST to
    // null.
    FDP = amount;
}

// An account for the order's down payment: a payable (the kind a new company's advance sales
// account is) or other current liability of the customer's currency, in use, no parent.
bool TdmSalesOrder::IsDPAccount(const QString& account)
{
    // A SUSPENDED column that is null counts as in use. An account that is the parent of another
    // is refused, since bookings go to the lowest level.
    return SelectExists(Sql(), QStringLiteral("select 1 from GLACCNT a where a.GLACCOUNT = ? and a.CURRENCYID = ? and "
                                              "a.ACCOUNTTYPE in (13, 14) and "
                                              "coalesce(a.SUSPENDED, 0) = 0 and not exists (select 1 from GLACCNT c where "
                                              "c.PARENTACCOUNT = a.GLACCOUNT)"),
                        {account, FHeader.CurrencyID});
}

void TdmSalesOrder::SetDPAccount(const QString& account)
{
    CheckChangeAllowed();
    const QString a = account.trimmed();
    // An empty text passes without a lookup and clears the account.
    if (!a.isEmpty() && !IsDPAccount(a))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ACCOUNT.Text() + QStringLiteral(" '") + a +
                                                                QLatin1Char('\'')}));
    // This return stands before the invoice test, so confirming the present account again is not
    // refused for an order billed together with others.
    if (a == FDPAccount)
        return;
    // An order billed on one invoice with other orders keeps the account that invoice used.
    if (!FNew) {
        TIBSQL& q = Sql();
        const int invoice = SelectInteger(q, QStringLiteral("select first 1 ARINVOICEID from ARINVDET where SOID = ?"),
                                          {FHeader.ID});
        // If the invoice holds lines of orders 7 and 9 the count is 2 and the change is refused;
        // with lines of order 7 alone it is 1 and the account may change. Lines without an order
        // are null and are not counted.
        if (invoice > 0 &&
            SelectInteger(q, QStringLiteral("select count(distinct SOID) from ARINVDET where ARINVOICEID = ?"),
                          {invoice}) > 1)
            throw Exception(Format(MSG_CANNOT_CHANGE.Text(), {STR_DP_ACCNT.Text()}));
    }
    BeginEdit();
    FDPAccount = a;
}

void TdmSalesOrder::SetPONo(const QString& number)
{
    CheckChangeAllowed();
    BeginEdit();
    // A longer number is cut to 30 characters without a message, whereas SetFOB refuses a text
    // that is too long.
    FPONo = number.left(30);
}

void TdmSalesOrder::SetEstShipDate(TDateTime date)
{
    CheckChangeAllowed();
    BeginEdit();
    FEstShipDate = date;
}

void TdmSalesOrder::SetTerms(int termID)
{
    CheckChangeAllowed();
    // An id of zero or below means no terms and needs no lookup. CheckBeforeSave later fills in a
    // default for it.
    if (termID > 0 && !SelectExists(Sql(), QStringLiteral("select 1 from TERMOPMT where TERMID = ?"), {termID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QString::number(termID)}));
    BeginEdit();
    FTerms = termID > 0 ? termID : 0;
}

void TdmSalesOrder::SetShipVia(int shipID)
{
    CheckChangeAllowed();
    if (shipID > 0 && !SelectExists(Sql(), QStringLiteral("select 1 from SHIPMENT where SHIPID = ?"), {shipID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QString::number(shipID)}));
    BeginEdit();
    // Zero stands for no shipment method and is written as null. Unlike the terms, it gets no
    // default on saving.
    FShipVia = shipID > 0 ? shipID : 0;
}

void TdmSalesOrder::SetFOB(const QString& text)
{
    CheckChangeAllowed();
    // The length is tested before BeginEdit, so a text of 21 characters leaves both the field and
    // the edit state alone.
    if (text.length() > 20)
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {QStringLiteral("FOB")}));
    BeginEdit();
    FFOB = text;
}

void TdmSalesOrder::SetFreightAccount(const QString& account)
{
    CheckChangeAllowed();
    const QString a = account.trimmed();
    // The account has to be of type 17 or 21, in use and without sub-accounts. Its currency is not
    // compared with the order's, as it is for the down payment account.
    if (!a.isEmpty() &&
        !SelectExists(Sql(), QStringLiteral("select 1 from GLACCNT a where a.GLACCOUNT = ? and a.ACCOUNTTYPE in (17, 21) "
                                            "and coalesce(a.SUSPENDED, 0) = 0 and not exists (select 1 from GLACCNT c "
                                            "where c.PARENTACCOUNT = a.GLACCOUNT)"),
                      {a}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ACCOUNT.Text() + QStringLiteral(" '") + a +
                                                                QLatin1Char('\'')}));
    BeginEdit();
    FFreightAccount = a;
}

void TdmSalesOrder::SetClosed(bool closed)
{
    CheckChangeAllowed();
    BeginEdit();
    FHeader.Closed = closed;
    for (TSalesDocumentLine& l : FLines) {
        // Reopening leaves fully delivered lines closed. With a quantity of 10, a line with 4
        // taken opens again and one with 10 taken stays closed, while a service line (type 2)
        // opens whatever was taken of it.
        if (closed)
            l.Closed = true;
        else if (l.Closed && (l.Taken < l.Quantity || l.ItemType == 2))
            l.Closed = false;
    }
}

// ---- saving

// ---- selling below cost

namespace {

// Either the company's setting or the user's own is enough to turn a sale below cost into an
// error. The preference data may be absent, and then the user's setting decides alone.
bool UnderCostIsError()
{
    const TPreferenceData* p = GetPreferenceData();
    return (p && p->CompanyErrorUnderCOGS) || TPreferenceData::GetErrorUnderCOGS();
}

bool UnderCostIsWarning()
{
    // The error setting wins over the warning, so the two functions do not both answer true for
    // the same settings.
    if (UnderCostIsError())
        return false;
    const TPreferenceData* p = GetPreferenceData();
    return (p && p->CompanyWarningUnderCOGS) || TPreferenceData::GetWarningUnderCOGS();
}

} // namespace

// What the line's quantity costs against what it sells for, both in the company's currency.
// A grouping line costs what its members cost for its quantity; members are not checked alone.
bool TdmSalesOrder::IsUnderCost(const TSalesDocumentLine& l)
{
    // Stock items (type 0) and groups (type 3) are compared. A line without a positive quantity
    // has nothing to compare and passes.
    if ((l.ItemType != 0 && l.ItemType != 3) || l.GroupSeq > 0 || l.Quantity.Raw() <= 0)
        return false;
    TIBSQL& q = Statement("item cost");
    // Costs are asked for in base units: 2 boxes with a ratio of 12 are 24 pieces. A ratio that is
    // missing or not positive counts as 1.
    const Currency baseQty = l.Quantity * (l.UnitRatio.Raw() > 0 ? l.UnitRatio : Currency(1));
    Currency cost;
    const auto costOf = [&](const QString& item, Currency quantity) {
        ExecSQLValues(q, QStringLiteral("select COST from GET_ITEMCOST(?, ?, ?, -1)"),
                      {item, QVariant::fromValue(FHeader.Date), Cur(quantity)});
        // An item for which the procedure returns no row costs zero, so it does not trigger the
        // warning on its own.
        const Currency c = q.Eof() ? Currency() : CurOf(q, 0);
        q.Close();
        return c;
    };
    if (l.ItemType == 0) {
        cost = costOf(l.ItemNo, baseQty);
    } else {
        struct Member {
            QString Item;
            Currency Quantity;
            QString Unit;
        };
        // The members are collected first because the loop below runs further queries on the same
        // statement, which would end an open result set.
        std::vector<Member> members;
        ExecSQLValues(q, QStringLiteral("select ITEMNO, QUANTITY, ITEMUNIT from GROUPDET where GROUPNO = ?"), {l.ItemNo});
        for (; !q.Eof(); q.Next())
            members.push_back({q.Fields(0).AsString(), CurOf(q, 1), q.Fields(2).AsString()});
        q.Close();
        // the inventory members, each in base units of its unit
        TInfo_Item item;
        for (const Member& m : members) {
            item.LoadItem(q, m.Item);
            // Members that were deleted or are not stock items add nothing to the cost.
            if (!item.Found || item.ItemType != 0)
                continue;
            const Currency ratio = item.HasUnit(m.Unit) ? item.GetUnitRatio(m.Unit) : Currency(1);
            // A member with quantity 2 in a unit of 6 pieces, in a group sold 3 times, is costed
            // for 2 * 6 * 3 = 36 pieces. Without the unit on the item its ratio counts as 1.
            cost += costOf(m.Item, m.Quantity * ratio * baseQty);
        }
    }
    const Currency rate = FHeader.Rate.Raw() > 0 ? FHeader.Rate : Currency(1);
    // RateType decides the direction of the conversion. An amount of 100 at rate 4 becomes 25 when
    // the type is not zero and 400 when it is. The rate was raised to 1 above if it was not
    // positive, so there is no division by zero.
    const Currency sold = FHeader.RateType != 0 ? l.Amount / rate : l.Amount * rate;
    // Selling exactly at cost passes.
    return cost > sold;
}

bool TdmSalesOrder::ConfirmUnderCost(const TSalesDocumentLine& l)
{
    // The cheap tests come first, so the cost queries run only when a result could matter.
    if (!CheckUnderCostEnabled || FUnderCostAsked)
        return true;
    const bool error = UnderCostIsError();
    if (!error && !UnderCostIsWarning())
        return true;
    if (!IsUnderCost(l))
        return true;
    // As an error the sale is refused without a question; the callback below is for the warning
    // alone.
    if (error)
        throw Exception(Format(MSG_SO_UNDER_COST.Text(), {l.ItemNo}));
    // Without a window to ask, a warning counts as accepted.
    if (!OnConfirmUnderCost)
        return true;
    bool dontAskAgain = false;
    const bool yes = OnConfirmUnderCost(Format(MSG_SO_UNDER_COST_WARNING.Text(), {l.ItemNo}), dontAskAgain);
    // The wish not to be asked again is kept whatever the answer was. A "no" together with it
    // still refuses this line, and further lines are then no longer checked by this object.
    if (dontAskAgain) {
        TRegIniFile(QString::fromLatin1(KestrovaRegistryKey))
            .WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("WarningUnderCOGS"), false);
        FUnderCostAsked = true;
    }
    return yes;
}

void TdmSalesOrder::LineChanged(int i)
{
    const TSalesDocumentLine& l = Line(i);
    // The line is checked right here, so it no longer has to wait for the check at saving.
    FUnderCostLines.remove(l.Seq);
    if (!ConfirmUnderCost(l))
        Abort();
}

// A new line is only marked, because its price may still be missing and a check now would compare
// the cost with zero.
void TdmSalesOrder::LineAdded(int i) { FUnderCostLines.insert(Line(i).Seq); }

// New prices can push any line below cost, so each one is marked again for the check at saving.
// The flag passed in makes no difference to that.
void TdmSalesOrder::LinesRepriced(bool)
{
    for (const TSalesDocumentLine& l : FLines)
        FUnderCostLines.insert(l.Seq);
}

// The lines appended or copied since the last check, now that their prices are entered.
void TdmSalesOrder::RecheckUnderCostLines()
{
    for (const TSalesDocumentLine& l : FLines)
        if (FUnderCostLines.contains(l.Seq) && !ConfirmUnderCost(l))
            Abort();
    // The marks are cleared after the whole loop has passed. When a line is refused the exception
    // skips this, so the next save checks the marked lines again.
    FUnderCostLines.clear();
}

void TdmSalesOrder::CheckBeforeSave()
{
    // Any of these steps may throw and so stop the save. The cost check comes before terms,
    // Proceed and Closed are filled in, so a refusal there leaves those fields as they were.
    RaiseItemChanged(FLinesChangedByOthers ? 1 : 0);
    RecheckUnderCostLines();
    TIBSQL& q = Sql();
    // An order without terms takes the lowest TERMID, or stays at 0 when the table of terms is
    // empty.
    if (FTerms <= 0)
        FTerms = SelectInteger(q, QStringLiteral("select coalesce(min(TERMID), 0) from TERMOPMT"));
    // Every line delivered proceeds the order; every line closed closes it.
    if (!FHeader.Closed) {
        // Both flags start from whether there are lines at all, so an empty order is neither
        // proceeded nor closed.
        bool allDone = !FLines.empty(), allClosed = !FLines.empty();
        for (const TSalesDocumentLine& l : FLines) {
            allDone = allDone && l.Taken >= l.Quantity;
            allClosed = allClosed && l.Closed;
        }
        // Delivery is tested first. Lines with 5 of 5 and 3 of 3 taken proceed the order even if
        // they are closed too; with 5 of 5 and 1 of 3 taken and both closed, the order is closed
        // instead.
        if (allDone)
            FHeader.Proceed = true;
        else if (allClosed)
            FHeader.Closed = true;
    }
    // These checks follow the step above because CheckCreditLimit turns the sign of the amount
    // according to FHeader.Closed, which may just have been set.
    CheckOverdueInvoices();
    CheckCreditLimit();
    CheckDPOverOrder();
}

// A customer with a number of days of credit and an invoice older than that still owing.
void TdmSalesOrder::CheckOverdueInvoices()
{
    TIBSQL& q = Sql();
    ExecSQLValues(q, QStringLiteral("select NAME, coalesce(CREDITLIMITDAYS, 0) from PERSONDATA where ID = ?"),
                  {FHeader.CustomerID});
    // Both values are taken before the statement is closed, as the next query reuses it.
    const QString name = q.Eof() ? QString() : q.Fields(0).AsString();
    const int days = q.Eof() ? 0 : IntOf(q, 1);
    q.Close();
    // Zero or null days mean the customer has no such limit, and no invoice is looked up.
    if (days <= 0)
        return;
    if (!TARInvoice().HasOverdueInvoices(q, FHeader.CustomerID, FHeader.Date, days))
        return;
    const QString text = Format(MSG_SO_OVERDUE_INVOICE.Text(), {name, days});
    RefuseOverLimit(text);
}

// A clerk without the right to pass the customer's limits is refused, one with it asked; either
// way the item column is focused before the refusal.
void TdmSalesOrder::RefuseOverLimit(const QString& text)
{
    const auto focusItems = [this] {
        if (OnSetFocusDBGrid)
            OnSetFocusDBGrid(QStringLiteral("ITEMNO"));
    };
    // Without the right there is no way past this point. With the right, the user is asked if a
    // callback is set, and a missing callback lets the order through.
    if (!FRightOverLimit) {
        focusItems();
        throw Exception(text);
    }
    if (OnConfirmOverLimit && !OnConfirmOverLimit(text + QStringLiteral(", ") + MSG_DO_YOU_WANT_CONT.Text())) {
        focusItems();
        Abort();
    }
}

void TdmSalesOrder::CheckCreditLimit()
{
    TIBSQL& q = Sql();
    const TSalesDocumentHeader& h = FHeader;
    // A closed order enters the limit with its amount negated. A total of 100 is tested as 100
    // while the order is open and as -100 once it is closed.
    const int sign = h.Closed ? -1 : 1;
    Currency amount = h.Total;
    // In a foreign currency both taxes are left out: a total of 110 with 10 of tax is tested as
    // 100. A currency id of 0 is treated like the home currency.
    if (h.CurrencyID > 0 && h.CurrencyID != HomeCurrency())
        amount -= h.Tax1DocAmount + h.Tax2DocAmount;
    if (sign < 0)
        amount = -amount;
    TARInvoice ask;
    if (!ask.IsCreditLimitExceeded(q, h.CustomerID, amount, h.Date))
        return;
    RefuseOverLimit(Format(MSG_LIMIT_EXCEEDED.Text(), {SalesText::CUSTOMER_CREDIT.Text()}));
}

void TdmSalesOrder::CheckDPOverOrder()
{
    // A new order has no id that an invoice line could refer to, so there is nothing to add up.
    if (FNew)
        return;
    const Currency billed = SelectCurrency(Sql(), QStringLiteral("select coalesce(sum(BRUTOUNITPRICE), 0) from ARINVDET "
                                                                 "where ITEMNO = '-1' and SOID = ?"),
                                           {FHeader.ID});
    // Down payments that equal the order's total are accepted. Above it the user may still go on,
    // and without a callback nobody is asked.
    if (billed <= FHeader.Total)
        return;
    const QString text =
        Format(MSG_SO_LARGER_THAN.Text(), {strDownPayment.Text(), MENU_ACTIVITIES_SALES_SALESORDER.Text()});
    if (OnGetContinueOverDP && !OnGetContinueOverDP(text))
        Abort();
}

void TdmSalesOrder::AfterWrite()
{
    // The taken quantities are recounted from stored rows, so this has to run after the order's
    // lines have been written.
    UpdateQuotationsTaken();
    TIBSQL& q = Sql();
    // The freight account offered to the next order, and the default period moved on to the
    // order's date when it lies later.
    if (!FFreightAccount.isEmpty())
        SaveLastFreightAccount(q, FFreightAccount, 0, FHeader.Date);
    AdvanceDefaultPeriodUnlessHeld(FDatabase, FTransaction, q, FHeader.Date);
}

TdmSalesOrder::~TdmSalesOrder() = default;

void TdmSalesOrder::CheckChangeAllowed()
{
    if (FNew || !OnRaiseFulRecvCloseSO)
        return;
    // Asked before every change, not only once the order was found locked: a change the window
    // lets pass first (a service line of a proceeded order) opens nothing else of it.
    bool locked = true;
    // The first argument being true asks the window to refuse by throwing. The value it leaves in
    // locked is not read here, so a callback that merely sets it does not stop the change.
    OnRaiseFulRecvCloseSO(true, locked);
}

// An order the window counts as done is stored as it stands: what it already holds passed its
// checks when it was entered.
bool TdmSalesOrder::SavesWithoutChecks() const
{
    if (FNew || !OnRaiseFulRecvCloseSO)
        return false;
    bool locked = false;
    // With false the window only reports whether the order counts as done and is not asked to
    // refuse. New orders, and callers without a window, go through the checks.
    OnRaiseFulRecvCloseSO(false, locked);
    return locked;
}

// The lists the order draws on, and for a stored order its own row and the down payments
// received for it.
QStringList TdmSalesOrder::ListEventNames() const
{
    QStringList names{QStringLiteral("AR_INVOICE"),  QStringLiteral("COMPANY"),  QStringLiteral("DEPARTMENT"),
                      QStringLiteral("GL_ACCOUNT"),  QStringLiteral("PERSON_DATA"), QStringLiteral("PROJECTDATA"),
                      QStringLiteral("SALES_ORDER"), QStringLiteral("SALESMAN"), QStringLiteral("SHIPMENT"),
                      QStringLiteral("SODET"),       QStringLiteral("TEMPLATE"), QStringLiteral("TERMS_OF_PMT")};
    if (!IsNewDocument() && Header().ID > 0)
        names << QStringLiteral("SALES_ORDER%1").arg(Header().ID) << QStringLiteral("ARSOPMT%1").arg(Header().ID);
    return names;
}

void TdmSalesOrder::ListEventAlert(const QString& eventName)
{
    // The plain names are sorted out first, because the prefix test below would also match
    // SALES_ORDER and take a change of some other order for a change of this one.
    if (eventName == QLatin1String("SALES_ORDER") || eventName == QLatin1String("SODET"))
        return;
    if (eventName.startsWith(QLatin1String("SALES_ORDER"))) {
        // This order's row was written. The fact is only noted here, and the fields stay as they
        // are.
        FHeaderChangedByOthers = true;
        return;
    }
    if (eventName.startsWith(QLatin1String("ARSOPMT"))) {
        // A down payment received for the order: the order and its footer as they stand now.
        RereadIfUntouched();
        if (OnLookupChanged)
            OnLookupChanged(eventName);
        return;
    }
    if (eventName == QLatin1String("AR_INVOICE")) {
        // What invoices took of the lines, as it stands now.
        RereadIfUntouched();
    } else if ((FNew || FEditing) && !Saving()) {
        // Only a document being entered or changed is examined, and not during its own save. Each
        // branch tests the values that refer to the changed list and empties those whose row is
        // gone.
        TGoneValues v(FDatabase, FTransaction);
        TSalesDocumentHeader& h = FHeader;
        if (eventName == QLatin1String("GL_ACCOUNT")) {
            v.Check(FFreightAccount, QString(), "select 1 from GLACCNT where GLACCOUNT = ?");
        } else if (eventName == QLatin1String("SHIPMENT")) {
            v.Check(FShipVia, 0, "select 1 from SHIPMENT where SHIPID = ?");
        } else if (eventName == QLatin1String("TERMS_OF_PMT")) {
            v.Check(FTerms, 0, "select 1 from TERMOPMT where TERMID = ?");
        } else if (eventName == QLatin1String("SALESMAN")) {
            v.Check(h.SalesmanID, 0, "select 1 from SALESMAN where SALESMANID = ?");
        } else if (eventName == QLatin1String("PERSON_DATA")) {
            // A customer with lines stays: the save is refused with it.
            if (FLines.empty() && v.Gone(h.CustomerID, "select 1 from PERSONDATA where ID = ? and PERSONTYPE = 0")) {
                // Currency and down payment account were derived from the customer, so they go
                // with it.
                h.CustomerID = 0;
                h.CurrencyID = 0;
                FDPAccount.clear();
                v.SetCleared();
            }
        } else if (eventName == QLatin1String("TEMPLATE")) {
            if (v.Gone(h.TemplateID, "select 1 from TEMPLATE where TEMPLATEID = ? and TEMPLATETYPE = 1")) {
                // A deleted template is replaced by the default one and not by an empty value.
                h.TemplateID = FPoster->GetDefaultTemplateID(v.Statement());
                v.SetCleared();
            }
        } else if (eventName == QLatin1String("DEPARTMENT")) {
            for (TSalesDocumentLine& l : FLines) {
                v.Check(l.DeptID, 0, "select 1 from DEPARTMENT where DEPTID = ?");
                // The displayed number follows the id, so a line whose department is gone does not
                // go on showing it.
                if (l.DeptID == 0)
                    l.DeptNo.clear();
            }
        } else if (eventName == QLatin1String("PROJECTDATA")) {
            for (TSalesDocumentLine& l : FLines) {
                v.Check(l.ProjectID, 0, "select 1 from PROJECT where PROJECTID = ?");
                if (l.ProjectID == 0)
                    l.ProjectNo.clear();
            }
        }
        // Emptied values differ from the stored row, so the document has to count as modified or
        // the change would not be saved.
        if (v.Cleared())
            FModified = true;
    }
    if (OnLookupChanged)
        OnLookupChanged(eventName);
}

void TdmSalesOrder::DocumentOpened()
{
    // The flags describe the document that was open before and would otherwise be carried over to
    // this one.
    FProcessedLock = false;
    FLinesChangedByOthers = false;
    FHeaderChangedByOthers = false;
    if (IsRegisterEvent && FDatabase)
        RegisterEvents();
    TakeRememberedCustomer(RememberCustomer, LastCustomerModule);
}

void TdmSalesOrder::DocumentSaved(bool wasNew)
{
    KeepRememberedCustomer(wasNew, LastCustomerModule);
    // A new order, stored now, is followed by its own names from here on.
    if (wasNew && IsRegisterEvent && FDatabase && FEvents)
        RegisterEvents();
}

void TdmSalesOrder::LockQuotations(const QSet<int>& quoteIDs)
{
    TIBSQL& q = Statement("quotation lock");
    TPost_Quotation lock;
    // The first quotation that cannot be locked ends the loop, and its number is looked up so that
    // the message can name it. An empty set locks nothing.
    for (int id : quoteIDs)
        if (!lock.LockRecord(q, id, true)) {
            const QString number = SelectText(q, QStringLiteral("select QUOTENO from QUOTATION where QUOTEID = ?"), {id});
            throw Exception(Format(MSG_QUOTATION_BEING_EDITED.Text(), {number}));
        }
}

void TdmSalesOrder::EditStarted()
{
    FProcessedLock = false;
    // Asked with false, so starting an edit is not refused here; the answer is kept in
    // FProcessedLock.
    if (OnRaiseFulRecvCloseSO)
        OnRaiseFulRecvCloseSO(false, FProcessedLock);
    // Several lines often come from the same quotation, and the set makes sure that it is locked
    // once.
    QSet<int> quotes;
    for (const TSalesDocumentLine& l : FLines)
        if (l.QuoteID > 0)
            quotes.insert(l.QuoteID);
    LockQuotations(quotes);
}

// What orders took of each quotation line the order's lines come from, now and when opened.
void TdmSalesOrder::UpdateQuotationsTaken()
{
    QSet<int> quotes;
    for (const TSalesDocumentLine& l : FLines)
        if (l.QuoteID > 0)
            quotes.insert(l.QuoteID);
    // Lines as they were stored count as well. If the order took from quotations 3 and 5 and now
    // keeps only lines of 5, quotation 3 has to be recounted too or its quantity would stay taken.
    for (const TSalesDocumentLine& l : FStoredLines)
        if (l.QuoteID > 0)
            quotes.insert(l.QuoteID);
    TIBSQL& q = Statement("quotation taken");
    // Held first: a clerk changing one of them rewrites the same lines.
    LockQuotations(quotes);
    for (int id : quotes) {
        // TOTALUSED is in base units and QTYSHIP in the quoted unit: 24 pieces used at a ratio of
        // 12 are stored as 2. A ratio of null or zero divides by 1.
        ExecSQLValues(q, QStringLiteral("update QUOTATIONDET d set d.QTYSHIP = (select TOTALUSED from GET_QTY_QUOTE(d.QUOTEID, "
                                        "d.SEQ)) / iif(coalesce(d.UNITRATIO, 0) = 0, 1, d.UNITRATIO) where d.QUOTEID = ?"),
                      {id});
        q.Close();
        // This follows the update because the quotation's state depends on the QTYSHIP just
        // written.
        UpdateQuotationProceed(q, id);
    }
}

// ---- copying quotations

void TdmSalesOrder::CopyQuotations(const std::vector<int>& quoteIDs)
{
    // The work runs in stages: read the quotations, check and lock them, ask the user, and only
    // then change the order. A refusal in the earlier stages therefore has nothing to undo.
    if (quoteIDs.empty())
        return;
    CheckChangeAllowed();
    TIBSQL& q = Sql();
    struct Quote {
        int ID;
        QString Number;
        int CustomerID;
        Currency Rate;
        bool Inclusive, Taxable;
        int SalesmanID;
        Currency CashDiscount;
        int Tax1ID, Tax2ID;
        QString Description;
        QString QuoteTo[5];
        // the tax codes and rates the quotation was priced at (null: none kept)
        QVariant Tax1Code, Tax1Rate, Tax2Code, Tax2Rate;
    };
    std::vector<Quote> quotes;
    for (int id : quoteIDs) {
        ExecSQLValues(q, QStringLiteral("select QUOTENO, CUSTOMERID, RATE, TAXINCLUSIVE, CUSTOMERISTAXABLE, SALESMANID, "
                                        "CASHDISCOUNT, TAX1ID, TAX2ID, DESCRIPTION, QUOTETO1, QUOTETO2, QUOTETO3, "
                                        "QUOTETO4, QUOTETO5, TAX1CODE, TAX1RATE, TAX2CODE, TAX2RATE from QUOTATION "
                                        "where QUOTEID = ?"),
                      {id});
        // A quotation deleted since it was picked stops the whole copy, not just its own part.
        if (q.Eof()) {
            q.Close();
            throw Exception(MSG_DATAHASDELETE.Text());
        }
        // The order of these values has to match the members of Quote, since the struct is filled
        // by position. A null rate counts as 1.
        quotes.push_back({id, q.Fields(0).AsString(), IntOf(q, 1), q.Fields(2).IsNull() ? Currency(1) : CurOf(q, 2),
                          IntOf(q, 3) == 1, IntOf(q, 4) == 1, IntOf(q, 5), CurOf(q, 6), IntOf(q, 7), IntOf(q, 8),
                          q.Fields(9).AsString()});
        for (int k = 0; k < 5; ++k)
            quotes.back().QuoteTo[k] = q.Fields(10 + k).AsString();
        // A null column stays an invalid QVariant, which is how "none kept" is told apart from a
        // code that was kept empty.
        const auto kept = [&q](int i, bool text) {
            return q.Fields(i).IsNull() ? QVariant()
                                        : text ? QVariant(q.Fields(i).AsString().trimmed()) : QVariant::fromValue(CurOf(q, i));
        };
        quotes.back().Tax1Code = kept(15, true);
        quotes.back().Tax1Rate = kept(16, false);
        quotes.back().Tax2Code = kept(17, true);
        quotes.back().Tax2Rate = kept(18, false);
        q.Close();
    }
    for (const Quote& x : quotes) {
        // An order has one exchange rate, so quotations with different rates cannot share it. They
        // must also belong to the order's customer, or to the first quotation's if the order has
        // none yet.
        if (x.Rate != quotes.front().Rate)
            throw Exception(MSG_SO_DIFFERENT_RATE.Text());
        const int customer = FHeader.CustomerID > 0 ? FHeader.CustomerID : quotes.front().CustomerID;
        if (x.CustomerID != customer)
            throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_CUSTOMER.Text()}));
    }
    // Held before the clerk is asked anything: one another clerk is changing is refused at once.
    TPost_Quotation lock;
    for (const Quote& x : quotes)
        if (!lock.LockRecord(q, x.ID, true))
            throw Exception(Format(MSG_QUOTATION_BEING_EDITED.Text(), {x.Number}));
    bool someInclusive = false, someExclusive = false;
    for (const Quote& x : quotes)
        (x.Inclusive ? someInclusive : someExclusive) = true;
    // The question is put only when inclusive and exclusive quotations are mixed. Without a
    // callback the copy goes on.
    if (someInclusive && someExclusive && OnConfirmInclusiveTax &&
        !OnConfirmInclusiveTax(SalesFormText::QUOTATIONS_INCLUSIVE.Text()))
        Abort();

    // Lines of items suspended since stay behind; the clerk is told which first.
    for (const Quote& x : quotes) {
        QStringList items;
        ExecSQLValues(q, QStringLiteral("select q.ITEMNO from QUOTATIONDET q join ITEM i on i.ITEMNO = q.ITEMNO where "
                                        "q.QUOTEID = ? and coalesce(q.CLOSED, 0) = 0 and q.QUANTITY > coalesce(q.QTYSHIP, "
                                        "0) and i.SUSPENDED = 1 order by q.SEQ"),
                      {x.ID});
        for (; !q.Eof(); q.Next())
            items << q.Fields(0).AsString();
        q.Close();
        if (items.isEmpty())
            continue;
        const QString text =
            Format(MSG_ERROR_KEY_VIOLATE_6.Text(),
                   {Format(MSG_SO_ITEM_ON_DOCUMENT.Text(),
                           {items.join(QStringLiteral(", ")), STR_QUOTATION.Text() + QLatin1Char(' ') + x.Number})}) +
            QLatin1Char('\r') + MSG_DO_YOU_WANT_CONT.Text();
        // Here a missing callback stops the copy, the opposite of the tax question above, so lines
        // are not left behind unannounced.
        if (!OnConfirmSuspendedItems || !OnConfirmSuspendedItems(text))
            Abort();
    }

    // Header, lines and modified flag are copied before the first change, for the handler at the
    // end to put back.
    const TSalesDocumentHeader header = FHeader;
    const std::vector<TSalesDocumentLine> lines = FLines;
    const bool wasModified = FModified;
    try {
        // An order that already has a customer keeps its terms and account; the check above made
        // sure it is the same customer. This has to precede the values below, which replace header
        // fields.
        if (FHeader.CustomerID <= 0)
            SetCustomerID(quotes.front().CustomerID);
        BeginEdit();
        // The last quotation gives its taxes and description; one taxable or inclusive
        // quotation makes the order so.
        TSalesDocumentHeader& h = FHeader;
        const Quote& last = quotes.back();
        h.Rate = last.Rate;
        h.CustomerIsTaxable = false;
        h.InclusiveTax = false;
        Currency discount;
        for (const Quote& x : quotes) {
            // The last quotation that names a salesman decides, and one without leaves the earlier
            // choice. The cash discounts are added up.
            if (x.SalesmanID > 0)
                h.SalesmanID = x.SalesmanID;
            h.CustomerIsTaxable = h.CustomerIsTaxable || x.Taxable;
            h.InclusiveTax = h.InclusiveTax || x.Inclusive;
            discount += x.CashDiscount;
        }
        h.Tax1ID = last.Tax1ID;
        h.Tax2ID = last.Tax2ID;
        // The present code and rate are loaded first as the fallback, and the kept values below
        // replace them one by one.
        LoadTax(h.Tax1ID, h.Tax1Code, h.Tax1Rate);
        LoadTax(h.Tax2ID, h.Tax2Code, h.Tax2Rate);
        // The codes and rates the quotation was priced at, where it kept them (a rate changed
        // since does not reprice what was quoted).
        if (h.Tax1ID > 0 && last.Tax1Code.isValid())
            h.Tax1Code = last.Tax1Code.toString();
        if (h.Tax1ID > 0 && last.Tax1Rate.isValid())
            h.Tax1Rate = last.Tax1Rate.value<Currency>();
        if (h.Tax2ID > 0 && last.Tax2Code.isValid())
            h.Tax2Code = last.Tax2Code.toString();
        if (h.Tax2ID > 0 && last.Tax2Rate.isValid())
            h.Tax2Rate = last.Tax2Rate.value<Currency>();
        // When none of the quotations is taxable the codes go, and prices cannot include a tax
        // that is not charged.
        if (!h.CustomerIsTaxable) {
            h.Tax1Code.clear();
            h.Tax2Code.clear();
            h.InclusiveTax = false;
        }
        h.Description = last.Description;
        for (int k = 0; k < 5; ++k)
            h.ShipTo[k] = last.QuoteTo[k];
        // The discount is set as an amount at the end, so a percentage left in the header must not
        // compete with it.
        h.CashDiscPC.clear();
        // Lines already on the order are priced again, because rate and taxes may have changed
        // under them.
        for (TSalesDocumentLine& l : FLines)
            PriceLine(l);

        for (const Quote& x : quotes) {
            TIBSQL& d = Statement("quotation lines");
            ExecSQLValues(d, QStringLiteral("select q.SEQ, q.ITEMNO, q.QUANTITY, q.UNITRATIO, q.UNITPRICE, q.TAXCODES, "
                                            "q.ITEMOVDESC, q.ITEMDISCPC, q.ITEMUNIT, q.DEPTID, q.PROJECTID, q.GROUPSEQ, "
                                            "coalesce(i.ITEMTYPE, 0), (select TOTALUSED from GET_QTY_QUOTE(q.QUOTEID, "
                                            "q.SEQ)), dp.DEPTNO, pr.PROJECTNO, q.ITEMRESERVED1, q.ITEMRESERVED2, "
                                            "q.ITEMRESERVED3, q.ITEMRESERVED4, q.ITEMRESERVED5, q.ITEMRESERVED6, "
                                            "q.ITEMRESERVED7, q.ITEMRESERVED8, q.ITEMRESERVED9, q.ITEMRESERVED10 from "
                                            "QUOTATIONDET q join ITEM i on i.ITEMNO = "
                                            "q.ITEMNO left join DEPARTMENT dp on dp.DEPTID = q.DEPTID left join PROJECT pr on "
                                            "pr.PROJECTID = q.PROJECTID where q.QUOTEID = ? and coalesce(q.CLOSED, 0) = 0 and coalesce(i.SUSPENDED, 0) = 0 "
                                            "order by q.SEQ"),
                          {x.ID});
            // Maps a line's number in the quotation to the number it got in the order. It starts
            // empty for each quotation, since their numbers overlap.
            std::map<int, int> seqOfQuoteSeq;
            // taken and quoteGroup grow together, so index k means the same line in both, and
            // rebased holds such indexes. Fully taken lines stay in the lists for that reason and
            // are skipped only when inserting.
            std::vector<TSalesDocumentLine> taken;
            std::vector<int> quoteGroup;
            std::vector<size_t> rebased;
            for (; !d.Eof(); d.Next()) {
                TSalesDocumentLine l;
                l.QuoteSeq = d.Fields(0).AsInteger();
                l.ItemNo = d.Fields(1).AsString();
                const Currency quantity = CurOf(d, 2);
                l.UnitRatio = d.Fields(3).IsNull() || CurOf(d, 3).Raw() == 0 ? Currency(1) : CurOf(d, 3);
                l.UnitPrice = CurOf(d, 4);
                l.TaxCodes = d.Fields(5).AsString().trimmed();
                l.Description = d.Fields(6).AsString();
                l.DiscPC = d.Fields(7).AsString();
                l.ItemUnit = d.Fields(8).AsString();
                l.DeptID = IntOf(d, 9);
                l.ProjectID = IntOf(d, 10);
                quoteGroup.push_back(IntOf(d, 11));
                l.ItemType = IntOf(d, 12);
                l.DeptNo = d.Fields(14).AsString();
                l.ProjectNo = d.Fields(15).AsString();
                for (int r = 0; r < 10; ++r)
                    l.Reserved[r] = d.Fields(16 + r).AsString();
                // What orders did not take yet, in base units; a service is copied once more.
                Currency left = quantity * l.UnitRatio - CurOf(d, 13);
                // A service already used up gets one quoted unit: left becomes the ratio, and
                // dividing by the ratio below gives a quantity of 1.
                if (l.ItemType == 2 && left.Raw() <= 0)
                    left = l.UnitRatio;
                // With 5 boxes of 12 quoted and 24 pieces taken, 60 - 24 = 36 pieces are left,
                // which gives 3 boxes.
                l.Quantity = left / l.UnitRatio;
                // A rest that no number of the quotation's unit gives exactly is taken in the
                // item's first unit, at the quotation's price for that unit.
                if (left.Raw() > 0 && l.Quantity * l.UnitRatio != left) {
                    rebased.push_back(taken.size());
                    // The price is divided before the ratio is set to 1, or the old ratio would be
                    // lost. One unit of 3 pieces at 30 with 1 piece taken leaves 2 pieces; 2 / 3
                    // is not exact, so the line becomes 2 pieces at 10.
                    l.UnitPrice = l.UnitPrice / l.UnitRatio;
                    l.UnitRatio = Currency(1);
                    l.Quantity = left;
                }
                l.QuoteID = x.ID;
                taken.push_back(l);
            }
            d.Close();
            TInfo_Item item;
            for (size_t k : rebased) {
                // The unit names are fetched only now because LoadItem runs on the same statement
                // that was still delivering the lines.
                item.LoadItem(d, taken[k].ItemNo);
                taken[k].ItemUnit = item.Unit1;
            }
            for (size_t k = 0; k < taken.size(); ++k) {
                TSalesDocumentLine& l = taken[k];
                if (l.Quantity.Raw() <= 0)
                    continue;
                // A member line follows the order line its group line became.
                if (quoteGroup[k] > 0) {
                    const auto found = seqOfQuoteSeq.find(quoteGroup[k]);
                    l.GroupSeq = found != seqOfQuoteSeq.end() ? found->second : 0;
                }
                const int i = InsertLine(l);
                // The number is read back from the inserted line, as the order numbers its lines
                // itself.
                seqOfQuoteSeq[l.QuoteSeq] = FLines[size_t(i)].Seq;
            }
        }
        // The subtotal has to be known before the discount can be limited to it, and the totals
        // are computed again afterwards. Discounts of 30 and 50 on a subtotal of 60 are cut from
        // 80 to 60.
        Recompute();
        if (FHeader.Subtotal < discount)
            discount = FHeader.Subtotal;
        FHeader.CashDiscount = discount;
        Recompute();
    } catch (...) {
        // Catches everything, including an Abort from a refused question while lines are inserted,
        // and passes it on after the restore.
        FHeader = header;
        FLines = lines;
        FModified = wasModified;
        throw;
    }
}

// ------------------------------------------------------------------ TdmSalesOrders

TdmSalesOrders::TdmSalesOrders(QObject* owner, TIBTransaction* transaction, int userID, TIBDatabase* database)
    : TDocumentSession(owner, userID, transaction, database), FPoster(std::make_unique<TPost_SO>())
{
    SetDefaultFilter();
}

TdmSalesOrders::~TdmSalesOrders() = default;

void TdmSalesOrders::ConnectDatabase()
{
    ConnectSession();
    // The range is read from the stored orders, so it can be set only once the session is
    // connected. A date filter in use keeps its own range.
    if (!FilterByDate)
        SetDateRange();
}

void TdmSalesOrders::SetDefaultFilter()
{
    ResetFilter();
    SetDateRange();
}

void TdmSalesOrders::SetDateRange() { SetDateRangeOf(*FSQL, QStringLiteral("SO"), QStringLiteral("SODATE")); }

QString TdmSalesOrders::StatusText(int status)
{
    switch (status) {
    case 0: return STR_Proceeded.Text();
    case 1: return STR_CLOSED.Text();
    case 2: return FSTR_QUEUE.Text();
    case 3: return FSTR_WAITING.Text();
    // Also reached by -1, which ApplyFilter uses for an order without a status, so its text stays
    // empty.
    default: return QString();
    }
}

void TdmSalesOrders::ApplyFilter()
{
    // The list window reads its own data set; the rows are kept for a module without one.
    if (!List.Connected()) {
        QVariantList values;
        // The condition holds placeholders and fills values in the same order. The alias "s" must
        // match the one given to SO in the query below.
        const QString condition = FilterCondition(QStringLiteral("s"), QStringLiteral("SODATE"), values);
        TIBSQL& q = *FSQL;
        ExecSQLValues(q, QStringLiteral("select s.SOID, s.SODATE, s.SONO, s.PONO, s.CASHDISCOUNT, s.FREIGHT, s.DP, s.DPUSED, "
                                        "s.DESCRIPTION, o.TAXAMOUNT, o.INVOICEAMOUNT, o.STATUS, p.PERSONNO, p.NAME from SO s "
                                        "inner join PERSONDATA p on s.CUSTOMERID = p.ID left outer join GET_OTHERSODATA(s.SOID) "
                                        "o on s.SOID = o.SOID %1 order by s.SODATE desc, s.SOID desc")
                             .arg(condition),
                      values);
        FRows.clear();
        for (; !q.Eof(); q.Next()) {
            Row r;
            r.SOID = q.Fields(0).AsInteger();
            r.SODate = q.Fields(1).AsDateTime();
            r.SONo = q.Fields(2).AsString();
            r.PONo = q.Fields(3).AsString();
            r.CashDiscount = CurOf(q, 4);
            r.Freight = CurOf(q, 5);
            r.DP = CurOf(q, 6);
            r.DPUsed = CurOf(q, 7);
            r.Description = q.Fields(8).AsString();
            r.TaxAmount = CurOf(q, 9);
            r.InvoiceAmount = CurOf(q, 10);
            // The outer join can deliver no status, and null would otherwise read as 0, which
            // means proceeded.
            r.Status = q.Fields(11).IsNull() ? -1 : q.Fields(11).AsInteger();
            r.StatusText = StatusText(r.Status);
            r.PersonNo = q.Fields(12).AsString();
            r.Name = q.Fields(13).AsString();
            FRows.push_back(r);
        }
        q.Close();
    }
    // The list binds its values by name, so it needs its own form of the same filter.
    List.Open(NamedFilterCondition(QStringLiteral("s"), QStringLiteral("SODATE")));
    const bool filtered = IsFiltered();
    if (OnSetCaptionForm)
        OnSetCaptionForm(MENU_ACTIVITIES_SALES_SALESORDER.Text() + QLatin1Char(' ') +
                         (filtered ? STR_SFiltered.Text() : QString()));
}

void TdmSalesOrders::ConnectList()
{
    // The statement is passed in pieces, and "where 1=1" gives filter conditions a place to be
    // joined on with "and". The event names say which changes concern the list: invoices and
    // payments are among them because they affect amounts and status.
    List.Connect(this, FDatabase, FTransaction, QStringLiteral("tblSO"),
                 {QStringLiteral("SELECT s.SOId, s.SODate, s.SONo, s.PoNo, s.CashDiscount, s.FREIGHT, s.Dp, s.DpUsed, "
                                 "s.Description, s.TransactionId, s.BRANCHCODEID, s.TEMPLATEID, s.TAX1AMOUNT, s.TAX2AMOUNT, "
                                 "o.TaxAmount, o.InvoiceAmount, o.Status, p.PersonNo, p.Name  from"),
                  QStringLiteral("SO s"), QStringLiteral("inner join PersonData p on s.CustomerId = p.Id"),
                  QStringLiteral("left outer join Get_OtherSOData (s.SOID) o ON s.SoId=o.SoId"), QStringLiteral("where 1=1"),
                  QStringLiteral("ORDER BY s.SODATE DESC")},
                 {QStringLiteral("AR_INVOICE"), QStringLiteral("AR_PAYMENT"), QStringLiteral("SALES_ORDER"),
                  QStringLiteral("SODET")},
                 *this);
}

// True means the deletion was committed, or is left in a transaction that belongs to the caller.
// False means there is no such order, no commit was asked for, or the commit failed and was rolled
// back. Refusals come as exceptions.
bool TdmSalesOrders::DeleteOrder(int soID, bool commit)
{
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select SONO, SODATE, TRANSACTIONID, BRANCHCODEID, DESCRIPTION from SO where SOID = ?"),
                  {soID});
    if (q.Eof()) {
        q.Close();
        return false;
    }
    // The values are kept now because the audit and history entries are written after the row is
    // gone.
    const QString number = q.Fields(0).AsString();
    const TDateTime date = q.Fields(1).AsDateTime();
    const int transactionID = IntOf(q, 2);
    const int branch = IntOf(q, 3);
    const QString description = q.Fields(4).AsString();
    q.Close();
    const QString orderName = MENU_ACTIVITIES_SALES_SALESORDER.Text() + QStringLiteral("  ") + number;
    try {
        // The order is held first, so that the clerk is asked only about an order he may delete.
        if (!FPoster->LockRecord(q, soID, true))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        // A silent deletion, or one without a callback, goes ahead unasked. Declining throws from
        // inside the try block, so the handlers below also give up the lock in a transaction of
        // this object's own.
        if (!SilentDelete && OnConfirmDel) {
            bool yes = true;
            OnConfirmDel(Format(CommonText::MSG_DELETECONFIRM.Text(), {number}), yes);
            if (!yes)
                Abort();
        }
        CheckOwnTransaction(q, transactionID);
        CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, date, false);
        const QString used = Format(MSG_SO_DELETE_USED.Text(), {number});
        // Invoices, their down payment details and returns all refer to the order by its id and
        // would be left pointing at nothing.
        if (SelectExists(q, QStringLiteral("select 1 from ARINVDET where SOID = ?"), {soID}) ||
            SelectExists(q, QStringLiteral("select 1 from ARDPDET where SOID = ?"), {soID}) ||
            SelectExists(q, QStringLiteral("select 1 from ARREFDET where SOID = ?"), {soID}))
            throw Exception(used);
        if (SelectExists(q, QStringLiteral("select 1 from ARSOPMT where SOID = ?"), {soID}))
            throw Exception(Format(MSG_SO_DELETE_DOWN_PAYMENT.Text(), {orderName}));
        // Work order lines name the order they make its items for.
        if (SelectExists(q, QStringLiteral("select 1 from WODET where SOID = ?"), {soID}))
            throw Exception(Format(MSG_SO_DELETE_WORK_ORDER.Text(), {orderName}));
        // The quotation ids are collected before the deletion, since the order's lines are where
        // the link is stored.
        QList<int> quotes;
        ExecSQLValues(q, QStringLiteral("select distinct QUOTEID from SODET where SOID = ? and QUOTEID is not null"), {soID});
        for (; !q.Eof(); q.Next())
            quotes << q.Fields(0).AsInteger();
        q.Close();
        // Nothing of the order goes unless all of it goes, also in a transaction the caller goes on with.
        RunInSavepoint(q, [&] {
            // The lines go before the header they refer to, and the quotations are recounted only
            // after both, so the deleted quantities are no longer included.
            ExecSQLValues(q, QStringLiteral("delete from SODET where SOID = ?"), {soID});
            q.Close();
            ExecSQLValues(q, QStringLiteral("delete from SO where SOID = ?"), {soID});
            q.Close();
            // The quotations the order took from have those lines open again.
            for (int quoteID : quotes) {
                ExecSQLValues(q, QStringLiteral("update QUOTATIONDET d set d.QTYSHIP = (select TOTALUSED from "
                                                "GET_QTY_QUOTE(d.QUOTEID, d.SEQ)) / iif(coalesce(d.UNITRATIO, 0) = 0, 1, "
                                                "d.UNITRATIO) where d.QUOTEID = ?"),
                              {quoteID});
                q.Close();
                UpdateQuotationProceed(q, quoteID);
            }
            if (IsAuditTriggerActive(q)) {
                TPostAudit_SO audit;
                audit.SetUserID(FUserID);
                audit.SetOldDescription(description);
                audit.SetOldNumber(number);
                audit.WriteAuditTrail(q, TPostAudit::amDelete, transactionID);
            }
            AddDeleteHistory(q, 55, branch, number, FUserID, transactionID);
        });
    } catch (const std::exception& e) {
        q.Close();
        // A transaction of the caller's is not rolled back here, as it may hold other work; the
        // savepoint has already taken back the partial deletion.
        if (FOwnTransaction && FTransaction->InTransaction())
            FTransaction->RollbackRetaining();
        // A line or a row of the order another user holds, met while deleting.
        if (IsRowLockConflict(e))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        throw;
    } catch (...) {
        // Takes exceptions that do not derive from std::exception and gives them the same cleanup.
        q.Close();
        if (FOwnTransaction && FTransaction->InTransaction())
            FTransaction->RollbackRetaining();
        throw;
    }
    if (!commit)
        return false;
    if (!FOwnTransaction)
        return true;
    // A failed commit is reported by the result and not by an exception, after a rollback that
    // leaves the transaction usable.
    try {
        if (FTransaction->InTransaction())
            FTransaction->CommitRetaining();
    } catch (...) {
        if (FTransaction->InTransaction())
            FTransaction->RollbackRetaining();
        return false;
    }
    return true;
}
