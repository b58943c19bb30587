/*
 * Keeps the data side of sales invoices and delivery orders: one session opens, prices and totals
 * a single document, the other lists the documents of one kind, exports their taxes and deletes
 * them. A flag given to each constructor picks the kind, and with it the user rights, numbering,
 * templates and totals. ConnectDatabase comes first, because it reads the defaults that a new
 * document is filled with. Opening a stored document loads the header, then the lines priced with
 * the header's tax rates, then the down payment uses, and totals last. Database events mark the
 * open document stale or empty values that are gone. Deleting checks rights, locks and dependants
 * before it removes anything, then recounts the linked deliveries, orders and quotations.
 */
#include "ARInvoiceDM.h"
#include "ARInvoiceDMInternal.h"

#include "core/ARInvoiceAmounts.h"
#include "core/RecalculateDP.h"
#include "core/DocumentText.h"
#include "SalesHelpers.h"
#include "SalesFormText.h"
#include "sales/ARInvoicesText.h"
#include "UpdateOwingInvoice.h"

#include "core/ActivityNumber.h"
#include "core/DocumentColumns.h"
#include "core/InputTaxExport.h"
#include "core/ItemCons.h"
#include "core/OutputTaxExport.h"
#include "core/ParentChild.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityEvents.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityMasterRecord.h"
#include "core/UtilityQuery.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QSet>
#include <algorithm>
#include <utility>

using namespace ProjectResourceString;
using namespace SalesAmounts;
using namespace DocumentColumns;

namespace {

// What orders, invoices and delivery orders took of each line of the quotations, in the line's
// own unit.
void UpdateQuotationTaken(TIBSQL& q, const QSet<int>& quoteIDs)
{
    // The total is read afresh from GET_QTY_QUOTE, not adjusted by a difference, so running this
    // twice gives the same result. It has to run after the document's own lines have changed. With
    // 24 used and a unit ratio of 12 the line gets 2; a null or zero ratio divides by 1.
    for (int id : quoteIDs) {
        // DeleteInvoice puts 0 in the set for lines that name no quotation.
        if (id <= 0)
            continue;
        ExecSQLValues(q, QStringLiteral("update QUOTATIONDET d set d.QTYSHIP = (select TOTALUSED from "
                                        "GET_QTY_QUOTE(d.QUOTEID, d.SEQ)) / iif(coalesce(d.UNITRATIO, 0) = 0, 1, "
                                        "d.UNITRATIO) where d.QUOTEID = ?"),
                      {id});
        // Follows the line update, since the quotation's standing depends on the quantities just
        // written.
        UpdateQuotationProceed(q, id);
    }
    q.Close();
}

} // namespace

