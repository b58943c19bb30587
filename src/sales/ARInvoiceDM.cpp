#include "ARInvoiceDM.h"

#include "core/ARInvoiceAmounts.h"
#include "core/RecalculateDP.h"
#include "core/CheckTax.h"
#include "core/DocumentText.h"
#include "SalesDocumentDM.h"
#include "SalesHelpers.h"
#include "ReturnText.h"
#include "SalesFormText.h"
#include "UpdateOwingInvoice.h"

#include "core/AnchestorDataModule.h"
#include "core/ActivityNumber.h"
#include "core/CompanyData.h"
#include "core/DocumentColumns.h"
#include "core/InputTaxExport.h"
#include "core/ItemCons.h"
#include "core/LockConflictUnit.h"
#include "core/NumberedSave.h"
#include "core/OutputTaxExport.h"
#include "core/ParentChild.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityDialog.h"
#include "core/UtilityEvents.h"
#include "core/UtilityItem.h"
#include "core/UtilityMasterRecord.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QDate>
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

QVariant Cur(Currency v) { return QVariant::fromValue(v); }
QVariant Day(TDateTime d) { return QVariant::fromValue(d); }
QVariant IdOrNull(int id) { return id > 0 ? QVariant(id) : QVariant(); }
QVariant TextOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

using DocumentFields::CurOf;
using DocumentFields::IntOf;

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

bool NegativeStockAllowed()
{
    const TPreferenceData* p = GetPreferenceData();
    return p && p->WarehouseQtyCanBeNegative;
}

// What of each line of the delivery orders has been billed, in the line's own unit.
void UpdateDeliveryInvoiced(TIBSQL& q, const QSet<int>& doIDs)
{
    for (int id : doIDs) {
        if (id <= 0)
            continue;
        ExecSQLValues(q, QStringLiteral("update ARINVDET d set d.SISTATQTY = (select coalesce(sum(i.QUANTITY * "
                                        "i.UNITRATIO), 0) from ARINVDET i where i.DOID = d.ARINVOICEID and i.DOSEQ = "
                                        "d.SEQ) / iif(coalesce(d.UNITRATIO, 0) = 0, 1, d.UNITRATIO) where "
                                        "d.ARINVOICEID = ?"),
                      {id});
    }
    q.Close();
}

// What of each line of the sales orders invoices and delivery orders have taken, in the
// line's own unit (an invoice billing a delivery counts once, with the delivery).
void UpdateOrderShipped(TIBSQL& q, const QSet<int>& soIDs)
{
    for (int id : soIDs) {
        if (id <= 0)
            continue;
        ExecSQLValues(q, QStringLiteral("update SODET s set s.QTYSHIPPED = (select coalesce(sum(i.QUANTITY * i.UNITRATIO), "
                                        "0) from ARINVDET i where i.SOID = s.SOID and i.SOSEQ = s.SEQ and i.DOID is null) / "
                                        "iif(coalesce(s.UNITRATIO, 0) = 0, 1, s.UNITRATIO) where s.SOID = ?"),
                      {id});
        UpdateOrderProceed(q, id);
    }
    q.Close();
}

// What orders, invoices and delivery orders took of each line of the quotations, in the line's
// own unit.
void UpdateQuotationTaken(TIBSQL& q, const QSet<int>& quoteIDs)
{
    for (int id : quoteIDs) {
        if (id <= 0)
            continue;
        ExecSQLValues(q, QStringLiteral("update QUOTATIONDET d set d.QTYSHIP = (select TOTALUSED from "
                                        "GET_QTY_QUOTE(d.QUOTEID, d.SEQ)) / iif(coalesce(d.UNITRATIO, 0) = 0, 1, "
                                        "d.UNITRATIO) where d.QUOTEID = ?"),
                      {id});
        UpdateQuotationProceed(q, id);
    }
    q.Close();
}

} // namespace

namespace {

// The names the sales invoice module always listens to.
QStringList SalesInvoiceEventNames()
{
    return {QStringLiteral("AR_PAYMENT"),   QStringLiteral("AR_REFUND"),   QStringLiteral("COMPANY"),
            QStringLiteral("CURRENCY"),     QStringLiteral("DEPARTMENT"),  QStringLiteral("GL_ACCOUNT"),
            QStringLiteral("GLACCOUNTCHANGE"), QStringLiteral("ITEM"),     QStringLiteral("ITEMNOCHANGE"),
            QStringLiteral("PERSON_DATA"),  QStringLiteral("PROJECTDATA"), QStringLiteral("SALESMAN"),
            QStringLiteral("SHIPMENT"),     QStringLiteral("TEMPLATE"),    QStringLiteral("TERMS_OF_PMT"),
            QStringLiteral("WAREHOUSES")};
}

} // namespace

// ------------------------------------------------------------------ TdmARInvoice

TdmARInvoice::TdmARInvoice(QObject* owner, bool deliveryOrder, int userID, TIBTransaction* transaction,
                           TIBDatabase* database)
    // The module's statements stay prepared from one document to the next.
    : TNumberedDocumentSession(owner, userID, transaction, database, true), FDeliveryOrder(deliveryOrder)
{
    if (deliveryOrder)
        FNumbering = std::make_unique<TActivityNumber_DeliveryOrder>();
    else
        FNumbering = std::make_unique<TActivityNumber_SalesInvoice>();
    FNumbering->OnConfirmChange = [this](void*, const QString& oldNumber, const QString& newNumber) {
        // The receivable account the stock check read is read again by the posting: another
        // clerk may change it while this one answers.
        FReadReceivableDefault.reset();
        return OnConfirmNumberChange ? OnConfirmNumberChange(oldNumber, newNumber) : true;
    };
    FPoster.TemplateType = deliveryOrder ? 2 : 0;
    FPoster.CheckReceivableAccount = !deliveryOrder;
}

TdmARInvoice::~TdmARInvoice()
{
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
    FOwing.reset();
}

void TdmARInvoice::ConnectDatabase()
{
    FItemPoster.Statement().SetDatabase(FDatabase);
    FItemPoster.Statement().SetTransaction(FTransaction);
    ConnectSession();
    TIBSQL& q = *FSQL;
    FHomeCurrency = DocumentFields::HomeCurrency(q);
    FDefaultWarehouse = SelectInteger(q, QStringLiteral("select coalesce(min(WarehouseID), 0) from WareHs"));
    FDefaultTemplate = FPoster.GetDefaultTemplateID(q);
    // The signed-in user's rights to create and to edit documents of the kind.
    ReadDocumentRights(FDeliveryOrder ? QStringLiteral("select DOC, DOE, ALLOWOVLIMIT from USERS where USERID = ?")
                                      : QStringLiteral("select SALESC, SALESE, ALLOWOVLIMIT from USERS where USERID = ?"),
                       {&FRightOverLimit});
    if (IsRegisterEvent && !FEvents)
        FEvents = NewDocumentListener(this, FDatabase, SalesInvoiceEventNames(), [this](const QString& name) { EventAlert(name); });
}

// ------------------------------------------------------------------ other users' work

// The listener follows the open invoice by its own names, its receipts, the items of its lines
// and the orders they came from.
void TdmARInvoice::RegisterInvoiceEvents()
{
    FHeaderStale = FLinesStale = false;
    if (!FEvents)
        return;
    QStringList names;
    if (FHeader.ARInvoiceID > 0)
        names << QStringLiteral("AR_INVOICE%1").arg(FHeader.ARInvoiceID)
              << QStringLiteral("ARINVPMT%1").arg(FHeader.ARInvoiceID);
    for (const TARInvoiceLine& l : FLines) {
        names << QStringLiteral("ITEM") + l.ItemNo;
        if (l.SOID > 0)
            names << QStringLiteral("ARSOPMT%1").arg(l.SOID);
    }
    ReplaceRecordEvents(FEvents,
                        {QStringLiteral("AR_INVOICE"), QStringLiteral("ARINVPMT"), QStringLiteral("ITEM"),
                         QStringLiteral("ARSOPMT")},
                        names, SalesInvoiceEventNames());
}

// An alert reads the lists again and marks what it concerns; nothing is reloaded while the
// clerk types: the document itself is checked when the next change begins.
void TdmARInvoice::EventAlert(const QString& eventName)
{
    static const std::pair<const char*, TLookup> lists[] = {
        {"GL_ACCOUNT", TLookup::Accounts},    {"SHIPMENT", TLookup::Shipments},    {"TERMS_OF_PMT", TLookup::Terms},
        {"WAREHOUSES", TLookup::Warehouses},  {"SALESMAN", TLookup::Salesmen},     {"PERSON_DATA", TLookup::Customers},
        {"COMPANY", TLookup::Company},        {"AR_REFUND", TLookup::Settlements}, {"AR_PAYMENT", TLookup::Settlements},
        {"TEMPLATE", TLookup::Templates},     {"PROJECTDATA", TLookup::Projects}};
    ClearGoneValues(eventName);
    for (const auto& [name, lookup] : lists)
        if (eventName == QLatin1String(name) && OnLookupChanged)
            OnLookupChanged(lookup);
    if (eventName == QLatin1String("AR_PAYMENT") && OnRefreshFooter)
        OnRefreshFooter(true);
    if (!FNew && eventName == QStringLiteral("AR_INVOICE%1").arg(FHeader.ARInvoiceID))
        FHeaderStale = true;
    if (!FEvents || !FEvents->Events().contains(eventName))
        return;
    if (eventName.startsWith(QLatin1String("ITEM")) && eventName.size() > 4)
        FLinesStale = true;
    if (((eventName.startsWith(QLatin1String("ARINVPMT")) && eventName.size() > 8) ||
         (eventName.startsWith(QLatin1String("ARSOPMT")) && eventName.size() > 7)) &&
        OnRefreshFooter)
        OnRefreshFooter(false);
}

void TdmARInvoice::ClearGoneValues(const QString& eventName)
{
    // Only a document being entered, and never under a save that waits for the clerk's answer.
    if ((!FNew && !FEditing) || FSaving)
        return;
    TGoneValues v(FDatabase, FTransaction);
    TARInvoiceHeader& h = FHeader;
    if (eventName == QLatin1String("GL_ACCOUNT")) {
        static const char* const account = "select 1 from GLACCNT where GLACCOUNT = ?";
        for (QString* code : {&h.DepositTo, &h.ARAccount, &h.FreightAccount})
            v.Check(*code, QString(), account);
    } else if (eventName == QLatin1String("SHIPMENT")) {
        v.Check(h.ShipVia, 0, "select 1 from SHIPMENT where SHIPID = ?");
    } else if (eventName == QLatin1String("TERMS_OF_PMT")) {
        v.Check(h.TermsID, 0, "select 1 from TERMOPMT where TERMID = ?");
    } else if (eventName == QLatin1String("WAREHOUSES")) {
        static const char* const warehouse = "select 1 from WAREHS where WAREHOUSEID = ?";
        v.Check(h.WarehouseID, 0, warehouse);
        for (TARInvoiceLine& l : FLines)
            v.Check(l.WarehouseID, 0, warehouse);
    } else if (eventName == QLatin1String("SALESMAN")) {
        v.Check(h.SalesmanID, 0, "select 1 from SALESMAN where SALESMANID = ? and coalesce(SUSPENDED, 0) = 0");
        if (v.Cleared() && OnSalesmanDisplayEmpty)
            OnSalesmanDisplayEmpty();
    } else if (eventName == QLatin1String("PERSON_DATA")) {
        // A customer with lines stays: its save is refused with the lines' customer.
        if (FLines.empty() && v.Gone(h.CustomerID, "select 1 from PERSONDATA where ID = ? and PERSONTYPE = 0")) {
            SetCustomerID(0);
            v.SetCleared();
        }
    } else if (eventName == QLatin1String("TEMPLATE")) {
        static const char* const templates[] = {"select 1 from TEMPLATE where TEMPLATEID = ? and TEMPLATETYPE = 0",
                                                "select 1 from TEMPLATE where TEMPLATEID = ? and TEMPLATETYPE = 2"};
        if (v.Gone(h.TemplateID, templates[FDeliveryOrder ? 1 : 0])) {
            FDefaultTemplate = FPoster.GetDefaultTemplateID(v.Statement());
            h.TemplateID = FDefaultTemplate;
            v.SetCleared();
        }
    }
    if (v.Cleared())
        FModified = true;
}

void TdmARInvoice::OpenInvoice(int arInvoiceID)
{
    StartTransaction();
    FInvoiceTax.ApplyPreferences();
    FDPTax.ApplyPreferences();
    FProposedTaxNo.clear();
    FTaxNumberOffered = FTaxNoFollowsInvoiceNo = false;
    FHeader = TARInvoiceHeader();
    FLines.clear();
    FStoredLines.clear();
    FDPUses.clear();
    FStoredDPUses.clear();
    FGroupSeqs.clear();
    NumberFromRecurring = false;
    FFilledRecurringID = FFilledRecurringSeq = 0;
    FRecurringMarkUndone = false;
    FEditing = false;
    FModified = false;
    FPosting = TSalesInvoicePosting();
    ForgetUncommittedSave();
    FProposalFromUndoneSave = false;
    if (arInvoiceID < 0) {
        FNew = true;
        FNumbering->ResetRenumbering();
        // The new document's key, its journal's and the proposed number in one read.
        TIBSQL& keys = Statement("new keys");
        ReadOneRow(keys, QStringLiteral("select (select ARINVID from GETARINV_ID_NO), (%1), (select GLHistID "
                                        "from GetGLHistID) from RDB$DATABASE")
                             .arg(FNumbering->GetNextNumberSQL()));
        FHeader.ARInvoiceID = keys.Fields(0).AsInteger();
        const QString nextNumber = keys.Fields(1).IsNull() ? QString() : keys.Fields(1).AsString();
        FHeader.GLHistID = keys.Fields(2).AsInteger();
        keys.Close();
        FHeader.DeliveryOrder = FDeliveryOrder;
        FHeader.InvoiceDate = Date();
        FHeader.ChequeDate = FHeader.InvoiceDate;
        FHeader.WarehouseID = FDefaultWarehouse;
        FHeader.TemplateID = FDefaultTemplate;
        FProposedNo = TActivityNumber::NextNumberOrDefault(nextNumber);
        EnteredInvoiceNo = FProposedNo;
        FHeader.InvoiceNo = FProposedNo;
        FNextSeq = 1;
        FOpenedFingerprint.clear();
        RegisterInvoiceEvents();
        return;
    }
    FNew = false;
    LoadHeader(arInvoiceID);
    LoadLines(arInvoiceID);
    LoadQuotationLinks();
    LoadDPUses(arInvoiceID);
    FStoredLines = FLines;
    FOpenedFingerprint = Fingerprint(arInvoiceID);
    FProposedNo = FHeader.InvoiceNo;
    EnteredInvoiceNo = FHeader.InvoiceNo;
    Recompute();
    RegisterInvoiceEvents();
    if (OnSetCaptionForm)
        OnSetCaptionForm((FDeliveryOrder ? TypeDeliveryOrder : TypeSalesInvoice).Text() + QLatin1Char(' ') +
                         FHeader.InvoiceNo);
}

namespace {
const TInvoiceHeaderFields<TARInvoiceHeader> SalesHeaderFields{&TARInvoiceHeader::ARInvoiceID, &TARInvoiceHeader::CustomerID,
                                                               &TARInvoiceHeader::ARAccount,
                                                               &TARInvoiceHeader::CustomerIsTaxable,
                                                               &TARInvoiceHeader::DepositTo};
} // namespace

void TdmARInvoice::LoadHeader(int id)
{
    TIBSQL& q = *FSQL;
    TARInvoiceHeader& h = FHeader;
    ReadInvoiceHeader(q, Statement("tax"), TInvoiceSide::Sales(), id,
                      QStringLiteral(", a.INVOICENO, a.DELIVERYORDER, a.FREIGHT, a.FREIGHTACCNT, a.PROJECTID, "
                                     "a.PROJECTPMTSEQ, a.COGSAMOUNT, a.PROJECTAMOUNT, a.TAXFORMNUMBER, a.SALESMANID, "
                                     "a.BILLTO1, a.BILLTO2, a.BILLTO3, a.BILLTO4, a.BILLTO5, a.SHIPDATE, a.CASHSALES"),
                      h, SalesHeaderFields);
    h.InvoiceNo = q.FieldByName(QStringLiteral("INVOICENO")).AsString();
    h.DeliveryOrder = FlagByName(q, QStringLiteral("DELIVERYORDER"));
    h.Freight = CurByName(q, QStringLiteral("FREIGHT"));
    h.FreightAccount = q.FieldByName(QStringLiteral("FREIGHTACCNT")).AsString();
    h.ProjectID = IntByName(q, QStringLiteral("PROJECTID"));
    h.ProjectPmtSeq = IntByName(q, QStringLiteral("PROJECTPMTSEQ"));
    h.CogsAmount = CurByName(q, QStringLiteral("COGSAMOUNT"));
    h.ProjectAmount = CurByName(q, QStringLiteral("PROJECTAMOUNT"));
    h.TaxFormNumber = q.FieldByName(QStringLiteral("TAXFORMNUMBER")).AsString();
    h.SalesmanID = IntByName(q, QStringLiteral("SALESMANID"));
    for (int k = 0; k < 5; ++k)
        h.BillTo[k] = q.FieldByName(QStringLiteral("BILLTO%1").arg(k + 1)).AsString();
    h.HasShipDate = !q.FieldByName(QStringLiteral("SHIPDATE")).IsNull();
    h.ShipDate = DateByName(q, QStringLiteral("SHIPDATE"), TDateTime());
    h.CashSales = FlagByName(q, QStringLiteral("CASHSALES"));
    q.Close();
    LoadProjectAmount(false);
}

void TdmARInvoice::LoadLines(int id)
{
    TIBSQL& q = Statement("lines");
    ExecSQLValues(q,
                  QStringLiteral("select %1, d.DOID, d.DOSEQ, (select o.ITEMHISTID from ARINVDET o where o.ARINVOICEID = "
                                 "d.DOID and o.SEQ = d.DOSEQ) as DOITEMHISTID, d.SOID, d.SOSEQ, d.ACTIONACTIVITYID, "
                                 "d.RMACOMPONENTSEQ, d.WARRANTYDATE, d.GROUPSEQ from ARINVDET d where d.ARINVOICEID = ? "
                                 "order by d.SEQ")
                      .arg(InvoiceLineColumns(QStringLiteral("d"))),
                  {id});
    std::vector<TARInvoiceLine> lines;
    for (; !q.Eof(); q.Next()) {
        TARInvoiceLine l;
        ReadInvoiceLine(q, l);
        l.DOID = IntByName(q, QStringLiteral("DOID"));
        l.DOSeq = IntByName(q, QStringLiteral("DOSEQ"));
        l.DOItemHistID = IntByName(q, QStringLiteral("DOITEMHISTID"));
        l.SOID = IntByName(q, QStringLiteral("SOID"));
        l.SOSeq = IntByName(q, QStringLiteral("SOSEQ"));
        l.ActionActivityID = IntByName(q, QStringLiteral("ACTIONACTIVITYID"));
        l.RMAComponentSeq = IntByName(q, QStringLiteral("RMACOMPONENTSEQ"));
        l.HasWarrantyDate = !q.FieldByName(QStringLiteral("WARRANTYDATE")).IsNull();
        l.WarrantyDate = DateByName(q, QStringLiteral("WARRANTYDATE"), TDateTime());
        l.GroupSeq = IntByName(q, QStringLiteral("GROUPSEQ"));
        lines.push_back(l);
    }
    q.Close();
    FNextSeq = 1;
    for (TARInvoiceLine& l : lines) {
        LoadItem(l);
        PriceLine(l);
        FNextSeq = std::max(FNextSeq, l.Seq + 1);
    }
    FLines = std::move(lines);
    LoadSerialNumbers();
}

void TdmARInvoice::LoadSerialNumbers()
{
    TIBSQL& q = Statement("serial numbers");
    for (TARInvoiceLine& l : FLines) {
        l.Serials.clear();
        if (!l.ManageSN || l.ItemHistID <= 0)
            continue;
        ExecSQLValues(q, QStringLiteral("select s.SNID, a.SERIALNUMBER, s.QUANTITY from SNHISTORY s join SERIALNUMBERS a "
                                        "on a.SNID = s.SNID where s.ITEMHISTID = ? order by s.SNID"),
                      {l.ItemHistID});
        for (; !q.Eof(); q.Next())
            l.Serials.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), CurOf(q, 2)});
        q.Close();
    }
}

void TdmARInvoice::LoadTax(int taxID, QString& code, Currency& rate, QString& account)
{
    ReadInvoiceTax(Statement("tax"), TInvoiceSide::Sales(), taxID, code, rate, account);
}

// The item's type and accounts (the company's item defaults where the item names none).
// A new line takes the selling price of the customer's price level: levels 2 to 5 their own price
// of the item, any other level the item's first price.
void TdmARInvoice::LoadItem(TARInvoiceLine& l, bool withReserved)
{
    TIBSQL& q = Statement("item");
    TInfo_Item& item = FItemInfo;
    item.LoadItem(q, l.ItemNo);
    if (!item.Found)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    if (withReserved)
        for (int k = 0; k < 10; ++k)
            l.Reserved[k] = item.Reserved[size_t(k)].left(80);
    l.ItemType = item.ItemType;
    const TInfo_Item::TSalesAccounts accounts = item.SalesAccounts(q);
    l.InventoryAccount = accounts.Inventory;
    l.SalesAccount = accounts.Sales;
    l.CogsAccount = accounts.COGS;
    l.SalesDiscountAccount = accounts.SalesDiscount;
    l.TransitAccount = accounts.GoodsTransit;
    l.ManageSN = item.ManageSN;
    l.ForceSN = item.ForceSN;
    if (l.Seq < 0) {
        l.ItemUnit = item.Unit1;
        l.UnitRatio = Currency(1);
        l.BrutoUnitPrice = item.LevelPrice(CustomerPriceLevel(q, FHeader.CustomerID));
        l.TaxCodes = item.TaxCodes.trimmed();
        l.Description = item.ItemDescription;
    } else if (item.HasUnit(l.ItemUnit) && !FIgnoreUpdateRatio && !FSaveJournalOnly) {
        // A stored line takes the ratio its unit has now, unless the module keeps the stored
        // one (a line given its ratio, a journal posted as the document stands).
        l.UnitRatio = item.GetUnitRatio(l.ItemUnit);
    }
}

void TdmARInvoice::PriceLine(TARInvoiceLine& l)
{
    const TARInvoiceHeader& h = FHeader;
    l.UnitPrice = NetUnitPrice(h.Tax1Code, h.Tax2Code, h.InclusiveTax, l.TaxCodes, l.BrutoUnitPrice, h.Tax2Rate, h.Tax1Rate);
    l.ExtAmount = LimitedLineAmount(l.ItemDiscPC, l.BrutoUnitPrice, l.Quantity);
    l.Discount = LineDiscount(l.ItemDiscPC, l.BrutoUnitPrice, l.Quantity, h.Tax1Code, h.Tax2Code, l.TaxCodes,
                              h.InclusiveTax, h.Tax1Rate, h.Tax2Rate);
    if (FDeliveryOrder) {
        l.TaxableAmount1 = l.TaxableAmount2 = Currency();
        return;
    }
    const TTaxable t = TaxableAmounts(h.InclusiveTax, l.TaxCodes, h.Tax2Code, h.Tax1Code, l.ExtAmount, h.Tax2Rate,
                                      h.Tax1Rate);
    l.TaxableAmount1 = t.Amount1;
    l.TaxableAmount2 = t.Amount2;
    if (FInvoiceTax.PreferenceFlag()) {
        // Each taxable amount as the tax currency rounds it, back in the invoice's currency.
        FInvoiceTax.SetRateType(h.RateType != 0);
        FInvoiceTax.SetFiscalRate(h.FiscalRate);
        const auto rounded = [&](Currency amount) {
            return TaxInDocumentCurrency(FInvoiceTax.RoundTaxAmount(true, amount), h.FiscalRate, h.RateType != 0);
        };
        l.TaxableAmount1 = rounded(l.TaxableAmount1);
        l.TaxableAmount2 = rounded(l.TaxableAmount2);
    }
}

// The warehouse a line takes its stock from: its own only when the company keeps a warehouse per
// line, else the invoice's, as the item history is written (the stock check must look where the
// goods leave).
int TdmARInvoice::LineWarehouse(const TARInvoiceLine& l) const
{
    return DocumentLineWarehouse(l.WarehouseID, FHeader.WarehouseID);
}

void TdmARInvoice::Recompute()
{
    TARInvoiceHeader& h = FHeader;
    Currency subtotal, t1, t2;
    for (const TARInvoiceLine& l : FLines) {
        subtotal += l.ExtAmount;
        t1 += l.TaxableAmount1;
        t2 += l.TaxableAmount2;
    }
    if (FDeliveryOrder) {
        h.Subtotal = Currency();
        h.TaxableTotal1 = h.TaxableTotal2 = Currency();
        h.DiscountTax1 = h.DiscountTax2 = Currency();
        h.Tax1Amount = h.Tax2Amount = h.Tax1DocAmount = h.Tax2DocAmount = Currency();
        h.RoundedTax1Amount = h.RoundedTax2Amount = Currency();
        h.InvoiceAmount = h.Owing = Currency();
        return;
    }
    h.Subtotal = subtotal;
    const QString pc = h.CashDiscPC.trimmed();
    if (!pc.isEmpty() && pc != QLatin1String("0"))
        h.CashDiscount = ExactToCurrency(CalcDiscountFormula(pc, 4, subtotal));
    h.TaxableTotal1 = t1;
    h.TaxableTotal2 = t2;
    const bool inverse = h.RateType != 0;
    const bool tax1 = h.CustomerIsTaxable && h.Tax1ID > 0;
    const bool tax2 = h.CustomerIsTaxable && h.Tax2ID > 0;
    h.DiscountTax1 = tax1 ? DiscountTaxPart(h.Tax1Rate, t1, h.CashDiscount, subtotal) : Currency();
    h.DiscountTax2 = tax2 ? DiscountTaxPart(h.Tax2Rate, t2, h.CashDiscount, subtotal) : Currency();
    h.Tax1Amount = tax1 ? InvoiceTax(t1, h.FiscalRate, inverse, h.Tax1Rate, h.CashDiscount, subtotal) : Currency();
    h.Tax2Amount = tax2 ? InvoiceTax(t2, h.FiscalRate, inverse, h.Tax2Rate, h.CashDiscount, subtotal) : Currency();
    // The company's tax rounding: the taxes a tax invoice shows, and from them what the invoice
    // adds in its own currency.
    FInvoiceTax.SetRateType(inverse);
    FInvoiceTax.SetFiscalRate(h.FiscalRate);
    FInvoiceTax.SetTax1Amount(h.Tax1Amount);
    FInvoiceTax.SetTax2Amount(h.Tax2Amount);
    ApplyCutOffTaxes(FInvoiceTax, FTaxCutOff);
    h.RoundedTax1Amount = FInvoiceTax.RoundedTax1Amount();
    h.RoundedTax2Amount = FInvoiceTax.RoundedTax2Amount();
    h.Tax1DocAmount = FInvoiceTax.DocumentTax1Amount();
    h.Tax2DocAmount = FInvoiceTax.DocumentTax2Amount();
    h.InvoiceAmount = InvoiceAmount(subtotal, h.CashDiscount, h.Freight, h.Tax1DocAmount, h.Tax2DocAmount, h.InclusiveTax);
    h.Owing = h.InvoiceAmount - PaymentInInvoiceTerms();
    RecomputeDownPayments();
}