namespace {

// The names the sales invoice module always listens to.
QStringList SalesInvoiceEventNames()
{
    // RegisterInvoiceEvents adds names that carry a record's number or item to these; EventAlert
    // tells the two sorts apart by length.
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
    // The numbering object is chosen once and kept for the session, so one session cannot switch
    // between invoices and delivery orders.
    if (deliveryOrder)
        FNumbering = std::make_unique<TActivityNumber_DeliveryOrder>();
    else
        FNumbering = std::make_unique<TActivityNumber_SalesInvoice>();
    FNumbering->OnConfirmChange = [this](void*, const QString& oldNumber, const QString& newNumber) {
        // The receivable account the stock check read is read again by the posting: another
        // clerk may change it while this one answers.
        FReadReceivableDefault.reset();
        // With no handler attached the new number is accepted without a question.
        return OnConfirmNumberChange ? OnConfirmNumberChange(oldNumber, newNumber) : true;
    };
    // The same two numbers select the template in ClearGoneValues: TEMPLATETYPE 2 for delivery
    // orders, 0 for invoices.
    FPoster.TemplateType = deliveryOrder ? 2 : 0;
    // A delivery order is posted without the receivable account check.
    FPoster.CheckReceivableAccount = !deliveryOrder;
}

// Listening stops first because the listener's callback captures this object and would otherwise
// call EventAlert on one that is being destroyed.
TdmARInvoice::~TdmARInvoice()
{
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
    FOwing.reset();
}

void TdmARInvoice::ConnectDatabase()
{
    // The item poster has a statement of its own, which is bound here to the same database and
    // transaction as the session, so that its work is committed or rolled back together with the
    // document.
    FItemPoster.Statement().SetDatabase(FDatabase);
    FItemPoster.Statement().SetTransaction(FTransaction);
    // The reads that follow go through FSQL, so the session is connected before them.
    ConnectSession();
    TIBSQL& q = *FSQL;
    FHomeCurrency = DocumentFields::HomeCurrency(q);
    // A company without warehouses gives 0, the value that stands for no warehouse in the header
    // and the lines.
    FDefaultWarehouse = SelectInteger(q, QStringLiteral("select coalesce(min(WarehouseID), 0) from WareHs"));
    // Kept for new documents; ClearGoneValues reads it again when the open document's template is
    // gone.
    FDefaultTemplate = FPoster.GetDefaultTemplateID(q);
    // The signed-in user's rights to create and to edit documents of the kind.
    ReadDocumentRights(FDeliveryOrder ? QStringLiteral("select DOC, DOE, ALLOWOVLIMIT from USERS where USERID = ?")
                                      : QStringLiteral("select SALESC, SALESE, ALLOWOVLIMIT from USERS where USERID = ?"),
                       {&FRightOverLimit});
    // The listener is created once; connecting again keeps the existing one. Without
    // IsRegisterEvent there is none, and RegisterInvoiceEvents then only clears the stale marks.
    if (IsRegisterEvent && !FEvents)
        FEvents = NewDocumentListener(this, FDatabase, SalesInvoiceEventNames(), [this](const QString& name) { EventAlert(name); });
}

// ------------------------------------------------------------------ other users' work

// The listener follows the open invoice by its own names, its receipts, the items of its lines
// and the orders they came from.
void TdmARInvoice::RegisterInvoiceEvents()
{
    // The document has just been read or started, so earlier alerts no longer say anything about
    // it. This happens even where there is no listener.
    FHeaderStale = FLinesStale = false;
    if (!FEvents)
        return;
    // Built from the current header and lines, so the names match the document only as it stood at
    // this call. Invoice 12 with one line of item A1 from order 7 gives AR_INVOICE12, ARINVPMT12,
    // ITEMA1 and ARSOPMT7.
    QStringList names;
    if (FHeader.ARInvoiceID > 0)
        names << QStringLiteral("AR_INVOICE%1").arg(FHeader.ARInvoiceID)
              << QStringLiteral("ARINVPMT%1").arg(FHeader.ARInvoiceID);
    for (const TARInvoiceLine& l : FLines) {
        names << QStringLiteral("ITEM") + l.ItemNo;
        // A line that came from no order has SOID 0 and adds no receipt name.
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
    // Maps an event to the list a window has to read again. Refunds and payments share one entry,
    // Settlements, because either can change what is settled.
    static const std::pair<const char*, TLookup> lists[] = {
        {"GL_ACCOUNT", TLookup::Accounts},    {"SHIPMENT", TLookup::Shipments},    {"TERMS_OF_PMT", TLookup::Terms},
        {"WAREHOUSES", TLookup::Warehouses},  {"SALESMAN", TLookup::Salesmen},     {"PERSON_DATA", TLookup::Customers},
        {"COMPANY", TLookup::Company},        {"AR_REFUND", TLookup::Settlements}, {"AR_PAYMENT", TLookup::Settlements},
        {"TEMPLATE", TLookup::Templates},     {"PROJECTDATA", TLookup::Projects}};
    // Comes before the callbacks, so a window that redraws its lists already finds the vanished
    // values emptied.
    ClearGoneValues(eventName);
    for (const auto& [name, lookup] : lists)
        if (eventName == QLatin1String(name) && OnLookupChanged)
            OnLookupChanged(lookup);
    // The general payment event passes true to the footer, while the events of this document's own
    // receipts further down pass false.
    if (eventName == QLatin1String("AR_PAYMENT") && OnRefreshFooter)
        OnRefreshFooter(true);
    // A new document's row is not stored yet, so an alert bearing its number cannot concern it.
    if (!FNew && eventName == QStringLiteral("AR_INVOICE%1").arg(FHeader.ARInvoiceID))
        FHeaderStale = true;
    // An account or item number changed: the project's billing figures are read again (they
    // carry its accounts and billing item).
    if ((eventName == QLatin1String("GLACCOUNTCHANGE") || eventName == QLatin1String("ITEMNOCHANGE")) && !FSaving)
        LoadProjectAmount(false);
    // The names below belong to single records. One that is no longer registered, such as an alert
    // left over from the document opened before, is dropped here.
    if (!FEvents || !FEvents->Events().contains(eventName))
        return;
    // The bare name ITEM has 4 characters and only means that the item list changed; a longer one
    // can name an item of a line.
    if (eventName.startsWith(QLatin1String("ITEM")) && eventName.size() > 4)
        FLinesStale = true;
    // The lengths 8 and 7 are those of the bare prefixes, so the name has to carry an invoice or
    // order number: ARINVPMT12 has 10 characters and passes.
    if (((eventName.startsWith(QLatin1String("ARINVPMT")) && eventName.size() > 8) ||
         (eventName.startsWith(QLatin1String("ARSOPMT")) && eventName.size() > 7)) &&
        OnRefreshFooter)
        OnRefreshFooter(false);
}

// Each branch hands a field, its empty value and an existence query to TGoneValues, which also
// remembers whether anything was emptied. An event without a branch changes nothing. Emptying a
// value counts as a change of the document, hence the modified mark at the end.
void TdmARInvoice::ClearGoneValues(const QString& eventName)
{
    // Only a document being entered, and never under a save that waits for the clerk's answer.
    if ((!FNew && !FEditing) || FSaving)
        return;
    // Works in the document's own transaction, so what counts as gone is what that transaction can
    // see.
    TGoneValues v(FDatabase, FTransaction);
    TARInvoiceHeader& h = FHeader;
    if (eventName == QLatin1String("GL_ACCOUNT")) {
        static const char* const account = "select 1 from GLACCNT where GLACCOUNT = ?";
        // The three header accounts share one query. The accounts of the lines are not looked at
        // here; LoadItem takes those from the item.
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
        // A suspended salesman counts as gone although the row still exists. The window is told
        // separately, so that the displayed name goes with the number.
        v.Check(h.SalesmanID, 0, "select 1 from SALESMAN where SALESMANID = ? and coalesce(SUSPENDED, 0) = 0");
        if (v.Cleared() && OnSalesmanDisplayEmpty)
            OnSalesmanDisplayEmpty();
    } else if (eventName == QLatin1String("PERSON_DATA")) {
        // A customer with lines stays: its save is refused with the lines' customer.
        if (FLines.empty() && v.Gone(h.CustomerID, "select 1 from PERSONDATA where ID = ? and PERSONTYPE = 0")) {
            // Goes through the setter, not a plain assignment, because other header values depend
            // on the customer.
            SetCustomerID(0);
            // The setter works outside the checker, so the change has to be reported to it by hand
            // or the document would not be marked modified.
            v.SetCleared();
        }
    } else if (eventName == QLatin1String("DEPARTMENT")) {
        // A line's department or project that is deleted or suspended since is emptied.
        for (TARInvoiceLine& l : FLines)
            v.Check(l.DeptID, 0, "select 1 from DEPARTMENT where DEPTID = ? and coalesce(SUSPENDED, 0) = 0");
    } else if (eventName == QLatin1String("PROJECTDATA")) {
        for (TARInvoiceLine& l : FLines)
            v.Check(l.ProjectID, 0, "select 1 from PROJECT where PROJECTID = ? and coalesce(SUSPENDED, 0) = 0");
    } else if (eventName == QLatin1String("TEMPLATE")) {
        // The type is part of the condition, so a template that still exists but now belongs to
        // another kind is treated as gone too.
        static const char* const templates[] = {"select 1 from TEMPLATE where TEMPLATEID = ? and TEMPLATETYPE = 0",
                                                "select 1 from TEMPLATE where TEMPLATEID = ? and TEMPLATETYPE = 2"};
        if (v.Gone(h.TemplateID, templates[FDeliveryOrder ? 1 : 0])) {
            // The remembered default may be the very template that was deleted, so it is read
            // again before it is used. The header gets this replacement instead of an empty value.
            FDefaultTemplate = FPoster.GetDefaultTemplateID(v.Statement());
            h.TemplateID = FDefaultTemplate;
            v.SetCleared();
        }
    }
    if (v.Cleared())
        FModified = true;
}

// A negative ID starts a new document with proposed keys and number; any other ID loads a stored
// one. Both paths first clear what the previous document left, because the session object is used
// again from one document to the next. A field added to the class that belongs to one document
// needs its reset here as well.
void TdmARInvoice::OpenInvoice(int arInvoiceID)
{
    StartTransaction();
    // Both tax objects outlive a document, so the company's tax preferences are applied again for
    // each one that is opened.
    FInvoiceTax.ApplyPreferences();
    FDPTax.ApplyPreferences();
    FProposedTaxNo.clear();
    FOpeningBalance.reset();
    FTaxNumberOffered = FTaxNoFollowsInvoiceNo = false;
    FHeader = TARInvoiceHeader();
    FSales = TMasterSales();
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
    // A fresh posting state keeps the accounts and amounts of the last document out of this one.
    FPosting = TSalesInvoicePosting();
    FOldARAccount.clear();
    // Cleared so that a rate used on the previous document is not taken for this one's.
    FLastFiscalRate = Currency();
    FTaxReported = false;
    FFreightFromOrders = false;
    FStoredOwing = FStoredOwingDC = Currency();
    FDOStatus = 0;
    FCustomerHasTaxes = false;
    FDPInvoiceByLine = false;
    ForgetUncommittedSave();
    FProposalFromUndoneSave = false;
    // The new document exists only in memory from here on; the lines stay empty and nothing is
    // loaded or totalled.
    if (arInvoiceID < 0) {
        FNew = true;
        FNumbering->ResetRenumbering();
        // The new document's key, its journal's and the proposed number in one read.
        TIBSQL& keys = Statement("new keys");
        // RDB$DATABASE is Firebird's table with exactly one row, which makes the three scalar
        // subqueries come back as a single row. The numbering object supplies the middle one for
        // its kind of document.
        ReadOneRow(keys, QStringLiteral("select (select ARINVID from GETARINV_ID_NO), (%1), (select GLHistID "
                                        "from GetGLHistID) from RDB$DATABASE")
                             .arg(FNumbering->GetNextNumberSQL()));
        FHeader.ARInvoiceID = keys.Fields(0).AsInteger();
        // The number can be null, for instance when there is nothing to count on from; it then
        // becomes an empty text and NextNumberOrDefault chooses the first number.
        const QString nextNumber = keys.Fields(1).IsNull() ? QString() : keys.Fields(1).AsString();
        FHeader.GLHistID = keys.Fields(2).AsInteger();
        keys.Close();
        FHeader.DeliveryOrder = FDeliveryOrder;
        FHeader.InvoiceDate = Date();
        // The cheque date and the tax date both start as the invoice date.
        FHeader.ChequeDate = FHeader.InvoiceDate;
        FHeader.HasTaxDate = true;
        FHeader.TaxDate = FHeader.InvoiceDate;
        FHeader.WarehouseID = FDefaultWarehouse;
        FHeader.TemplateID = FDefaultTemplate;
        FProposedNo = TActivityNumber::NextNumberOrDefault(nextNumber);
        // Proposed, entered and header number start out equal, so a later difference shows that
        // the clerk typed another one.
        EnteredInvoiceNo = FProposedNo;
        FHeader.InvoiceNo = FProposedNo;
        // Line sequence numbers start at 1; LoadLines sets this past the highest stored one
        // instead.
        FNextSeq = 1;
        // There is no stored state yet that another user's change could be compared with.
        FOpenedFingerprint.clear();
        RegisterInvoiceEvents();
        TakeRememberedCustomer();
        return;
    }
    FNew = false;
    // The header has to come first: the lines are priced with its tax codes and rates, and their
    // items are read with its preferences in place.
    LoadHeader(arInvoiceID);
    LoadLines(arInvoiceID);
    LoadQuotationLinks();
    LoadDPUses(arInvoiceID);
    // The snapshot is taken after the quotation links are filled in, so that comparing the lines
    // with it later does not show those links as changes.
    FStoredLines = FLines;
    // One line from an order is enough to treat the freight as belonging to the orders.
    FFreightFromOrders = std::any_of(FLines.begin(), FLines.end(), [](const TARInvoiceLine& l) { return l.SOID > 0; });
    // The receivable account as stored, kept apart because the clerk may change the one in the
    // header.
    FOldARAccount = FHeader.ARAccount;
    // Taken from the document as it was opened, for finding out later whether somebody else has
    // changed it.
    FOpenedFingerprint = Fingerprint(arInvoiceID);
    if (FDeliveryOrder) {
        // Its standing by what its lines have billed, each in its own unit: 2 nothing yet, 3 a
        // part, 4 every line whole.
        ReadOneRow(*FSQL, QStringLiteral("select count(*), coalesce(sum(iif(coalesce(SISTATQTY, 0) > 0, 1, 0)), 0), "
                                         "coalesce(sum(iif(coalesce(SISTATQTY, 0) >= coalesce(QUANTITY, 0), 1, 0)), 0) "
                                         "from ARINVDET where ARINVOICEID = ?"),
                   {arInvoiceID});
        const int lines = IntOf(*FSQL, 0), taken = IntOf(*FSQL, 1), whole = IntOf(*FSQL, 2);
        FSQL->Close();
        // With quantities 10 and 5 and 10 and 0 billed, lines is 2 and both taken and whole are 1,
        // which gives 3; once the second 5 are billed whole is 2 and the status 4. Nothing billed
        // is tested first, so a document without lines gets 2, although its whole and lines are
        // equal too.
        FDOStatus = taken == 0 ? 2 : (whole == lines ? 4 : 3);
    }
    FProposedNo = FHeader.InvoiceNo;
    EnteredInvoiceNo = FHeader.InvoiceNo;
    // Needs the header, the lines and the down payment uses, so it follows all three loads.
    Recompute();
    RegisterInvoiceEvents();
    if (OnSetCaptionForm)
        OnSetCaptionForm((FDeliveryOrder ? TypeDeliveryOrder : TypeSalesInvoice).Text() + QLatin1Char(' ') +
                         FHeader.InvoiceNo);
}

// Shows the amounts stored with the invoice, not the owing that Recompute works out while the
// clerk edits. A new document has none and gives an empty text.
QString TdmARInvoice::TotalOwing() const
{
    if (FNew)
        return QString();
    QString text = FormatCurrUnits(QStringLiteral("#,##0.####"), FStoredOwing.Raw(), FormatSettings());
    // The second part is added only when it is not zero: 1500 and 200 give 1,500+200 with a comma
    // as thousands separator, and 1500 and 0 give just 1,500.
    if (FStoredOwingDC.Raw() != 0)
        text += QLatin1Char('+') + FormatCurrUnits(QStringLiteral("#,###.####"), FStoredOwingDC.Raw(), FormatSettings());
    return text;
}

// The customer of the last new document of the kind saved, for a window's new one where the
// workstation remembers customers; one that cannot be taken (suspended since) leaves it empty.
void TdmARInvoice::TakeRememberedCustomer()
{
    // Both the window's own switch and the workstation's preference have to be on.
    if (!RememberCustomer || !TPreferenceData::GetRememberCustomer())
        return;
    // The module key differs by kind of document, so invoices and delivery orders remember their
    // customers separately.
    const int last = GetLastPersonID(*FSQL, LastCustomerModule());
    FSQL->Close();
    if (last <= 0)
        return;
    try {
        SetCustomerID(last);
    } catch (const Exception&) {
        // The setter may have failed half way, so the customer and the currency are emptied
        // together; a currency without its customer would stay on the new document.
        FHeader.CustomerID = FHeader.CurrencyID = 0;
    }
    // A customer filled in by the program is not an entry by the clerk, so closing the untouched
    // document need not ask about saving.
    FModified = false;
}

void TdmARInvoice::LoadHeader(int id)
{
    TIBSQL& q = *FSQL;
    TARInvoiceHeader& h = FHeader;
    // ReadInvoiceHeader reads the columns common to invoices and leaves the row open; the extra
    // columns listed here are then taken from the same row. OWING and OWINGDC get names of their
    // own to keep the stored amounts apart from the calculated ones.
    ReadInvoiceHeader(q, Statement("tax"), TInvoiceSide::Sales(), id,
                      QStringLiteral(", a.INVOICENO, a.DELIVERYORDER, a.FREIGHT, a.FREIGHTACCNT, a.PROJECTID, "
                                     "a.PROJECTPMTSEQ, a.COGSAMOUNT, a.PROJECTAMOUNT, a.TAXFORMNUMBER, a.SALESMANID, "
                                     "a.BILLTO1, a.BILLTO2, a.BILLTO3, a.BILLTO4, a.BILLTO5, a.SHIPDATE, a.CASHSALES, "
                                     "a.TAX1AMOUNT, a.TAX2AMOUNT, a.OWING as STOREDOWING, a.OWINGDC as STOREDOWINGDC, "
                                     "(select count(*) from PERSONDATA c where c.ID = a.CUSTOMERID and "
                                     "(c.TAX1ID is not null or c.TAX2ID is not null)) as CUSTOMERTAXES"),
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
    // The columns count from 1 and the array from 0, so BILLTO1 goes to index 0 and BILLTO5 to
    // index 4.
    for (int k = 0; k < 5; ++k)
        h.BillTo[k] = q.FieldByName(QStringLiteral("BILLTO%1").arg(k + 1)).AsString();
    // Whether there is a date is kept in a flag of its own, because ShipDate holds an ordinary
    // default value when the column is null.
    h.HasShipDate = !q.FieldByName(QStringLiteral("SHIPDATE")).IsNull();
    h.ShipDate = DateByName(q, QStringLiteral("SHIPDATE"), TDateTime());
    h.CashSales = FlagByName(q, QStringLiteral("CASHSALES"));
    // Recompute puts these stored taxes back for an invoice made of other invoices' lines, whose
    // taxes are not calculated again.
    FStoredTax1Amount = CurByName(q, QStringLiteral("TAX1AMOUNT"));
    FStoredTax2Amount = CurByName(q, QStringLiteral("TAX2AMOUNT"));
    FStoredOwing = CurByName(q, QStringLiteral("STOREDOWING"));
    FStoredOwingDC = CurByName(q, QStringLiteral("STOREDOWINGDC"));
    // The subquery counts the customer's own row if it names either tax, so the result is 1 or 0.
    FCustomerHasTaxes = IntByName(q, QStringLiteral("CUSTOMERTAXES")) > 0;
    q.Close();
    // Runs after the row is closed and the project and its term are in the header.
    LoadProjectAmount(false);
}

void TdmARInvoice::LoadLines(int id)
{
    TIBSQL& q = Statement("lines");
    // The subquery fetches the item history of the delivery order line that this line bills; a
    // line without one gets null there. The order by SEQ gives the lines in the order they were
    // entered.
    ExecSQLValues(q,
                  QStringLiteral("select %1, d.DOID, d.DOSEQ, (select o.ITEMHISTID from ARINVDET o where o.ARINVOICEID = "
                                 "d.DOID and o.SEQ = d.DOSEQ) as DOITEMHISTID, d.SOID, d.SOSEQ, d.ACTIONACTIVITYID, "
                                 "d.RMACOMPONENTSEQ, d.WARRANTYDATE, d.GROUPSEQ from ARINVDET d where d.ARINVOICEID = ? "
                                 "order by d.SEQ")
                      .arg(InvoiceLineColumns(QStringLiteral("d"))),
                  {id});
    // The rows are gathered first and completed after the cursor is closed. LoadItem throws when
    // an item is missing, and FLines is then left as it was instead of half filled.
    std::vector<TARInvoiceLine> lines;
    // The statement stands on its first row once executed, so the loop tests for the end before it
    // moves on.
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
        // The item is read for its accounts, serial number flags and present unit ratio; the
        // price, discount and tax codes of a stored line stay as they were saved.
        LoadItem(l);
        PriceLine(l);
        FNextSeq = std::max(FNextSeq, l.Seq + 1);
    }
    FLines = std::move(lines);
    // Works on FLines and on the ManageSN flag set by LoadItem, so it comes after both.
    LoadSerialNumbers();
}

void TdmARInvoice::LoadSerialNumbers()
{
    TIBSQL& q = Statement("serial numbers");
    for (TARInvoiceLine& l : FLines) {
        // Emptied before the test, so a line whose item no longer manages serial numbers does not
        // keep old ones.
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
// A new line takes the selling price of the customer's price level in force on the invoice date:
// levels 2 to 5 their own price of the item, any other level the item's first price.
void TdmARInvoice::LoadItem(TARInvoiceLine& l, bool withReserved)
{
    // Besides reading the item this decides what the line takes from it. A line with a negative
    // Seq is new and gets unit, ratio, price, tax codes and description; a stored line gets at
    // most a new ratio. Type, accounts and serial number flags are replaced in both cases. Calling
    // it with a negative Seq therefore overwrites what was typed in those fields.
    TIBSQL& q = Statement("item");
    TInfo_Item& item = FItemInfo;
    item.LoadItem(q, l.ItemNo);
    if (!item.Found)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    // The ten reserved texts are cut to 80 characters each, and are copied only on request, so
    // that reading a stored line again keeps its own.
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
        // The first unit is the one the others are measured in, so its ratio is 1.
        l.UnitRatio = Currency(1);
        // Needs the customer and the invoice date in the header; they settle the price level and
        // the price in force.
        l.BrutoUnitPrice = SellingPriceAt(q, l.ItemNo, CustomerPriceLevel(q, FHeader.CustomerID), FHeader.InvoiceDate);
        l.TaxCodes = item.TaxCodes.trimmed();
        l.Description = item.ItemDescription;
    } else if (item.HasUnit(l.ItemUnit) && !FIgnoreUpdateRatio && !FSaveJournalOnly) {
        // A stored line takes the ratio its unit has now, unless the module keeps the stored
        // one (a line given its ratio, a journal posted as the document stands).
        l.UnitRatio = item.GetUnitRatio(l.ItemUnit);
    }
}

// Derives the net price, amount, discount and taxable amounts from the gross price, quantity and
// discount of the line and the tax settings of the header. It has to run again for the lines when
// one of those changes, and before Recompute, which only adds up the results.
void TdmARInvoice::PriceLine(TARInvoiceLine& l)
{
    const TARInvoiceHeader& h = FHeader;
    l.UnitPrice = NetUnitPrice(h.Tax1Code, h.Tax2Code, h.InclusiveTax, l.TaxCodes, l.BrutoUnitPrice, h.Tax2Rate, h.Tax1Rate);
    l.ExtAmount = LimitedLineAmount(l.ItemDiscPC, l.BrutoUnitPrice, l.Quantity);
    l.Discount = LineDiscount(l.ItemDiscPC, l.BrutoUnitPrice, l.Quantity, h.Tax1Code, h.Tax2Code, l.TaxCodes,
                              h.InclusiveTax, h.Tax1Rate, h.Tax2Rate);
    // A delivery order bears no tax, so both taxable amounts are zero; its prices and discount are
    // still worked out above.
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
        // FInvoiceTax is shared by the lines and the totals, so the header's rate and its
        // direction are set again before it is asked to round.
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

// Totals the document from the line amounts PriceLine has left. The order matters: the subtotal
// gives the cash discount, the discount reduces the taxes, the taxes are rounded, and only then
// can the invoice amount, the owing and the down payments follow.
void TdmARInvoice::Recompute()
{
    TARInvoiceHeader& h = FHeader;
    TMasterSales& s = FSales;
    Currency subtotal, t1, t2;
    for (const TARInvoiceLine& l : FLines) {
        subtotal += l.ExtAmount;
        t1 += l.TaxableAmount1;
        t2 += l.TaxableAmount2;
    }
    // A delivery order carries no money, so all totals are set to zero, which also clears those of
    // a document shown before. The sums gathered above are dropped.
    if (FDeliveryOrder) {
        s.SetSubTotal(Currency());
        s.SetTaxableAmount1(Currency());
        s.SetTaxableAmount2(Currency());
        s.SetTax1OnDiscount(Currency());
        s.SetTax2OnDiscount(Currency());
        s.SetTax1Amount(Currency());
        s.SetTax2Amount(Currency());
        s.SetInvoiceAmount(Currency());
        h.Tax1Amount = h.Tax2Amount = Currency();
        h.RoundedTax1Amount = h.RoundedTax2Amount = Currency();
        h.InvoiceAmount = h.Owing = Currency();
        return;
    }
    // An invoice made of other invoices' lines totals its stored lines at their net prices and
    // keeps the taxes it was stored with.
    const bool fromOther = h.GetFromOther == 1 && !FNew;
    if (fromOther)
        subtotal = SelectCurrency(Statement("subtotal of other invoices"),
                                  QStringLiteral("Select TotalGFO from Get_AR_SubTotal (?, 0)"), {h.ARInvoiceID});
    s.SetSubTotal(subtotal);
    // A discount text replaces the discount amount each time, so the amount follows the subtotal.
    // An empty text or 0 leaves an amount the clerk entered directly as it is.
    const QString pc = h.CashDiscPC.trimmed();
    if (!pc.isEmpty() && pc != QLatin1String("0"))
        h.CashDiscount = ExactToCurrency(CalcDiscountFormula(pc, 4, subtotal));
    s.SetTaxableAmount1(t1);
    s.SetTaxableAmount2(t2);
    const bool inverse = h.RateType != 0;
    // A tax applies only when the customer is taxable and the header names the tax; either one
    // missing makes the amount zero.
    const bool tax1 = h.CustomerIsTaxable && h.Tax1ID > 0;
    const bool tax2 = h.CustomerIsTaxable && h.Tax2ID > 0;
    if (fromOther) {
        s.SetTax1OnDiscount(Currency());
        s.SetTax2OnDiscount(Currency());
        h.Tax1Amount = FStoredTax1Amount;
        h.Tax2Amount = FStoredTax2Amount;
    } else {
        // The cash discount is given on the whole document, so each tax is calculated with the
        // discount set against the subtotal, not on its full taxable amount.
        s.SetTax1OnDiscount(tax1 ? DiscountTaxPart(h.Tax1Rate, t1, h.CashDiscount, subtotal) : Currency());
        s.SetTax2OnDiscount(tax2 ? DiscountTaxPart(h.Tax2Rate, t2, h.CashDiscount, subtotal) : Currency());
        h.Tax1Amount = tax1 ? InvoiceTax(t1, h.FiscalRate, inverse, h.Tax1Rate, h.CashDiscount, subtotal) : Currency();
        h.Tax2Amount = tax2 ? InvoiceTax(t2, h.FiscalRate, inverse, h.Tax2Rate, h.CashDiscount, subtotal) : Currency();
    }
    // The company's tax rounding: the taxes a tax invoice shows, and from them what the invoice
    // adds in its own currency.
    FInvoiceTax.SetRateType(inverse);
    // The rate and its direction go in before the amounts are read back, because the conversion
    // between the invoice's and the tax currency depends on them.
    FInvoiceTax.SetFiscalRate(h.FiscalRate);
    FInvoiceTax.SetTax1Amount(h.Tax1Amount);
    FInvoiceTax.SetTax2Amount(h.Tax2Amount);
    // Comes between setting the calculated taxes and reading the rounded ones, so that taxes
    // handed over from outside replace the calculated rounding.
    ApplyCutOffTaxes(FInvoiceTax, FTaxCutOff);
    h.RoundedTax1Amount = FInvoiceTax.RoundedTax1Amount();
    h.RoundedTax2Amount = FInvoiceTax.RoundedTax2Amount();
    s.SetTax1Amount(FInvoiceTax.DocumentTax1Amount());
    s.SetTax2Amount(FInvoiceTax.DocumentTax2Amount());
    // Uses the rounded taxes just stored in FSales, not the exact ones in the header, so the total
    // agrees with the taxes shown.
    s.SetInvoiceAmount(
        InvoiceAmount(s.SubTotal(), h.CashDiscount, h.Freight, s.Tax1Amount(), s.Tax2Amount(), h.InclusiveTax));
    h.InvoiceAmount = s.InvoiceAmount();
    // What payments and the like have settled is taken off: 1,000 with 300 settled leaves 700.
    h.Owing = h.InvoiceAmount - PaymentInInvoiceTerms();
    // Last, since the down payment figures build on the finished totals.
    RecomputeDownPayments();
}

// Takes effect only when both the invoice's and the down payment's cut-off taxes have been handed
// over. While just one is set, the document keeps its own rounded taxes.
void TdmARInvoice::ApplyCutOffTaxes(TTaxData& own, const TTaxData* handed) const
{
    if (FTaxCutOff && FTaxDPCutOff)
        own.TakeRoundedTaxes(*handed);
}

void TdmARInvoice::SetTaxCutOff(TTaxData* value)
{
    // Only the pointer is stored and Recompute reads through it later, so the object has to stay
    // alive until another value or null is set here. Null returns the document to its own
    // rounding.
    FTaxCutOff = value;
    Recompute();
}

void TdmARInvoice::SetTaxDPCutOff(TTaxData* value)
{
    FTaxDPCutOff = value;
    Recompute();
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
    // The session has to be connected before the list is read through its statement.
    ConnectSession();
    Refresh();
}

// Reads the whole list of one kind again. A transaction that is already running is used as it is,
// so the rows are those it can see.
void TdmARInvoices::Refresh()
{
    TIBSQL& q = *FSQL;
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    // The left join keeps a document whose customer row is missing, with an empty name.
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
    // Replaced only after every row has been read, so an error on the way leaves the previous list
    // in place.
    FRows = std::move(rows);
}

// Writes the tax file for the chosen invoices and returns one message for each that was refused
// for a reason the clerk can mend. The chosen order is kept in the file.
QStringList TdmARInvoices::ExportEFaktur(const QString& fileName, const std::vector<int>& arInvoiceIDs,
                                         bool counterparts)
{
    TIBSQL& q = *FSQL;
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    TaxUnit::TExportTaxOut header;
    header.SetSeparator(QStringLiteral(","));
    // The file opens with three heading rows, matching the invoice, counterpart and object rows
    // that follow for each invoice.
    QStringList lines{header.GetHeader(), header.GetCounterpartHeader(), header.GetObjectHeader()};
    QStringList skipped;
    for (int id : arInvoiceIDs) {
        // The condition leaves out delivery orders and customers that are not taxable, so such an
        // ID finds no row.
        ExecSQLValues(q, QStringLiteral("select CUSTOMERID, TAXFORMCODE, TAXFORMNUMBER, TAXDATE, FISCALRATE, "
                                        "ROUNDEDTAX1AMOUNT, ROUNDEDTAX2AMOUNT, INVOICENO, TAX1RATE from ARINV where "
                                        "ARINVOICEID = ? and CUSTOMERISTAXABLE = 1 and DELIVERYORDER = 0"),
                      {id});
        // An invoice that found no row, or has no tax number, is passed over without a message; it
        // was not meant for the tax file.
        if (q.Eof() || q.Fields(2).AsString().isEmpty()) {
            q.Close();
            continue;
        }
        // The values are copied out before the statement is closed, since the builder uses the
        // same statement for its own reads.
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
        // The builder needs the person, number, date, rates and amounts set above before it can
        // make the rows.
        switch (builder.BuildInvoiceRows(q, id, row)) {
        case TaxUnit::TOutputTaxBuild::Written:
            // The invoice row comes first, then the counterpart row if asked for, then the object
            // rows, in the order of the headings.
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
        // Left out without a message, unlike the three cases above.
        case TaxUnit::TOutputTaxBuild::NotExported:
            break;
        }
    }
    // The file is written even when no invoice qualified; it then holds just the heading rows.
    TaxUnit::WriteTaxFile(fileName, lines);
    return skipped;
}

// The work runs inside DeleteInSession with the user's edit right as its condition. An exception
// from a check stops the deletion with its message, while false means there was nothing to delete.
// The tests stand before the savepoint, so a refused deletion has not touched the invoice, its
// lines or the linked documents' quantities.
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
        // Everything needed later is copied now, because q is used again by each check and the row
        // is gone after the deletion.
        const TDateTime date = q.Fields(0).AsDateTime();
        const QString number = q.Fields(1).AsString();
        const int transactionID = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
        const int branchCodeID = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
        const int projectID = q.Fields(4).IsNull() ? 0 : q.Fields(4).AsInteger();
        const int projectTerm = q.Fields(5).IsNull() ? 0 : q.Fields(5).AsInteger();
        const int customerID = q.Fields(6).IsNull() ? 0 : q.Fields(6).AsInteger();
        q.Close();
        CheckOwnTransaction(q, transactionID);
        // The lock comes before the tests for payments and returns, so that what they find still
        // holds while the invoice is being removed.
        if (!FPoster.LockRecord(q, arInvoiceID, true))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        if (SelectExists(q, QStringLiteral("select 1 from ARINVPMT where ARINVOICEID = ?"), {arInvoiceID}))
            throw Exception(Format(MSG_INVOICE_PAYMENT_EXISTS.Text(), {number}));
        // A return can name the invoice in its heading or in a single line, so both tables are
        // asked.
        if (SelectExists(q, QStringLiteral("select 1 from ARREFUND where ARINVOICEID = ?"), {arInvoiceID}) ||
            SelectExists(q, QStringLiteral("select 1 from ARREFDET where INVDO = ?"), {arInvoiceID}))
            throw Exception(Format(MSG_INVOICE_RETURN_EXISTS.Text(), {number}));
        // Lines of an invoice point to the delivery order they bill by DOID, so this stops a
        // delivery order that has been billed, even in part.
        if (SelectExists(q, QStringLiteral("select 1 from ARINVDET where DOID = ?"), {arInvoiceID}))
            throw Exception(Format(MSG_DO_SALESINVOICE_EXISTS.Text(), {strDeliveryNo.Text() + number}));
        // A down payment another invoice has used stays with it.
        if (SelectExists(q, QStringLiteral("select 1 from ARDPDET where DPID = ?"), {arInvoiceID}))
            throw Exception(Format(MSG_DO_INVOICE_EXISTS.Text(), {strDownPayment.Text() + QLatin1Char(' ') + number}));
        if (projectID > 0) {
            // The project is held as a term's save holds it, so that no clerk bills the next term
            // while this one is taken back; the later terms are read once it is held.
            if (projectTerm > 0) {
                // Setting the key to itself changes no value but makes Firebird hold the row for
                // this transaction until it ends.
                ExecSQLValues(q, QStringLiteral("update PROJECT set PROJECTID = PROJECTID where PROJECTID = ?"),
                              {projectID});
                q.Close();
            }
            const QString invoice = TypeSalesInvoice.Text() + QLatin1Char(' ') + number;
            ExecSQLValues(q, QStringLiteral("select FINISHED, PROJECTNO from PROJECT where PROJECTID = ?"), {projectID});
            // A missing project or a null mark counts as not finished and does not stop the
            // deletion.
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
                throw Exception(Format(MSG_DELETE_DEPTPROJ.Text(), {invoice, ARInvoicesText::NEXT_TERM_OF_PROJECT.Text()}));
        }
        // The linked documents are collected while the lines still exist; after the deletion
        // nothing would tell which ones to recount. Sets keep a document named by several lines
        // from being handled twice, and a null link becomes 0.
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
        // Added to the same set as the billed orders, so these too are locked and recounted below.
        for (; !q.Eof(); q.Next())
            orders.insert(q.Fields(0).AsInteger());
        q.Close();
        // Checks the invoice's own date, because its removal changes the period in which it was
        // posted.
        CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, date, false);
        // The orders it billed or whose down payments it used are held: one another clerk is
        // editing is named, and the invoice stays.
        {
            TPost_SO orderLock;
            for (int id : orders) {
                // The 0 of lines without an order is skipped, and an order that can be locked
                // needs nothing more.
                if (id <= 0 || orderLock.LockRecord(q, id, true))
                    continue;
                throw Exception(Format(MSG_PI_ORDER_BEING_EDITED.Text(),
                                       {SelectText(q, QStringLiteral("select SONO from SO where SOID = ?"), {id})}));
            }
        }
        // So is the recurring schedule that made it (another clerk may be filling an invoice from
        // it); a schedule deleted since holds nothing.
        if (const int recurringID =
                SelectInteger(q, QStringLiteral("select coalesce(RECURRINGID, 0) from ARINV where ARINVOICEID = ?"), {arInvoiceID});
            recurringID > 0 && !TPost_Recurring().LockRecord(q, recurringID, false))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        // The deletion and the recounts belong together: if one of them throws, the savepoint
        // takes back the ones before it.
        RunInSavepoint(q, [&] {
            TItemList withdrawn;
            // Comes before the updates below, which count from the rows that remain; run earlier,
            // they would still include this document.
            FPoster.DeleteInvoice(q, arInvoiceID, FUserID, withdrawn);
            UpdateDeliveryInvoiced(q, deliveries);
            UpdateOrderShipped(q, orders);
            // The quotation lines it billed are open again, and the down payments it billed or
            // used no longer count for their orders.
            UpdateQuotationTaken(q, quotes);
            // The orders are gathered first and recalculated in one run, within the same
            // transaction as the deletion.
            TRecalculateDP recalc(FTransaction, FDatabase);
            for (int id : orders)
                recalc.AddOrder(id);
            recalc.Execute();
            // The history entry is written with the number and branch read earlier, and inside the
            // savepoint, so it exists only if the deletion succeeded.
            AddDeleteHistory(q, FDeliveryOrder ? 60 : 65, branchCodeID, number, FUserID, transactionID);
        });
        return true;
    });
    if (!deleted)
        return false;
    // The rows are read again before OnRefresh is called, so a listener already finds the list
    // without the deleted document.
    Refresh();
    if (OnRefresh)
        OnRefresh();
    return true;
}