void TdmARInvoice::ApplyCutOffTaxes(TTaxData& own, const TTaxData* handed) const
{
    if (FTaxCutOff && FTaxDPCutOff)
        own.TakeRoundedTaxes(*handed);
}

void TdmARInvoice::SetTaxCutOff(TTaxData* value)
{
    FTaxCutOff = value;
    Recompute();
}

void TdmARInvoice::SetTaxDPCutOff(TTaxData* value)
{
    FTaxDPCutOff = value;
    Recompute();
}

// ---- editing

// Everything a save writes of the document, as committed now; empty when it is gone.
QString TdmARInvoice::Fingerprint(int id)
{
    return DocumentFingerprint(Statement("stamp of header"),
                               QStringLiteral("select INVOICENO, INVOICEDATE, CUSTOMERID, WAREHOUSEID, DESCRIPTION, RATE, "
                                              "FISCALRATE, INCLUSIVETAX, TAX1ID, TAX2ID, CASHDISCPC, CASHDISCOUNT, FREIGHT, "
                                              "FREIGHTACCNT, GLHISTID, DEPOSITTO, PAYMENT, INVOICEAMOUNT, OWING, ARACCOUNT, "
                                              "CUSTOMERISTAXABLE, PROJECTID from ARINV where ARINVOICEID = ?"),
                               Statement("stamp of lines"),
                               {QStringLiteral("select SEQ, ITEMNO, QUANTITY, ITEMUNIT, BRUTOUNITPRICE, ITEMDISCPC, TAXCODES, "
                                               "WAREHOUSEID, DEPTID, PROJECTID, ITEMHISTID, ITEMOVDESC from ARINVDET where "
                                               "ARINVOICEID = ? order by SEQ")},
                               id);
}

void TdmARInvoice::BeginEdit()
{
    if (MarkChangeOfHeld())
        return;
    // A clerk who may not change the document does not hold it from those who may.
    if (!FRightEdit && !FIsUpdateFromSR)
        throw Exception(MSG_CANNOT_EDIT.Text());
    TIBSQL& q = *FSQL;
    const int id = FHeader.ARInvoiceID;
    if (Fingerprint(id).isEmpty())
        throw Exception(MSG_DATAHASDELETE.Text());
    // The date the document is stored under (the header may hold one a refused commit left)
    // and its last line, in one read; what another user changes from here to the lock is found
    // by the fingerprint below.
    ReadOneRow(q, QStringLiteral("select a.INVOICEDATE, (select coalesce(max(d.SEQ), 0) from ARINVDET d where "
                                 "d.ARINVOICEID = a.ARINVOICEID) from ARINV a where a.ARINVOICEID = ?"),
               {id});
    const TDateTime storedDate = q.Eof() ? FHeader.InvoiceDate : q.Fields(0).AsDateTime();
    const int lastSeq = q.Eof() ? 0 : IntOf(q, 1);
    q.Close();
    // A document of a closed period stays as it is, also when the change would move it out; it
    // is refused before it is held, so that others (a receipt paying it) go on.
    CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, storedDate, false);
    if (!FPoster.LockRecord(q, id, true))
        throw Exception(MSG_CANNOT_LOCKED.Text());
    if (FDeliveryOrder && SelectExists(q, QStringLiteral("select 1 from ARINVDET where DOID = ?"), {id}))
        throw Exception(Format(MSG_DO_INVOICE_EXISTS.Text(), {FHeader.InvoiceNo}));
    // Held now: what another user committed since the document was opened is read back, and
    // the clerk's change is not laid over it.
    if (Fingerprint(id) != FOpenedFingerprint) {
        OpenInvoice(id);
        throw Exception(MSG_TRANSACTIONHASCAHANGED.Text());
    }
    FNextSeq = std::max(FNextSeq, lastSeq + 1);
    FEditing = true;
    FModified = true;
}

void TdmARInvoice::SetCustomerID(int customerID)
{
    BeginEdit();
    TIBSQL& q = Statement("customer");
    if (customerID != FHeader.CustomerID)
        CheckCustomerChangeable(q);
    if (customerID <= 0) {
        // The customer cleared: what came from it goes with it.
        if (!FLines.empty())
            throw Exception(Format(MSG_SO_CUSTOMER_HAS_LINES.Text(), {STR_CUSTOMER.Text()}));
        TARInvoiceHeader& h = FHeader;
        h.CustomerID = h.CurrencyID = 0;
        h.Tax1ID = h.Tax2ID = 0;
        LoadTax(0, h.Tax1Code, h.Tax1Rate, h.Tax1Account);
        LoadTax(0, h.Tax2Code, h.Tax2Rate, h.Tax2Account);
        h.CustomerIsTaxable = false;
        h.TermsID = h.SalesmanID = 0;
        for (QString& line : h.ShipTo)
            line.clear();
        h.ProjectID = h.ProjectPmtSeq = 0;
        h.CogsAmount = h.ProjectAmount = Currency();
        FProjectBilling.Clear();
        Recompute();
        return;
    }
    // The customer's currency and taxes and what the invoice takes from it, with its currency's
    // receivable account and rate and its taxes' codes, rates and accounts, in one read.
    ReadOneRow(q, QStringLiteral("select p.CURRENCYID, p.TAX1ID, p.TAX2ID, p.TERMSID, p.SALESMANID, p.NAME, "
                                 "p.ADDRESSLINE1, p.ADDRESSLINE2, p.CITY, p.ZIPCODE, p.STATEPROV, p.COUNTRY, p.PHONE, "
                                 "p.DEFAULTDISC, (select first 1 d.GLACCOUNT from DEFACCNT d where d.NAME = "
                                 "cast(p.CURRENCYID as varchar(11)) || ' Account Receivable'), (select "
                                 "coalesce(c.EXCHANGERATE, 1) from CURRENCY c where c.CURRENCYID = p.CURRENCYID), "
                                 "t1.TAXCODE, t1.RATE, t1.TAXGLACCOUNT, t2.TAXCODE, t2.RATE, t2.TAXGLACCOUNT, (select "
                                 "coalesce(c.EXCHANGERATETYPE, 0) from CURRENCY c where c.CURRENCYID = p.CURRENCYID), "
                                 "coalesce(p.DEFAULTINCLUSIVETAX, 0) from PERSONDATA p left join TAX t1 on t1.TAXID = p.TAX1ID left join TAX t2 on t2.TAXID = "
                                 "p.TAX2ID where p.ID = ? and p.PERSONTYPE = 0 and coalesce(p.SUSPENDED, 0) = 0"),
               {customerID});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_CUSTOMER.Text()}));
    }
    const int currency = IntOf(q, 0);
    const int tax1 = IntOf(q, 1), tax2 = IntOf(q, 2);
    TakeCustomerDefaults(q, 3);
    const QString receivable = q.Fields(14).IsNull() ? QString() : q.Fields(14).AsString();
    const Currency currencyRate = CurOf(q, 15);
    const auto taxOf = [&q](int taxID, int first) {
        TDocumentTax tax;
        if (taxID <= 0)
            return tax;
        tax.Code = q.Fields(first).AsString().trimmed();
        tax.Rate = CurOf(q, first + 1);
        tax.Account = q.Fields(first + 2).IsNull() ? QString() : q.Fields(first + 2).AsString();
        return tax;
    };
    const TDocumentTax customerTax1 = taxOf(tax1, 16), customerTax2 = taxOf(tax2, 19);
    const int rateType = IntOf(q, 22);
    const bool defaultInclusive = IntOf(q, 23) == 1;
    q.Close();
    if (customerID != FHeader.CustomerID && FHeader.ProjectID > 0) {
        // Projects and their terms belong to a customer.
        FHeader.ProjectID = FHeader.ProjectPmtSeq = 0;
        FHeader.CogsAmount = FHeader.ProjectAmount = Currency();
        FProjectBilling.Clear();
    }
    FHeader.CustomerID = customerID;
    FHeader.CurrencyID = currency;
    // The currency's rate and how it is applied; a foreign currency takes the rate of its latest
    // posting and the fiscal rate of its latest invoice when there are such.
    const int home = FHomeCurrency;
    FHeader.RateType = rateType;
    if (currency > 0 && currency != home) {
        FHeader.Rate = currencyRate.Raw() > 0 ? currencyRate : Currency(1);
        if (const Currency last = GetLastCurrencyRate(q, currency); last.Raw() > 0)
            FHeader.Rate = last;
        FHeader.FiscalRate = FHeader.Rate;
        if (const Currency fiscal = GetLastFiscalRate(q, currency); fiscal.Raw() != 0)
            FHeader.FiscalRate = fiscal;
    } else {
        FHeader.Rate = FHeader.FiscalRate = Currency(1);
    }
    FHeader.ARAccount = FDeliveryOrder || currency <= 0 ? QString() : receivable;
    FHeader.CustomerIsTaxable = !FDeliveryOrder && (tax1 > 0 || tax2 > 0);
    if (FHeader.CustomerIsTaxable)
        FHeader.InclusiveTax = defaultInclusive;
    FHeader.Tax1ID = tax1;
    FHeader.Tax2ID = tax2;
    FHeader.Tax1Code = customerTax1.Code;
    FHeader.Tax1Rate = customerTax1.Rate;
    FHeader.Tax1Account = customerTax1.Account;
    FHeader.Tax2Code = customerTax2.Code;
    FHeader.Tax2Rate = customerTax2.Rate;
    FHeader.Tax2Account = customerTax2.Account;
    ProposeTaxNumber(q, customerID);
    for (TARInvoiceLine& l : FLines)
        PriceLine(l);
    Recompute();
}

// An invoice a customer receipt or a sales return settles stays with the customer they were made
// for (the stored one, whatever another clerk committed since); so does an invoice that belongs
// to a parent invoice, or one other invoices belong to.
void TdmARInvoice::CheckCustomerChangeable(TIBSQL& q)
{
    // Nothing can belong to an invoice not stored yet (its id may be drawn already).
    const int id = FHeader.ARInvoiceID;
    if (id <= 0 || FNew)
        return;
    if (SelectExists(q, QStringLiteral("select 1 from ARINVPMT where ARINVOICEID = ?"), {id})) {
        const QString stored = SelectText(
            q, QStringLiteral("select NAME from PERSONDATA where ID = (select CUSTOMERID from ARINV where ARINVOICEID = ?)"), {id});
        throw Exception(Format(MSG_PI_CHANGE_HAS.Text(), {STR_CUSTOMER.Text(), stored, STR_PAYMENT.Text()}));
    }
    if (SelectExists(q, QStringLiteral("select 1 from ARREFUND where ARINVOICEID = ?"), {id}))
        throw Exception(Format(MSG_PI_CHANGE_HAS.Text(),
                               {STR_CUSTOMER.Text(), STR_INVOICE.Text() + QLatin1Char(' ') + FHeader.InvoiceNo, STR_RETURN.Text()}));
    if (SelectExists(q, QStringLiteral("select 1 from ARINV where ARINVOICEID = ? and PARENTARINVID is not null"), {id}) ||
        SelectExists(q, QStringLiteral("select 1 from ARINV where PARENTARINVID = ?"), {id}))
        throw Exception(Format(MSG_CANNOT_CHANGE.Text(), {STR_CUSTOMER.Text()}));
}

void TdmARInvoice::SetInvoiceDate(TDateTime date)
{
    BeginEdit();
    FHeader.InvoiceDate = date;
    if (FHeader.DepositTo.isEmpty())
        FHeader.ChequeDate = date;
}

void TdmARInvoice::SetWarehouseID(int warehouseID)
{
    if (warehouseID != FHeader.WarehouseID)
        CheckWarehouse(warehouseID);
    BeginEdit();
    FHeader.WarehouseID = warehouseID;
}

void TdmARInvoice::SetDescription(const QString& text)
{
    BeginEdit();
    FHeader.Description = text.left(2000);
}

void TdmARInvoice::TakeCustomerDefaults(TIBSQL& q, int first)
{
    TARInvoiceHeader& h = FHeader;
    h.TermsID = IntOf(q, first);
    const int salesman = IntOf(q, first + 1);
    const auto text = [&q, first](int k) { return q.Fields(first + k).AsString().trimmed(); };
    h.BillTo[0] = text(2).left(125);
    h.BillTo[1] = text(3).left(100);
    h.BillTo[2] = text(4).left(100);
    h.BillTo[3] = QString(text(5) + QLatin1Char(' ') + text(6)).trimmed().left(61);
    h.BillTo[4] = QString(text(7) + QLatin1Char(' ') + text(8) + QLatin1Char(' ') + text(9)).trimmed().left(172);
    // The customer's usual cash discount; one the invoice could not work out is left out.
    const QString discount = text(10);
    h.CashDiscPC = !discount.isEmpty() && IsValidDiscountFormula(discount) ? discount : QString();
    const TPreferenceData* preferences = GetPreferenceData();
    if (preferences && preferences->UseCategory)
        h.SalesmanID = salesman;
}

void TdmARInvoice::SetPurchaseOrderNo(const QString& number)
{
    BeginEdit();
    FHeader.PurchaseOrderNo = number.trimmed().left(30);
}

void TdmARInvoice::SetTermsID(int termID)
{
    BeginEdit();
    if (termID > 0 && termID != FHeader.TermsID &&
        !SelectExists(*FSQL, QStringLiteral("select 1 from TERMOPMT where TERMID = ?"), {termID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QString::number(termID)}));
    FHeader.TermsID = std::max(termID, 0);
}

void TdmARInvoice::SetSalesmanID(int salesmanID)
{
    try {
        BeginEdit();
    } catch (...) {
        if (OnSalesmanDisplayEmpty)
            OnSalesmanDisplayEmpty();
        throw;
    }
    if (salesmanID > 0 && salesmanID != FHeader.SalesmanID &&
        !SelectExists(*FSQL, QStringLiteral("select 1 from SALESMAN where SALESMANID = ? and coalesce(SUSPENDED, 0) = 0"),
                      {salesmanID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QString::number(salesmanID)}));
    FHeader.SalesmanID = std::max(salesmanID, 0);
}

void TdmARInvoice::SetShipVia(int shipViaID)
{
    try {
        BeginEdit();
    } catch (...) {
        if (OnShipViaDisplayEmpty)
            OnShipViaDisplayEmpty();
        throw;
    }
    if (shipViaID > 0 && shipViaID != FHeader.ShipVia &&
        !SelectExists(*FSQL, QStringLiteral("select 1 from SHIPMENT where SHIPID = ?"), {shipViaID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QString::number(shipViaID)}));
    FHeader.ShipVia = std::max(shipViaID, 0);
}

void TdmARInvoice::SetBillTo(int index, const QString& text)
{
    static const int widths[5] = {125, 100, 100, 61, 172};
    if (index < 0 || index > 4)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_BILLTO.Text()}));
    BeginEdit();
    FHeader.BillTo[index] = text.left(widths[index]);
}

void TdmARInvoice::SetShipDate(bool hasDate, TDateTime date)
{
    BeginEdit();
    FHeader.HasShipDate = hasDate;
    FHeader.ShipDate = hasDate ? date : TDateTime();
}

void TdmARInvoice::SetCashSales(bool cashSales)
{
    BeginEdit();
    FHeader.CashSales = cashSales;
}

void TdmARInvoice::SetRate(Currency rate)
{
    if (rate.Raw() <= 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_RATE.Text()}));
    BeginEdit();
    FHeader.Rate = rate;
    Recompute();
}

void TdmARInvoice::SetFiscalRate(Currency rate)
{
    if (rate.Raw() <= 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_RATE.Text()}));
    BeginEdit();
    FHeader.FiscalRate = rate;
    // Taxable amounts rounded in the tax currency follow the rate.
    if (FInvoiceTax.PreferenceFlag())
        for (TARInvoiceLine& l : FLines)
            PriceLine(l);
    Recompute();
}

void TdmARInvoice::CheckNotReturnedInvoice() const
{
    if (FHeader.InvFromSR && !FIsUpdateFromSR)
        throw Exception(MSG_RETURNED_INVOICE_NO_EDIT.Text());
}

void TdmARInvoice::SetInclusiveTax(bool inclusive)
{
    if (inclusive != FHeader.InclusiveTax)
        CheckNotReturnedInvoice();
    CheckDPInvoiceTaxesKept(inclusive != FHeader.InclusiveTax);
    BeginEdit();
    const TARInvoiceHeader before = FHeader;
    FHeader.InclusiveTax = inclusive;
    RepriceAllLines(before);
}

void TdmARInvoice::RepriceAllLines(const TARInvoiceHeader& headerBefore)
{
    const std::vector<TARInvoiceLine> linesBefore = FLines;
    try {
        for (TARInvoiceLine& l : FLines)
            PriceLine(l);
        Recompute();
    } catch (const EConvertError&) {
        FHeader = headerBefore;
        FLines = linesBefore;
        Recompute();
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()}));
    }
}

void TdmARInvoice::SetCustomerIsTaxable(bool taxable)
{
    if (taxable != FHeader.CustomerIsTaxable)
        CheckNotReturnedInvoice();
    // Taxes stay while down payments used carry them.
    if (!taxable && std::any_of(FDPUses.begin(), FDPUses.end(), [](const TARInvoiceDPUse& d) { return d.CustomerIsTaxable; }))
        throw Exception(MSG_USED_DP_TAXABLE.Text());
    CheckDPInvoiceTaxesKept(taxable != FHeader.CustomerIsTaxable);
    BeginEdit();
    const TARInvoiceHeader before = FHeader;
    TARInvoiceHeader& h = FHeader;
    h.CustomerIsTaxable = taxable && !FDeliveryOrder;
    if (h.CustomerIsTaxable) {
        // The customer's taxes again, with their codes, rates and accounts.
        TIBSQL& q = Statement("customer taxes");
        ExecSQLValues(q, QStringLiteral("select TAX1ID, TAX2ID from PERSONDATA where ID = ?"), {h.CustomerID});
        h.Tax1ID = q.Eof() ? 0 : IntOf(q, 0);
        h.Tax2ID = q.Eof() ? 0 : IntOf(q, 1);
        q.Close();
        LoadTax(h.Tax1ID, h.Tax1Code, h.Tax1Rate, h.Tax1Account);
        LoadTax(h.Tax2ID, h.Tax2Code, h.Tax2Rate, h.Tax2Account);
    } else {
        // No tax codes: the lines carry none of the header's, and prices include no tax.
        h.Tax1Code.clear();
        h.Tax2Code.clear();
        h.InclusiveTax = false;
    }
    if (h.CustomerID > 0 && taxable != before.CustomerIsTaxable)
        ProposeTaxNumber(Statement("customer taxes"), h.CustomerID);
    RepriceAllLines(before);
}

bool TdmARInvoice::InvoiceHasTax() const
{
    const TARInvoiceHeader& h = FHeader;
    if (FDeliveryOrder || !h.CustomerIsTaxable)
        return false;
    const auto carried = [this](const QString& code) {
        return !code.isEmpty() && std::any_of(FLines.begin(), FLines.end(),
                                              [&code](const TARInvoiceLine& l) { return l.TaxCodes.contains(code); });
    };
    const bool first = h.Tax1ID > 0 && (h.Tax1DocAmount.Raw() != 0 || carried(h.Tax1Code));
    const bool second = h.Tax2ID > 0 && (h.Tax2DocAmount.Raw() != 0 || carried(h.Tax2Code));
    return first || second;
}

void TdmARInvoice::SetTaxes(int tax1ID, int tax2ID)
{
    BeginEdit();
    const TARInvoiceHeader before = FHeader;
    FHeader.Tax1ID = tax1ID;
    FHeader.Tax2ID = tax2ID;
    LoadTax(tax1ID, FHeader.Tax1Code, FHeader.Tax1Rate, FHeader.Tax1Account);
    LoadTax(tax2ID, FHeader.Tax2Code, FHeader.Tax2Rate, FHeader.Tax2Account);
    RepriceAllLines(before);
}

void TdmARInvoice::SetCashDiscPC(const QString& formula)
{
    CheckNotReturnedInvoice();
    if (!formula.trimmed().isEmpty() && !IsValidDiscountFormula(formula.trimmed()))
        throw Exception(ARInvoiceText::DISCOUNT_OVER.Text());
    BeginEdit();
    FHeader.CashDiscPC = formula.trimmed();
    Recompute();
}

void TdmARInvoice::SetCashDiscount(Currency amount)
{
    CheckNotReturnedInvoice();
    BeginEdit();
    FHeader.CashDiscPC.clear();
    FHeader.CashDiscount = amount;
    Recompute();
}

void TdmARInvoice::SetFreight(Currency amount, const QString& account)
{
    BeginEdit();
    FHeader.Freight = amount;
    FHeader.FreightAccount = account;
    Recompute();
}

void TdmARInvoice::SetTaxFormNumber(const QString& number)
{
    const QString text = number.trimmed();
    CheckRejectedChars(text, T_INVTAXNO.Text());
    if (text.size() > 30)
        throw Exception(MSG_ERROR_INVOICENO.Text());
    BeginEdit();
    FHeader.TaxFormNumber = text;
}

void TdmARInvoice::SetProjectID(int projectID)
{
    TARInvoiceHeader& h = FHeader;
    if (projectID > 0) {
        if (h.CustomerID <= 0)
            throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_CUSTOMER.Text()}));
        if (h.ProjectPmtSeq > 0 && !FLines.empty())
            throw Exception(MSG_DELETE_DETAIL_FIRST.Text());
        const QString billingItem =
            SelectText(*FSQL, QStringLiteral("select ITEMNO from PROJECT where PROJECTID = ?"), {projectID}).trimmed();
        if (billingItem.isEmpty())
            throw Exception(Format(MSG_DEFAULT_NOT_DEFINED.Text(), {STR_ITEMNO.Text(), STR_PROJECT.Text().trimmed()}));
    }
    BeginEdit();
    h.ProjectID = projectID > 0 ? projectID : 0;
    h.ProjectPmtSeq = 0;
    h.CogsAmount = Currency();
    h.ProjectAmount = Currency();
    FProjectBilling.Clear();
}

void TdmARInvoice::LoadProjectAmount(bool withAmount)
{
    TARInvoiceHeader& h = FHeader;
    if (h.ProjectID <= 0 || h.ProjectPmtSeq <= 0) {
        FProjectBilling.Clear();
        return;
    }
    FProjectBilling.Load(Statement("project billing"), h.ProjectID, h.ProjectPmtSeq);
    if (withAmount)
        h.CogsAmount = FProjectBilling.Detail.COGSAmount;
    else
        FProjectBilling.SetCost(h.CogsAmount);
}

void TdmARInvoice::SetProjectPmtSeq(int termSeq)
{
    TARInvoiceHeader& h = FHeader;
    termSeq = std::max(termSeq, 0);
    TProjectBilling::CheckTerm(*FSQL, h.ARInvoiceID, h.CustomerID, h.ProjectID, termSeq);
    BeginEdit();
    // Either the whole term is taken, line and all, or the invoice stays as it was.
    const TARInvoiceHeader header = h;
    const std::vector<TARInvoiceLine> lines = FLines;
    const std::vector<TARInvoiceDPUse> dpUses = FDPUses;
    const int nextSeq = FNextSeq;
    try {
        h.ProjectPmtSeq = termSeq;
        h.ProjectAmount = Currency();
        if (h.ProjectID > 0 && termSeq > 0)
            FillTermLine();
        else
            LoadProjectAmount(false);
        UseProjectDownPayment();
    } catch (...) {
        FHeader = header;
        FLines = lines;
        FDPUses = dpUses;
        FNextSeq = nextSeq;
        LoadProjectAmount(false);
        Recompute();
        throw;
    }
}

// The line billing the term: the line of its item when there is one, else a new line.
void TdmARInvoice::FillTermLine()
{
    TARInvoiceHeader& h = FHeader;
    LoadProjectAmount(true);
    if (!FProjectBilling.Loaded())
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STerm.Text()}));
    const bool downPayment = FProjectBilling.IsDownPaymentTerm();
    const QString item = downPayment ? QStringLiteral("-1") : FProjectBilling.Detail.ItemNo;
    int i = -1;
    for (int k = 0; k < int(FLines.size()); ++k)
        if (FLines[size_t(k)].ItemNo == item) {
            i = k;
            break;
        }
    if (downPayment) {
        EnsureDownPaymentItem(*FSQL);
        h.CashDiscPC.clear();
    }
    const bool inserted = i < 0;
    if (inserted)
        i = AppendLine(item);
    const Currency price = FProjectBilling.TermPrice(Statement("project billing"));
    ChangeLine(i, [&](TARInvoiceLine& l) {
        l.Quantity = Currency(1);
        l.BrutoUnitPrice = price;
        l.ItemDiscPC.clear();
        if (inserted)
            l.TaxCodes = (h.Tax1ID > 0 ? h.Tax1Code : QString()) + (h.Tax2ID > 0 ? h.Tax2Code : QString());
    });
    // A down-payment term that bills nothing leaves no line.
    if (downPayment && price.Raw() == 0)
        DeleteLine(i);
    h.ProjectAmount = FProjectBilling.Detail.ProjectAmount;
    Recompute();
}

// The project of a billed term is held until the transaction ends, so that two clerks cannot
// bill the same term at once; the term is checked again once it is held.
void TdmARInvoice::LockProjectTerm()
{
    const TARInvoiceHeader& h = FHeader;
    if (FDeliveryOrder || h.ProjectID <= 0 || h.ProjectPmtSeq <= 0)
        return;
    TIBSQL& q = Statement("project lock");
    try {
        ExecSQLValues(q, QStringLiteral("update PROJECT set PROJECTID = PROJECTID where PROJECTID = ?"), {h.ProjectID});
        q.Close();
    } catch (const std::exception& e) {
        q.Close();
        if (!IsRowLockConflict(e))
            throw;
        throw Exception(MSG_CANNOT_LOCKED.Text());
    }
    TProjectBilling::CheckTerm(q, h.ARInvoiceID, h.CustomerID, h.ProjectID, h.ProjectPmtSeq);
}

void TdmARInvoice::SetCogsAmount(Currency amount)
{
    BeginEdit();
    FHeader.CogsAmount = amount;
    FProjectBilling.SetCost(amount);
}

void TdmARInvoice::SetProjectAndNextTerm(int projectID)
{
    SetProjectID(projectID);
    if (projectID <= 0)
        return;
    const int term = TProjectBilling::NextTerm(*FSQL, FHeader.CustomerID, projectID);
    if (term > 0)
        SetProjectPmtSeq(term);
}

void TdmARInvoice::CalculateProjectCOGS()
{
    const TARInvoiceHeader& h = FHeader;
    if (h.ProjectID <= 0 || h.ProjectPmtSeq <= 0 || !FProjectBilling.Loaded() ||
        FProjectBilling.Detail.PDPAccount.isEmpty())
        return;
    // A new invoice of a term before the last counts the cost up to its date.
    const TDateTime upTo = FNew && !FProjectBilling.IsLastTerm() ? h.InvoiceDate : TDateTime();
    const Currency total = TProjectBilling::ProjectCost(Statement("project billing"), h.ARInvoiceID, h.ProjectID,
                                                        FProjectBilling.Detail.PDPAccount, upTo);
    Currency cost = total;
    if (h.Rate != Currency(1))
        cost = h.RateType != 0 ? RawRatio({total.Raw(), h.Rate.Raw()}, {Currency::Scale}, TRounding::HalfAway)
                               : RawRatio({total.Raw(), Currency::Scale}, {h.Rate.Raw()}, TRounding::HalfAway);
    SetCogsAmount(cost);
}

// The header's project checks: a term with the project, the term's order, the project's four
// accounts, and one line billing the term (none only without a project cost).
void TdmARInvoice::CheckProjectBilling()
{
    TARInvoiceHeader& h = FHeader;
    if (h.ProjectID > 0 && h.ProjectPmtSeq <= 0) {
        // An invoice of a contractor project bills one of its terms; a general project is only a
        // dimension of the journal.
        if (SelectExists(*FSQL, QStringLiteral("select 1 from PROJECTPAYMENT where ID = ?"), {h.ProjectID}))
            throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_PROJECT_PAYMENT.Text()}));
        return;
    }
    if (h.ProjectID <= 0) {
        h.ProjectPmtSeq = 0;
        return;
    }
    TProjectBilling::CheckTerm(*FSQL, h.ARInvoiceID, h.CustomerID, h.ProjectID, h.ProjectPmtSeq);
    LoadProjectAmount(false);
    const TDetailProject& d = FProjectBilling.Detail;
    if (!FProjectBilling.Loaded() || d.PDPAccount.isEmpty() || d.PDDAccount.isEmpty() || d.SalesAccount.isEmpty() ||
        d.COGSAccount.isEmpty())
        throw Exception(Format(MSG_DEFAULT_NOT_DEFINED.Text(), {STR_ACCOUNT.Text(), STR_PROJECT.Text().trimmed()}));
    const auto billing = std::count_if(FLines.begin(), FLines.end(),
                                       [&](const TARInvoiceLine& l) { return l.ItemNo == d.ItemNo; });
    if (billing > 1)
        throw Exception(Format(MSG_ERROR_MUST_SPECIFIC.Text(), {d.ItemNo, QStringLiteral("1")}));
    if (billing == 0 && h.CogsAmount.Raw() != 0)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ITEMNO.Text() + QLatin1Char(' ') + d.ItemNo}) +
                        QLatin1Char('\r') +
                        Format(MSG_ERROR_MUST_SPECIFIC.Text(), {ACCOUNTNAME_COGS.Text(), QStringLiteral("0")}));
}

void TdmARInvoice::SetPayment(const QString& bankAccount, Currency amount, TDateTime chequeDate)
{
    BeginEdit();
    FHeader.DepositTo = amount.Raw() == 0 ? QString() : bankAccount;
    FHeader.Payment = bankAccount.isEmpty() ? Currency() : amount;
    FHeader.ChequeDate = chequeDate;
    Recompute();
}

// ---- lines

void TdmARInvoice::CheckItemEntered(const QString& itemNo)
{
    if (itemNo.trimmed().isEmpty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
}

int TdmARInvoice::AppendLine(const QString& itemNo) { return AppendLineOf(itemNo, true); }

int TdmARInvoice::AppendLineOf(const QString& itemNo, bool byClerk)
{
    TARInvoiceLine l;
    l.ItemNo = itemNo.trimmed();
    CheckItemEntered(l.ItemNo);
    // The item's custom fields go with the line (read with the item).
    LoadItem(l, true);
    BeginEdit();
    l.Seq = FNextSeq++;
    l.Quantity = Currency(1);
    PriceLine(l);
    const size_t at = FLines.size();
    const size_t pending = FGroupSeqs.size();
    FLines.push_back(l);
    // Refused, the line goes with every member line it brought.
    const auto undo = [&] {
        FLines.resize(at);
        FGroupSeqs.resize(pending);
        Recompute();
    };
    try {
        if (l.ItemType == 3) {
            if (byClerk ? FAutomaticInsertGrouping == 2 : FAutomaticInsertGrouping == 1 || FAutomaticInsertGrouping == 2)
                FGroupSeqs.push_back(l.Seq);
            else if (byClerk)
                InsertGroupComponents(int(at));
        }
        Recompute();
    } catch (const EConvertError&) {
        // Totals beyond what an amount holds: the line is refused as one over the limit is.
        undo();
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()}));
    } catch (...) {
        undo();
        throw;
    }
    return int(at);
}

TARInvoiceLine& TdmARInvoice::EditLine(int i)
{
    if (i < 0 || i >= int(FLines.size()))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    BeginEdit();
    return FLines[size_t(i)];
}

void TdmARInvoice::SetLineQuantity(int i, Currency quantity)
{
    if (quantity.Raw() < 0)
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    TARInvoiceLine& l = EditLine(i);
    TARInvoiceLine probe = l;
    probe.Quantity = quantity;
    if (l.DOID > 0)
        CheckDOQuantity(probe, i);
    if (l.ActionActivityID > 0)
        CheckRMAQuantity(probe, i);
    const bool waitsForMembers = std::find(FGroupSeqs.begin(), FGroupSeqs.end(), l.Seq) != FGroupSeqs.end();
    if (l.ItemType != 3 || waitsForMembers) {
        ChangeLine(i, [&](TARInvoiceLine& changed) {
            // The control quantity of a delivered line (not the clerk's to change) follows the
            // share of the delivery it bills.
            if (changed.DOID > 0 && changed.Quantity.Raw() != 0)
                changed.QtyControl = RawRatio({changed.QtyControl.Raw(), quantity.Raw()}, {changed.Quantity.Raw()},
                                              RoundingPolicy::SalesIntermediate);
            changed.Quantity = quantity;
        });
        return;
    }
    // A group line's members follow it: those of its definition, or, taken from an order or a
    // delivery, those that came with it in proportion.
    const std::vector<TARInvoiceLine> before = FLines;
    const Currency quantityBefore = l.Quantity;
    try {
        ChangeLine(i, [&](TARInvoiceLine& changed) { changed.Quantity = quantity; });
        if (l.SOID > 0 || l.DOID > 0)
            ComponentsFollowGroup(i, quantityBefore);
        else
            InsertGroupComponents(i);
        Recompute();
    } catch (const EConvertError&) {
        FLines = before;
        Recompute();
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()}));
    } catch (...) {
        FLines = before;
        Recompute();
        throw;
    }
}

void TdmARInvoice::SetLineUnit(int i, const QString& unit)
{
    TARInvoiceLine& l = EditLine(i);
    const Currency ratio = ItemUnitRatio(*FSQL, l.ItemNo, unit);
    if (ratio.Raw() <= 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_UNIT.Text()}));
    // A bigger unit bills more of the delivery or the service component than it may have left.
    TARInvoiceLine probe = l;
    probe.ItemUnit = unit;
    probe.UnitRatio = ratio;
    if (l.DOID > 0)
        CheckDOQuantity(probe, i);
    if (l.ActionActivityID > 0)
        CheckRMAQuantity(probe, i);
    l.ItemUnit = unit;
    l.UnitRatio = ratio;
}

void TdmARInvoice::UpdateUnitRatio(TARInvoiceLine& l)
{
    if (FIgnoreUpdateRatio)
        return;
    const Currency ratio = ItemUnitRatio(*FSQL, l.ItemNo, l.ItemUnit);
    if (ratio.Raw() > 0)
        l.UnitRatio = ratio;
}

void TdmARInvoice::SetLineUnitRatio(int i, Currency ratio)
{
    if (ratio.Raw() <= 0)
        PostingAssert(QStringLiteral("Ratio Unit 2 or Ratio Unit 3 cannot be zero (0)"));
    TARInvoiceLine& l = EditLine(i);
    TARInvoiceLine probe = l;
    probe.UnitRatio = ratio;
    UpdateUnitRatio(probe);
    if (l.DOID > 0)
        CheckDOQuantity(probe, i);
    if (l.ActionActivityID > 0)
        CheckRMAQuantity(probe, i);
    l.UnitRatio = probe.UnitRatio;
}

void TdmARInvoice::ChangeLine(int i, const std::function<void(TARInvoiceLine&)>& change)
{
    TARInvoiceLine& l = EditLine(i);
    const TARInvoiceLine before = l;
    try {
        change(l);
        PriceLine(l);
        Recompute();
    } catch (const EConvertError&) {
        // Totals beyond what an amount holds: refused as a line amount over the limit is.
        l = before;
        Recompute();
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()}));
    } catch (...) {
        l = before;
        Recompute();
        throw;
    }
}

void TdmARInvoice::SetLinePrice(int i, Currency bruto)
{
    ChangeLine(i, [&](TARInvoiceLine& l) { l.BrutoUnitPrice = bruto; });
}

void TdmARInvoice::SetLineDescription(int i, const QString& text)
{
    ChangeLine(i, [&](TARInvoiceLine& l) { l.Description = text.left(240); });
}

void TdmARInvoice::SetLineDiscount(int i, const QString& formula)
{
    const QString f = formula.trimmed();
    if (!f.isEmpty() && !IsValidDiscountFormula(f))
        throw Exception(ARInvoiceText::DISCOUNT_OVER.Text());
    ChangeLine(i, [&](TARInvoiceLine& l) { l.ItemDiscPC = f; });
}

void TdmARInvoice::SetLineTaxCodes(int i, const QString& codes)
{
    const QString text = codes.trimmed();
    if (text.size() > 3)
        throw Exception(Format(MSG_INVALID_TAXCODE.Text(), {QLatin1Char('\'') + text.mid(3, 1) + QLatin1Char('\'')}));
    TCheckTaxItem().Validate(*FSQL, text);
    ChangeLine(i, [&](TARInvoiceLine& l) { l.TaxCodes = text; });
}

// A warehouse a document names must exist and be in use.
void TdmARInvoice::CheckWarehouse(int warehouseID)
{
    TIBSQL& q = Statement("warehouse");
    ExecSQLValues(q, QStringLiteral("select 1 from WAREHS where WAREHOUSEID = ?"), {warehouseID});
    const bool found = !q.Eof();
    q.Close();
    if (!found)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_WAREHOUSE.Text()}));
    CheckWarehouseSuspended(q, warehouseID);
    q.Close();
}

void TdmARInvoice::SetLineWarehouseID(int i, int warehouseID)
{
    if (i < 0 || i >= int(FLines.size()))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    const TARInvoiceLine& current = FLines[size_t(i)];
    if (warehouseID >= 0 && warehouseID != current.WarehouseID) {
        // The goods of a delivered line left from the delivery's warehouse.
        if (current.DOID > 0)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_3.Text(), {STR_WAREHOUSE.Text()}));
        CheckWarehouse(warehouseID);
    }
    TARInvoiceLine& l = EditLine(i);
    l.WarehouseID = warehouseID;
}

void TdmARInvoice::SetLineDeptID(int i, int deptID)
{
    TARInvoiceLine& l = EditLine(i);
    l.DeptID = deptID;
    MembersTakeGroupAnalysis(i);
}

void TdmARInvoice::SetLineSerialNumbers(int i, const std::vector<TARInvoiceSerial>& numbers)
{
    if (i < 0 || i >= int(FLines.size()))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    const QString itemNo = FLines[size_t(i)].ItemNo;
    std::vector<TARInvoiceSerial> found;
    TIBSQL& q = Statement("serial number of item");
    for (const TARInvoiceSerial& n : numbers) {
        const QString number = n.SerialNumber.trimmed();
        if (number.isEmpty() || n.Quantity.Raw() <= 0)
            continue;
        ExecSQLValues(q, QStringLiteral("select SNID from SERIALNUMBERS where ITEMNO = ? and SERIALNUMBER = ?"),
                      {itemNo, number});
        const int id = q.Eof() ? 0 : q.Fields(0).AsInteger();
        q.Close();
        if (id <= 0)
            throw Exception(STR_SNNOTFOUND.Text() + QStringLiteral(": ") + number);
        found.push_back({id, number, n.Quantity});
    }
    // A line gives out no more numbers (a batch: no more of its quantity) than it sells; fewer
    // wait for the rest, which the save asks for when the item forces them.
    Currency chosen;
    for (const TARInvoiceSerial& n : found)
        chosen += n.Quantity;
    if (chosen > FLines[size_t(i)].Quantity * FLines[size_t(i)].UnitRatio)
        throw Exception(STR_SNMORETHANQTY.Text());
    TARInvoiceLine& l = EditLine(i);
    l.Serials = std::move(found);
}

void TdmARInvoice::DeleteLine(int i)
{
    CheckDPLineNotUsed(Line(i));
    EditLine(i);
    const TARInvoiceLine& l = FLines[size_t(i)];
    const size_t end = l.ItemType == 3 ? GroupEnd(i) : size_t(i) + 1;
    FGroupSeqs.erase(std::remove(FGroupSeqs.begin(), FGroupSeqs.end(), l.Seq), FGroupSeqs.end());
    FLines.erase(FLines.begin() + i, FLines.begin() + long(end));
    Recompute();
}

// ---- saving

void TdmARInvoice::CheckBeforeSave()
{
    TARInvoiceHeader& h = FHeader;
    if (h.CustomerID <= 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_CUSTOMER.Text()}));
    FLines.erase(std::remove_if(FLines.begin(), FLines.end(), [](const TARInvoiceLine& l) { return l.ItemNo.isEmpty(); }),
                 FLines.end());
    if (FLines.empty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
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
    if (!FSaveFacts.WarehousesExist)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_WAREHOUSE.Text()}));
    // A company that uses salesmen is asked before the document goes without one.
    const TPreferenceData* preferences = GetPreferenceData();
    if (h.SalesmanID <= 0 && preferences && preferences->UseCategory && OnConfirmNoSalesman) {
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
    if (!FDeliveryOrder && h.Subtotal.Raw() >= 0 && h.CashDiscount > h.Subtotal)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_4.Text(), {strDiscount.Text(), strInvoiceAmount.Text()}));
    CheckOverdueInvoices();
    CheckCreditLimit(FSaveFacts.CreditLimit);
    CheckPaymentAmount();
    CheckProjectBilling();
    ApplyPeriodCheck(FSaveFacts.Period, STR_DATE.Text(), nullptr, false);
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
                                     "coalesce(c.CREDITLIMITDAYS, 0), c.NAME from RDB$DATABASE left join PERSONDATA c on "
                                     "c.ID = ?")
                          .arg(found, PeriodCheckColumns(), DefaultPeriodMovesColumn()),
                   values);
        facts.WarehousesExist = facts.WarehousesExist && IntOf(q, 0) == int(warehouses.size());
        facts.FirstTerm = IntOf(q, 1);
        facts.CreditLimit = CurOf(q, 2);
        facts.Period = PeriodCheckOf(q, 3);
        facts.CostingMethod = q.Fields(6).IsNull() ? QString() : q.Fields(6).AsString();
        facts.DefaultPeriodMoves = q.Fields(7).AsInteger() != 0;
        facts.CreditLimitDays = IntOf(q, 8);
        facts.CustomerName = q.Fields(9).IsNull() ? QString() : q.Fields(9).AsString();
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
        amount -= h.Tax1DocAmount + h.Tax2DocAmount;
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
    return FLineCosts.Compute(SalesCostHeaderOf(FHeader, FHomeCurrency), lines);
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

Currency TdmARInvoice::DOOutstanding(const TARInvoiceLine& l, int self)
{
    TIBSQL& q = Statement("delivery outstanding");
    // What the delivery line delivered, less what other invoices billed of it and what sales
    // returns of the delivery order took back.
    ExecSQLValues(q, QStringLiteral("select coalesce(o.QUANTITY * o.UNITRATIO, 0), (select coalesce(sum(i.QUANTITY * "
                                    "i.UNITRATIO), 0) from ARINVDET i where i.DOID = o.ARINVOICEID and i.DOSEQ = o.SEQ "
                                    "and i.ARINVOICEID <> ?), (select coalesce(sum(cast(r.QUANTITY * "
                                    "iif(coalesce(r.UNITRATIO, 0) = 0, 1, r.UNITRATIO) as numeric(18, 4))), 0) from "
                                    "ARREFDET r where r.INVDO = o.ARINVOICEID and r.INVOICESEQ = o.SEQ) from ARINVDET o "
                                    "where o.ARINVOICEID = ? and o.SEQ = ?"),
                  {FHeader.ARInvoiceID, l.DOID, l.DOSeq});
    Currency left;
    if (!q.Eof())
        left = CurOf(q, 0) - CurOf(q, 1) - CurOf(q, 2);
    q.Close();
    return LeftAfterOtherLines(left, self, [&l](const TARInvoiceLine& other) {
        return other.DOID == l.DOID && other.DOSeq == l.DOSeq;
    });
}

Currency TdmARInvoice::LeftAfterOtherLines(Currency left, int self,
                                           const std::function<bool(const TARInvoiceLine&)>& billsTheSame) const
{
    for (int j = 0; j < int(FLines.size()); ++j) {
        const TARInvoiceLine& other = FLines[size_t(j)];
        if (j != self && billsTheSame(other))
            left -= other.Quantity * other.UnitRatio;
    }
    return left;
}

void TdmARInvoice::RefuseOverLeft(const TARInvoiceLine& l, Currency left)
{
    if (l.Quantity * l.UnitRatio <= left)
        return;
    const Currency shown = left / CurrOrOne(l.UnitRatio);
    throw Exception(Format(MSG_QTYALLOWINWOE.Text(),
                           {FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), shown.Raw(), FormatSettings()) +
                            QLatin1Char(' ') + l.ItemUnit}));
}

void TdmARInvoice::CheckDOQuantity(const TARInvoiceLine& l, int self) { RefuseOverLeft(l, DOOutstanding(l, self)); }

// The delivery orders the invoice bills are held until the transaction ends, and what each of
// their lines has left to bill is read again now that no other clerk can bill it meanwhile.
void TdmARInvoice::LockDeliveryOrders()
{
    QSet<int> held;
    for (const TARInvoiceLine& l : FLines) {
        if (l.DOID <= 0 || held.contains(l.DOID))
            continue;
        held.insert(l.DOID);
        if (!FPoster.LockRecord(*FSQL, l.DOID, true))
            throw Exception(MSG_CANNOT_LOCKED.Text());
    }
    for (int i = 0; i < int(FLines.size()); ++i)
        if (FLines[size_t(i)].DOID > 0)
            CheckDOQuantity(FLines[size_t(i)], i);
}

// The cost the delivery order took out of stock for the part of its line billed here.
Currency TdmARInvoice::DOLineCost(const TARInvoiceLine& l, Currency baseQty)
{
    return StoredHistoryCost(l.DOItemHistID, baseQty);
}

Currency TdmARInvoice::StoredHistoryCost(int itemHistID, Currency baseQty)
{
    TIBSQL& q = Statement("delivery cost");
    ExecSQLValues(q, QStringLiteral("select coalesce(h.COST, 0), coalesce(h.COSTAVR, h.COST, 0), coalesce(h.QUANTITY, 0), "
                                    "(select first 1 RESERVED3 from COMPANY) from ITEMHIST h where h.ITEMHISTID = ?"),
                  {itemHistID});
    Currency cost;
    if (!q.Eof()) {
        const Currency rowCost = CurOf(q, 0), average = CurOf(q, 1), rowQty = CurOf(q, 2);
        if (q.Fields(3).AsString().trimmed() == QLatin1String("FIFO") && rowQty.Raw() != 0)
            cost = RawRatio({rowCost.Raw(), baseQty.Raw()}, {-rowQty.Raw()}, TRounding::HalfAway);
        else
            cost = RawRatio({average.Raw(), baseQty.Raw()}, {Currency::Scale}, TRounding::HalfAway);
    }
    q.Close();
    return cost;
}

// The orders the invoice takes from, and those its removed lines give back to: the save
// rewrites what each of them shipped.
void TdmARInvoice::LockSalesOrders()
{
    QSet<int> held;
    for (const std::vector<TARInvoiceLine>* lines : {&FLines, &FStoredLines})
        for (const TARInvoiceLine& l : *lines) {
            if (l.SOID <= 0 || held.contains(l.SOID))
                continue;
            held.insert(l.SOID);
            if (!FOrderPoster.LockRecord(*FSQL, l.SOID, true))
                throw Exception(MSG_CANNOT_LOCKED_ORDER.Text());
        }
}

// What of a sales-order line no invoice or delivery took yet, less this invoice's lines on it.
Currency TdmARInvoice::SOOutstanding(const TARInvoiceLine& l)
{
    TIBSQL& q = Statement("order outstanding");
    ExecSQLValues(q, QStringLiteral("select s.QUANTITY * coalesce(s.UNITRATIO, 1), (select coalesce(sum(i.QUANTITY * "
                                    "i.UNITRATIO), 0) from ARINVDET i where i.SOID = s.SOID and i.SOSEQ = s.SEQ and "
                                    "i.DOID is null and i.ARINVOICEID <> ?) from SODET s where s.SOID = ? and s.SEQ = ?"),
                  {FHeader.ARInvoiceID, l.SOID, l.SOSeq});
    Currency left;
    if (!q.Eof())
        left = CurOf(q, 0) - CurOf(q, 1);
    q.Close();
    for (const TARInvoiceLine& other : FLines)
        if (other.SOID == l.SOID && other.SOSeq == l.SOSeq && other.DOID <= 0)
            left -= other.Quantity * other.UnitRatio;
    return left;
}

void TdmARInvoice::CopySalesOrder(int soID)
{
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select CUSTOMERID from SO where SOID = ?"), {soID});
    const int customer = q.Eof() ? 0 : IntOf(q, 0);
    q.Close();
    TakeSourceCustomer(customer);
    BeginEdit();
    if (!FOrderPoster.LockRecord(q, soID, true))
        throw Exception(MSG_CANNOT_LOCKED_ORDER.Text());
    TakeShipping(soID, true);
    ExecSQLValues(q, QStringLiteral("select s.SEQ, s.ITEMNO, s.ITEMOVDESC, s.ITEMUNIT, s.UNITRATIO, s.UNITPRICE, s.DISCPC, "
                                    "s.TAXCODES, s.DEPTID, s.PROJECTID, s.GROUPSEQ from SODET s join ITEM i on i.ITEMNO = s.ITEMNO "
                                    "where s.SOID = ? and coalesce(s.CLOSED, 0) = 0 and coalesce(i.SUSPENDED, 0) = 0 "
                                    "order by s.SEQ"),
                  {soID});
    std::vector<TARInvoiceLine> taken;
    for (; !q.Eof(); q.Next()) {
        TARInvoiceLine l;
        l.Seq = 0; // not new: the item's proposals are not taken
        l.SOSeq = q.Fields(0).AsInteger();
        l.ItemNo = q.Fields(1).AsString();
        l.Description = q.Fields(2).AsString();
        l.ItemUnit = q.Fields(3).AsString();
        l.UnitRatio = q.Fields(4).IsNull() ? Currency(1) : q.Fields(4).AsCurrency();
        l.BrutoUnitPrice = CurOf(q, 5);
        l.ItemDiscPC = q.Fields(6).AsString();
        l.TaxCodes = q.Fields(7).AsString().trimmed();
        l.DeptID = IntOf(q, 8);
        l.ProjectID = IntOf(q, 9);
        l.GroupSeq = IntOf(q, 10);   // the order's, until the line has its own number
        l.SOID = soID;
        taken.push_back(l);
    }
    q.Close();
    std::map<int, int> groups;
    for (TARInvoiceLine& l : taken) {
        const Currency ratio = l.UnitRatio;
        LoadItem(l);
        l.UnitRatio = ratio;
        const Currency left = SOOutstanding(l);
        if (left.Raw() <= 0)
            continue;
        l.Quantity = left / CurrOrOne(l.UnitRatio);
        // A rest that no number of the order's unit gives exactly (one of a box of three gone)
        // is taken in the item's first unit, at the order's price for that unit.
        if (l.Quantity * CurrOrOne(l.UnitRatio) != left) {
            l.ItemUnit = FItemInfo.Unit1;
            l.BrutoUnitPrice = l.BrutoUnitPrice / CurrOrOne(l.UnitRatio);
            l.UnitRatio = Currency(1);
            l.Quantity = left;
        }
        l.Seq = FNextSeq++;
        MapCopiedGroup(groups, l, l.SOSeq, l.GroupSeq);
        PriceLine(l);
        FLines.push_back(l);
    }
    Recompute();
    // The order's down payments pay the invoice billing it.
    if (!FDeliveryOrder)
        UseDPOfOrders({soID}, false);
}

void TdmARInvoice::CopyDeliveryOrder(int doID)
{
    if (FDeliveryOrder)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {TypeSalesInvoice.Text()}));
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select CUSTOMERID from ARINV where ARINVOICEID = ? and DELIVERYORDER = 1"), {doID});
    const int customer = q.Eof() ? 0 : IntOf(q, 0);
    q.Close();
    TakeSourceCustomer(customer);
    BeginEdit();
    if (!FPoster.LockRecord(q, doID, true))
        throw Exception(MSG_CANNOT_LOCKED.Text());
    TakeShipping(doID, false);
    ExecSQLValues(q, QStringLiteral("select d.SEQ, d.ITEMNO, d.ITEMOVDESC, d.QUANTITY, d.ITEMUNIT, d.UNITRATIO, "
                                    "d.BRUTOUNITPRICE, d.ITEMDISCPC, d.TAXCODES, d.WAREHOUSEID, d.DEPTID, d.PROJECTID, "
                                    "d.ITEMHISTID, d.GROUPSEQ, d.QTYCONTROL from ARINVDET d where d.ARINVOICEID = ? order by d.SEQ"),
                  {doID});
    std::vector<TARInvoiceLine> taken;
    for (; !q.Eof(); q.Next()) {
        TARInvoiceLine l;
        l.Seq = 0; // not new: the item's proposals are not taken
        l.DOSeq = q.Fields(0).AsInteger();
        l.ItemNo = q.Fields(1).AsString();
        l.Description = q.Fields(2).AsString();
        l.Quantity = CurOf(q, 3);
        l.ItemUnit = q.Fields(4).AsString();
        l.UnitRatio = q.Fields(5).IsNull() ? Currency(1) : q.Fields(5).AsCurrency();
        l.BrutoUnitPrice = CurOf(q, 6);
        l.ItemDiscPC = q.Fields(7).AsString();
        l.TaxCodes = q.Fields(8).AsString();
        l.WarehouseID = DocumentFields::WarehouseOf(q, 9);
        l.DeptID = IntOf(q, 10);
        l.ProjectID = IntOf(q, 11);
        l.DOItemHistID = IntOf(q, 12);
        l.GroupSeq = IntOf(q, 13);   // the delivery's, until the line has its own number
        l.QtyControl = CurOf(q, 14);
        l.DOID = doID;
        taken.push_back(l);
    }
    q.Close();
    std::map<int, int> groups;
    for (TARInvoiceLine& l : taken) {
        const Currency ratio = l.UnitRatio;
        LoadItem(l);
        l.UnitRatio = ratio;
        const Currency left = DOOutstanding(l, -1);
        if (left.Raw() <= 0)
            continue;
        // The control quantity in the share of the delivered quantity the invoice bills.
        const Currency delivered = l.Quantity;
        l.Quantity = left / CurrOrOne(l.UnitRatio);
        if (delivered.Raw() != 0)
            l.QtyControl = RawRatio({l.QtyControl.Raw(), l.Quantity.Raw()}, {delivered.Raw()},
                                    RoundingPolicy::SalesIntermediate);
        l.Seq = FNextSeq++;
        MapCopiedGroup(groups, l, l.DOSeq, l.GroupSeq);
        PriceLine(l);
        FLines.push_back(l);
    }
    Recompute();
    // The down payments of the orders it delivered pay the invoice, unless already used here.
    UseDPOfDeliveredOrders(doID);
}

// Holds the rows of the document's stock items until commit, so that a second clerk selling
// the same item waits for this one: the stock is read once this one is committed. An item
// another clerk's save holds is waited for a moment (that save lets it go at its commit); one
// still held then is named.
void TdmARInvoice::LockItems()
{
    QStringList items;
    for (const TARInvoiceLine& l : FLines)
        if (l.ItemType == 0 && l.DOID <= 0 && !items.contains(l.ItemNo))
            items << l.ItemNo;
    if (items.isEmpty())
        return;
    // All of them in one statement; only when one is held is each tried alone, to name it.
    QVariantList values;
    for (const QString& item : items)
        values << item;
    // The items are held, not changed: a sale announces no change of the items to the other
    // workstations' item lists.
    TIBSQL& all = Statement(items.size() == 1 ? "item lock 1" : "item lock n");
    if (RetryWhileRowHeld([&] { LockRows(all, QStringLiteral("Item"), QStringLiteral("ItemNo"), values); }))
        return;
    TIBSQL& q = Statement("item lock 1");
    for (const QString& item : items) {
        try {
            LockRows(q, QStringLiteral("Item"), QStringLiteral("ItemNo"), {item});
        } catch (const std::exception& e) {
            if (!IsRowLockConflict(e))
                throw;
            throw Exception(FormatEditedByOtherMsg(STR_ITEM.Text(), item));
        }
    }
}

// Every item and warehouse the document takes from must hold what it takes, the document's
// own earlier posting given back: the company's rule on stock below zero.
void TdmARInvoice::CheckStock()
{
    FTakenHistoryIDs = 0;
    FTakenCosts.reset();
    FReadReceivableDefault.reset();
    if (!CheckStockAtSave || NegativeStockAllowed())
        return;
    using Key = std::pair<QString, int>;
    std::map<Key, Currency> wanted;
    std::vector<Key> order;
    QStringList items;
    for (const TARInvoiceLine& l : FLines) {
        if (l.ItemType != 0 || l.DOID > 0)
            continue;
        const Key k{l.ItemNo, LineWarehouse(l)};
        if (!wanted.count(k))
            order.push_back(k);
        wanted[k] += l.Quantity * l.UnitRatio;
        if (!items.contains(l.ItemNo))
            items << l.ItemNo;
    }
    if (items.isEmpty())
        return;
    // What each item holds in each warehouse its lines take from, without this document's own
    // rows: one row of one sum per item and warehouse, read in one call (for each fifty).
    // The stock is the company's stock procedure's, of every movement on file: the item history
    // and the transfers into and out of the warehouse (a transfer writes no history rows), as
    // the transfer, the adjustment and the returns count it. A line without a warehouse of its
    // own takes the invoice's; an invoice stored without one is in the company's first
    // warehouse, 0, whose history rows carry 0 like any other's: the own rows are matched by
    // their warehouse as the procedure matches them.
    constexpr size_t MergedReadContexts = 200;
    // The new lines' history numbers are taken from the series in the first read: the lines are
    // written next. The lines' costs come with it when they fit in it: the items are held, and
    // nothing the save writes before its posting changes what they cost.
    std::map<Key, Currency> onHand;
    constexpr size_t PerRead = 50;
    const int wantedIDs = NewHistoryLines();
    const TCostRead costRead = CostReadOf(0);
    const QVariant allMovements = Day(EncodeDate(2099, 1, 1));
    TIBSQL& q = Statement(order.size() == 1 ? "stock 1" : "stock n");
    for (size_t first = 0; first < order.size(); first += PerRead) {
        const size_t last = std::min(order.size(), first + PerRead);
        QStringList sums;
        QVariantList values;
        if (first == 0 && wantedIDs > 0)
            sums << QStringLiteral("gen_id(ITEMHIST_GEN, %1)").arg(wantedIDs);
        for (size_t i = first; i < last; ++i) {
            // The document's own rows are taken off from its few lines (each history row once),
            // not looked for beside every row of the item's history.
            sums << QStringLiteral("(coalesce((select b.QUANTITY from GET_ITEMBALANCEWH(?, ?, ?) b), 0) - (select "
                                   "coalesce(sum(h.QUANTITY), 0) from (select distinct d.ITEMHISTID from ARINVDET d "
                                   "where d.ARINVOICEID = ?) o join ITEMHIST h on h.ITEMHISTID = o.ITEMHISTID where "
                                   "h.ITEMNO = ? and h.WAREHOUSEID = ?))");
            values << allMovements << order[i].first << order[i].second << FHeader.ARInvoiceID << order[i].first
                   << order[i].second;
        }
        // With the costs only while the statement stays well within the engine's 256 contexts
        // (four for each item and warehouse, one for each cost and account, one for the
        // receivable account).
        const bool withCosts = first == 0 && !costRead.More &&
                               4 * (last - first) + size_t(costRead.Parts.size()) + 3 <= MergedReadContexts;
        if (withCosts) {
            sums += costRead.Parts;
            values += costRead.Values;
        }
        // The currency's receivable account, whose presence the invoice's posting checks, in
        // the same read: nothing the save writes before it posts changes it.
        const bool withReceivable = first == 0 && !FDeliveryOrder;
        if (withReceivable) {
            sums << QStringLiteral("(select first 1 d.GLACCOUNT from DEFACCNT d where d.NAME = ?)");
            values << DefaultARAccountRole(FHeader.CurrencyID);
        }
        ReadOneRow(q, QStringLiteral("select %1 from RDB$DATABASE").arg(sums.join(QStringLiteral(", "))), values);
        const int offset = first == 0 && wantedIDs > 0 ? 1 : 0;
        if (offset)
            FTakenHistoryIDs = IntOf(q, 0) - wantedIDs + 1;
        for (size_t i = first; i < last; ++i)
            onHand[order[i]] = CurOf(q, int(i - first) + offset);
        if (withCosts) {
            FKnownProfitAndLoss.clear();
            FTakenCosts = TakeCosts(q, int(last - first) + offset, costRead);
        }
        if (withReceivable) {
            const TIBSQLField& f = q.Fields(q.FieldCount() - 1);
            FReadReceivableDefault = f.IsNull() ? QString() : f.AsString();
        }
        q.Close();
    }
    for (const Key& k : order) {
        if (onHand[k] < wanted[k]) {
            const QString name = SelectText(*FSQL, QStringLiteral("select NAME from WAREHS where WAREHOUSEID = ?"), {k.second});
            throw Exception(Format(MSG_ONHAND_NOT_ENOUGH.Text(), {k.first, QStringLiteral("'%1'").arg(name)}));
        }
    }
}

// A line that goods came back from keeps what came back: it stays, with its item, and sells at
// least what its returns took back (read with the document held: no return commits against it
// from here on).
void TdmARInvoice::CheckReturnedLines()
{
    if (FNew)
        return;
    struct TReturned {
        int Seq;
        QString ItemNo;
        Currency Quantity;
    };
    std::vector<TReturned> returned;
    TIBSQL& q = Statement("returned lines");
    ExecSQLValues(q, QStringLiteral("select r.INVOICESEQ, max(r.ITEMNO), coalesce(sum(cast(r.QUANTITY * "
                                    "iif(coalesce(r.UNITRATIO, 0) = 0, 1, r.UNITRATIO) as numeric(18, 4))), 0) from "
                                    "ARREFDET r where r.INVDO = ? and r.INVOICESEQ is not null group by r.INVOICESEQ"),
                  {FHeader.ARInvoiceID});
    for (; !q.Eof(); q.Next())
        returned.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsCurrency()});
    q.Close();
    for (const TReturned& r : returned) {
        const auto line = std::find_if(FLines.begin(), FLines.end(), [&](const TARInvoiceLine& l) { return l.Seq == r.Seq; });
        if (line == FLines.end() || line->ItemNo.compare(r.ItemNo, Qt::CaseInsensitive) != 0 ||
            line->Quantity * line->UnitRatio < r.Quantity)
            throw Exception(Format(ReturnText::CANNOT_CHANGE_EXIST.Text(),
                                   {STR_ITEM.Text() + QStringLiteral(" '") + r.ItemNo + QLatin1Char('\''),
                                    MENU_ACTIVITIES_SALES_SALESRETURN.Text()}));
    }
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
    const int home = FHomeCurrency;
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
    p.CustomerForeign = h.CurrencyID > 0 && h.CurrencyID != home;
    p.Rate = h.Rate;
    p.RateType = h.RateType;
    p.ARAccount = h.ARAccount;
    p.ReceivableDefault = std::exchange(FReadReceivableDefault, std::nullopt);
    p.Subtotal = h.Subtotal;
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
    p.DocumentTax1 = h.Tax1DocAmount;
    p.DocumentTax2 = h.Tax2DocAmount;
    p.Tax1Account = h.Tax1Account;
    p.Tax2Account = h.Tax2Account;
    p.TaxableTotal1 = h.TaxableTotal1;
    p.TaxableTotal2 = h.TaxableTotal2;
    p.DiscountTax1 = h.DiscountTax1;
    p.DiscountTax2 = h.DiscountTax2;
    p.TaxInclusive = h.InclusiveTax;
    p.DepositTo = h.DepositTo;
    p.Payment = h.DepositTo.isEmpty() ? Currency() : h.Payment;
    p.ChequeDate = h.ChequeDate;
    if (!h.DepositTo.isEmpty()) {
        ExecSQLValues(q, QStringLiteral("select coalesce(a.CURRENCYID, 0), coalesce(c.EXCHANGERATETYPE, 0), "
                                        "coalesce(c.EXCHANGERATE, 0) from GLACCNT a left join CURRENCY c on "
                                        "c.CURRENCYID = a.CURRENCYID where a.GLACCOUNT = ?"),
                      {h.DepositTo});
        if (!q.Eof()) {
            const int currency = IntOf(q, 0);
            p.BankForeign = currency > 0 && currency != home;
            p.BankRateType = IntOf(q, 1);
            // Cash in the bank's currency for a home-currency invoice is taken at that currency's
            // rate, as the check of the amount took it.
            if (p.BankForeign && !p.CustomerForeign)
                p.BankRate = q.Fields(2).IsNull() || q.Fields(2).AsCurrency().Raw() == 0 ? Currency(1) : q.Fields(2).AsCurrency();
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

void TdmARInvoice::PostJournal(const TItemList& items)
{
    TIBSQL& q = *FSQL;
    if (FDeliveryOrder && std::none_of(items.begin(), items.end(), [](const TItemRecord& r) {
            return r.ItemType == 0 && r.NewQty.Raw() > 0;
        })) {
        // Nothing leaves the warehouses: the journal is one line of nothing, marked deleted.
        TJurnalLineList lines;
        const QString account = GetDefaultARAccount(q, FHeader.CurrencyID);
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
            // A number a recurring schedule gave is the schedule's, not the series'.
            if (FNew && !NumberFromRecurring)
                FNextNumber.Store(*FNumbering, FSQL.get(), FHeader.InvoiceNo, QString(), FProposalFromUndoneSave);
            // Another clerk saving at the same moment may be moving the company's default
            // period: that step alone is given up, the invoice is saved. The save's checks read,
            // in this transaction a moment ago, whether it moves at all.
            AdvanceDefaultPeriodUnlessHeld(FDatabase, FTransaction, *FSQL, FHeader.InvoiceDate,
                                           std::exchange(FSaveFacts.DefaultPeriodMoves, std::nullopt));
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
    NumberFromRecurring = false;
    // The stamp another user's change is measured against, taken while the row is still held;
    // a module going on to a new document has no use for it.
    if (FLeavingAfterSave)
        FOpenedFingerprint.clear();
    else
        FOpenedFingerprint = Fingerprint(FHeader.ARInvoiceID);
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

// ------------------------------------------------------------------ TdmARInvoices

TdmARInvoices::TdmARInvoices(QObject* owner, bool deliveryOrder, int userID, TIBTransaction* transaction,
                             TIBDatabase* database)
    : TDocumentSession(owner, userID, transaction, database), FDeliveryOrder(deliveryOrder)
{
}

TdmARInvoices::~TdmARInvoices() = default;

void TdmARInvoices::ConnectDatabase()
{
    ConnectSession();
    Refresh();
}

void TdmARInvoices::Refresh()
{
    TIBSQL& q = *FSQL;
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    ExecSQLValues(q, QStringLiteral("select a.ARINVOICEID, a.INVOICENO, a.INVOICEDATE, p.NAME, a.DESCRIPTION, "
                                    "a.INVOICEAMOUNT, a.OWING from ARINV a left join PERSONDATA p on p.ID = a.CUSTOMERID "
                                    "where a.DELIVERYORDER = ? order by a.INVOICEDATE, a.INVOICENO"),
                  {FDeliveryOrder ? 1 : 0});
    std::vector<Row> rows;
    for (; !q.Eof(); q.Next()) {
        Row r;
        r.ARInvoiceID = q.Fields(0).AsInteger();
        r.InvoiceNo = q.Fields(1).AsString();
        r.InvoiceDate = q.Fields(2).AsDateTime();
        r.CustomerName = q.Fields(3).AsString();
        r.Description = q.Fields(4).AsString();
        r.InvoiceAmount = CurOf(q, 5);
        r.Owing = CurOf(q, 6);
        rows.push_back(std::move(r));
    }
    q.Close();
    FRows = std::move(rows);
}

QStringList TdmARInvoices::ExportEFaktur(const QString& fileName, const std::vector<int>& arInvoiceIDs,
                                         bool counterparts)
{
    TIBSQL& q = *FSQL;
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    TaxUnit::TExportTaxOut header;
    header.SetSeparator(QStringLiteral(","));
    QStringList lines{header.GetHeader(), header.GetCounterpartHeader(), header.GetObjectHeader()};
    QStringList skipped;
    for (int id : arInvoiceIDs) {
        ExecSQLValues(q, QStringLiteral("select CUSTOMERID, TAXFORMCODE, TAXFORMNUMBER, TAXDATE, FISCALRATE, "
                                        "ROUNDEDTAX1AMOUNT, ROUNDEDTAX2AMOUNT, INVOICENO, TAX1RATE from ARINV where "
                                        "ARINVOICEID = ? and CUSTOMERISTAXABLE = 1 and DELIVERYORDER = 0"),
                      {id});
        if (q.Eof() || q.Fields(2).AsString().isEmpty()) {
            q.Close();
            continue;
        }
        const int customerID = q.Fields(0).AsInteger();
        const QString code = q.Fields(1).AsString(), number = q.Fields(2).AsString();
        const TDateTime taxDate = q.Fields(3).IsNull() ? TDateTime() : q.Fields(3).AsDateTime();
        const Currency fiscalRate = CurOf(q, 4), tax1 = CurOf(q, 5), tax2 = CurOf(q, 6), rate = CurOf(q, 8);
        const QString invoiceNo = q.Fields(7).AsString();
        q.Close();
        // A builder of its own for every invoice: nothing of one buyer carries over to the next.
        TaxUnit::TExportTaxOut builder;
        builder.SetSeparator(QStringLiteral(","));
        builder.LoadPersonData(q, customerID);
        builder.SetIncludeCounterpartRow(counterparts);
        builder.SetTaxNumber(code, number);
        builder.SetTaxDate(taxDate);
        builder.SetFiscalRate(fiscalRate);
        builder.SetTaxAmount(tax1);
        builder.SetLuxuryTaxAmount(tax2);
        builder.SetInvoiceNo(invoiceNo);
        builder.SetTaxRate(rate);
        QString row;
        switch (builder.BuildInvoiceRows(q, id, row)) {
        case TaxUnit::TOutputTaxBuild::Written:
            lines << row;
            if (counterparts)
                lines << builder.CounterpartRow();
            lines << builder.ObjectRows();
            break;
        case TaxUnit::TOutputTaxBuild::NoSubtotal:
            skipped << Format(SalesFormText::EFAKTUR_NO_SUBTOTAL.Text(), {invoiceNo});
            break;
        case TaxUnit::TOutputTaxBuild::NoTaxDate:
            skipped << Format(DocumentText::EFAKTUR_NO_TAX_DATE.Text(), {invoiceNo});
            break;
        case TaxUnit::TOutputTaxBuild::NotTaxNumber:
            skipped << Format(DocumentText::EFAKTUR_NOT_TAX_NUMBER.Text(), {invoiceNo, number});
            break;
        case TaxUnit::TOutputTaxBuild::NotExported:
            break;
        }
    }
    TaxUnit::WriteTaxFile(fileName, lines);
    return skipped;
}

bool TdmARInvoices::DeleteInvoice(int arInvoiceID)
{
    const QString right = FDeliveryOrder ? QStringLiteral("select 1 from USERS where USERID = ? and DOE = 1")
                                         : QStringLiteral("select 1 from USERS where USERID = ? and SALESE = 1");
    const bool deleted = DeleteInSession(right, MSG_CANNOT_EDIT.Text(), [&](TIBSQL& q) {
        ExecSQLValues(q, QStringLiteral("select INVOICEDATE, INVOICENO, TRANSACTIONID, BRANCHCODEID, PROJECTID, "
                                        "PROJECTPMTSEQ, CUSTOMERID from ARINV where ARINVOICEID = ? and "
                                        "DELIVERYORDER = ?"),
                      {arInvoiceID, FDeliveryOrder ? 1 : 0});
        if (q.Eof()) {
            // Not a document of the list (any more): nothing to delete.
            q.Close();
            return false;
        }
        const TDateTime date = q.Fields(0).AsDateTime();
        const QString number = q.Fields(1).AsString();
        const int transactionID = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
        const int branchCodeID = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
        const int projectID = q.Fields(4).IsNull() ? 0 : q.Fields(4).AsInteger();
        const int projectTerm = q.Fields(5).IsNull() ? 0 : q.Fields(5).AsInteger();
        const int customerID = q.Fields(6).IsNull() ? 0 : q.Fields(6).AsInteger();
        q.Close();
        CheckOwnTransaction(q, transactionID);
        if (!FPoster.LockRecord(q, arInvoiceID, true))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        if (SelectExists(q, QStringLiteral("select 1 from ARINVPMT where ARINVOICEID = ?"), {arInvoiceID}))
            throw Exception(Format(MSG_INVOICE_PAYMENT_EXISTS.Text(), {number}));
        if (SelectExists(q, QStringLiteral("select 1 from ARREFUND where ARINVOICEID = ?"), {arInvoiceID}) ||
            SelectExists(q, QStringLiteral("select 1 from ARREFDET where INVDO = ?"), {arInvoiceID}))
            throw Exception(Format(MSG_INVOICE_RETURN_EXISTS.Text(), {number}));
        if (SelectExists(q, QStringLiteral("select 1 from ARINVDET where DOID = ?"), {arInvoiceID}))
            throw Exception(Format(MSG_DO_SALESINVOICE_EXISTS.Text(), {strDeliveryNo.Text() + number}));
        // A down payment another invoice has used stays with it.
        if (SelectExists(q, QStringLiteral("select 1 from ARDPDET where DPID = ?"), {arInvoiceID}))
            throw Exception(Format(MSG_DO_INVOICE_EXISTS.Text(), {strDownPayment.Text() + QLatin1Char(' ') + number}));
        if (projectID > 0) {
            // The project is held as a term's save holds it, so that no clerk bills the next term
            // while this one is taken back; the later terms are read once it is held.
            if (projectTerm > 0) {
                ExecSQLValues(q, QStringLiteral("update PROJECT set PROJECTID = PROJECTID where PROJECTID = ?"),
                              {projectID});
                q.Close();
            }
            const QString invoice = TypeSalesInvoice.Text() + QLatin1Char(' ') + number;
            ExecSQLValues(q, QStringLiteral("select FINISHED, PROJECTNO from PROJECT where PROJECTID = ?"), {projectID});
            const bool finished = !q.Eof() && !q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 1;
            const QString projectNo = q.Eof() ? QString() : q.Fields(1).AsString();
            q.Close();
            if (finished)
                throw Exception(Format(MSG_CANNOT_DELETE.Text(), {invoice}) + QLatin1Char('\r') +
                                Format(MSG_HAS_BEEN_STOPPED.Text(), {STR_PROJECT.Text() + QLatin1Char(' ') + projectNo}));
            // The terms after this one were billed on what this one billed.
            if (SelectExists(q, QStringLiteral("select 1 from ARINV where CUSTOMERID = ? and PROJECTID = ? and "
                                               "PROJECTPMTSEQ > ?"),
                             {customerID, projectID, projectTerm}))
                throw Exception(Format(MSG_DELETE_DEPTPROJ.Text(), {invoice, STR_NEXTTERMPROJECT.Text()}));
        }
        QSet<int> deliveries, orders, quotes;
        ExecSQLValues(q, QStringLiteral("select DOID, SOID, QUOTEID from ARINVDET where ARINVOICEID = ?"), {arInvoiceID});
        for (; !q.Eof(); q.Next()) {
            deliveries.insert(q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger());
            orders.insert(q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger());
            quotes.insert(q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger());
        }
        q.Close();
        // The orders whose down payments it used have them back.
        ExecSQLValues(q, QStringLiteral("select SOID from ARDPDET where ARINVOICEID = ? and SOID is not null"), {arInvoiceID});
        for (; !q.Eof(); q.Next())
            orders.insert(q.Fields(0).AsInteger());
        q.Close();
        CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, date, false);
        RunInSavepoint(q, [&] {
            TItemList withdrawn;
            FPoster.DeleteInvoice(q, arInvoiceID, FUserID, withdrawn);
            UpdateDeliveryInvoiced(q, deliveries);
            UpdateOrderShipped(q, orders);
            // The quotation lines it billed are open again, and the down payments it billed or
            // used no longer count for their orders.
            UpdateQuotationTaken(q, quotes);
            TRecalculateDP recalc(FTransaction, FDatabase);
            for (int id : orders)
                recalc.AddOrder(id);
            recalc.Execute();
            AddDeleteHistory(q, FDeliveryOrder ? 60 : 65, branchCodeID, number, FUserID, transactionID);
        });
        return true;
    });
    if (!deleted)
        return false;
    Refresh();
    if (OnRefresh)
        OnRefresh();
    return true;
}
