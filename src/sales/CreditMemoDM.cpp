/*
 * Connects the module of a sales return, opens a new or stored return and listens for changes by
 * other users. ConnectDatabase has to come first, since it ties the statements to the database and
 * reads the rights and settings. OpenReturn then clears the old state and either starts a new
 * return or reads the header with its source document, the lines and the serial numbers, in that
 * order. Events reload nothing themselves: EventAlert sets flags or calls the window back. FSQL is
 * shared by many of these steps, while lookups made along the way use named statements of their
 * own.
 */
#include "CreditMemoDM.h"
#include "CreditMemoDMInternal.h"

#include "core/DocumentStatements.h"
#include "core/ItemCons.h"

#include "core/ARInvoiceAmounts.h"
#include "core/ReturnDocument.h"
#include "ReturnText.h"
#include "UpdateOwingInvoice.h"

#include "core/ParentChild.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityMasterRecord.h"
#include "ledger/MemorizeDetailForm.h"
#include "core/UtilityQuery.h"
#include "core/PurchaseText.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"

using namespace ProjectResourceString;
using namespace SalesAmounts;

TdmCreditMemo::TdmCreditMemo(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database)
    : TReturnSession(owner, userID, transaction, database, ReturnSessionSide(),
                     std::make_unique<TActivityNumber_SalesReturn>())
{
}

TdmCreditMemo::~TdmCreditMemo()
{
    // The alert handler captures this module, so listening ends before its members are destroyed.
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
    FOwing.reset();
}

void TdmCreditMemo::ConnectDatabase()
{
    // The item poster has a statement of its own, which must share the working transaction so that
    // its postings are committed or rolled back with the return.
    FItemPoster.Statement().SetDatabase(FDatabase);
    FItemPoster.Statement().SetTransaction(FTransaction);
    ConnectSession();
    TIBSQL& q = *FSQL;
    FHomeCurrency = DocumentFields::HomeCurrency(q);
    FCostingMethod = SelectText(q, QStringLiteral("select first 1 RESERVED3 from COMPANY")).trimmed().toUpper();
    ReadDocumentRights(QStringLiteral("select CMC, CME, FINANCIALREPORTR from USERS where USERID = ?"), {&FRightJournal});
    const TPreferenceData* prefs = GetPreferenceData();
    // Without preferences the stricter setting holds: items that are not on the invoice are
    // refused.
    FAnyItem = prefs && prefs->AnyItemInSalesReturn;
    // When this is switched off FEvents stays null, and OpenReturn then skips its registrations
    // too.
    if (IsRegisterEvent)
        RegisterEvents();
}

// What other users change: the return itself (marked, and read again before it is changed),
// and the lists the window offers.
void TdmCreditMemo::RegisterEvents()
{
    // The listener is made once; later calls only renew its list of names, which depends on the
    // return that is open.
    if (!FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->SetDatabase(FDatabase);
        FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) { EventAlert(name); };
    }
    QStringList names{QStringLiteral("AR_REFUND"),   QStringLiteral("COMPANY"),   QStringLiteral("GL_ACCOUNT"),
                      QStringLiteral("ITEM"),        QStringLiteral("ITEMNOCHANGE"), QStringLiteral("PERSON_DATA"),
                      QStringLiteral("SALESMAN"),    QStringLiteral("TEMPLATE"),  QStringLiteral("WAREHOUSES")};
    // Return 12 adds the name AR_REFUND12, which EventAlert builds in the same way to recognise
    // it. A new return has no stored row to watch.
    if (FHeader.ARRefundID > 0 && !FNew)
        names << QStringLiteral("AR_REFUND") + QString::number(FHeader.ARRefundID);
    // The items of the lines by their own names: a change of another item leaves the return be.
    for (const TCreditMemoLine& l : FLines)
        if (const QString name = QStringLiteral("ITEM") + l.ItemNo; !l.ItemNo.isEmpty() && !names.contains(name))
            names << name;
    // The same names in the same order need no new registration.
    if (FEvents->Registered() && FEvents->Events() == names)
        return;
    if (FEvents->Registered())
        FEvents->UnRegisterEvents();
    FEvents->SetEvents(names);
    FEvents->RegisterEvents();
}

void TdmCreditMemo::EventAlert(const QString& eventName)
{
    // The bare AR_REFUND matches no branch below, so changes to other returns are ignored.
    if (!FNew && eventName == QStringLiteral("AR_REFUND") + QString::number(FHeader.ARRefundID)) {
        FChangedByOther = true;
        return;
    }
    if (eventName == QLatin1String("PERSON_DATA") || eventName == QLatin1String("SALESMAN") ||
        eventName == QLatin1String("TEMPLATE") || eventName == QLatin1String("WAREHOUSES") ||
        eventName == QLatin1String("GL_ACCOUNT") || eventName == QLatin1String("COMPANY")) {
        if (OnLookupsChanged)
            OnLookupsChanged();
        return;
    }
    // "ITEM" alone tells of any item; "ITEMNOCHANGE" and "ITEM" with one of the lines' items
    // concern the lines.
    if (eventName.startsWith(QLatin1String("ITEM")) && eventName.length() > 4 && !FNew) {
        // ITEM has four characters, so ITEMNOCHANGE and an item's own name get here while the bare
        // ITEM does not. A new return is left unmarked because nothing of it is stored to be read
        // again.
        FChangedByOther = true;
        FLinesChangedByOther = true;
    }
}

void TdmCreditMemo::OpenReturn(int id)
{
    StartTransaction();
    FTax.ApplyPreferences();
    // Everything of the previous return is dropped before reading starts, so one module can open
    // return after return.
    FHeader = TCreditMemoHeader();
    ResetReturn();
    FChangedByOther = false;
    FLinesChangedByOther = false;
    FCarryingInvoiceNew = false;
    // Only an ID below 0 means a new return; 0 is looked up like a stored one.
    if (id < 0) {
        // With no warehouse at all, min gives null and coalesce turns it into 0.
        StartNewReturn(QStringLiteral("select coalesce(min(WarehouseID), 0) from WareHs"));
        TakeRememberedCustomer();
        if (OnSetCaptionForm)
            OnSetCaptionForm(ReturnText::NEW_RETURN.Text());
        if (FEvents)
            RegisterEvents();
        return;
    }
    FNew = false;
    LoadHeader(id);
    LoadLines(id);
    LoadSerialNumbers();
    KeepOpenedReturn(id);
    // This has to follow the loads, because the event names are built from the header's ID and the
    // lines' item numbers.
    if (FEvents)
        RegisterEvents();
    if (OnSetCaptionForm)
        OnSetCaptionForm(ReturnText::RETURN_CAPTION.Text() + FHeader.InvoiceNo);
}

namespace {
// The module number under which the last customer of a new sales return is kept.
constexpr int SalesReturnCustomerModule = 5;
} // namespace

// The customer of the last new return saved, for a window's new one where the workstation
// remembers customers; one that cannot be taken (suspended since, say) leaves it empty.
void TdmCreditMemo::TakeRememberedCustomer()
{
    // Both the caller's switch and the workstation's setting must be on.
    if (!RememberCustomer || !TPreferenceData::GetRememberCustomer())
        return;
    const int last = GetLastPersonID(*FSQL, SalesReturnCustomerModule);
    // Frees the shared statement before the customer is set.
    FSQL->Close();
    if (last <= 0)
        return;
    try {
        SetCustomerID(last);
    } catch (const Exception&) {
        FHeader.CustomerID = 0;
    }
    // The remembered customer is a default, not a change by the clerk, so the return counts as
    // unmodified.
    FModified = false;
}

// A new return saved: its customer is the one the next new return of a window may take.
void TdmCreditMemo::KeepRememberedCustomer()
{
    if (FHeader.CustomerID <= 0 || !FDatabase)
        return;
    try {
        if (GetLastPersonID(*FSQL, SalesReturnCustomerModule) == FHeader.CustomerID)
            return;
        const int customer = FHeader.CustomerID;
        // A separate transaction keeps this note apart from the working transaction, whatever
        // becomes of either.
        RunInOwnTransaction(FDatabase, [&](TIBSQL& q) { SetLastPersonID(q, SalesReturnCustomerModule, customer); });
    } catch (const std::exception&) {
        // The remembered customer is only a convenience, so a failure to store it is swallowed and
        // does not disturb the save.
        FSQL->Close();
    }
}

void TdmCreditMemo::LoadTax(int taxID, QString& code, Currency& rate, QString& account)
{
    const TDocumentTax tax = ReadDocumentTax(Statement("tax"), taxID, "TAXGLACCOUNT");
    code = tax.Code;
    rate = tax.Rate;
    account = tax.Account;
}

void TdmCreditMemo::LoadHeader(int id)
{
    TIBSQL& q = *FSQL;
    TCreditMemoHeader& h = FHeader;
    // The extra columns start with a comma because they are appended to the select list common to
    // returns. The row stays open for the reads by name below, until q is closed.
    const TReturnParty party = ReadReturnHeader(q, TReturnSide::Sales(), id,
                                                QStringLiteral(", r.SALESMANID, r.RATE, r.FISCALRATE, r.CUSTOMERISTAXABLE, "
                                                               "r.TAX1ID, r.TAX2ID, r.CASHDISCOUNT, r.CASHDISCPC, r.WITHOUTSI, "
                                                               "r.REPORTEDTAX1, r.REPORTEDTAX2"),
                                                h);
    h.ARRefundID = id;
    h.CustomerID = party.PartyID;
    h.ARInvoiceID = party.SourceID;
    h.SalesmanID = DocumentColumns::IntByName(q, QStringLiteral("SALESMANID"));
    h.Rate = RatioOrOne(DocumentColumns::CurByName(q, QStringLiteral("RATE")));
    h.FiscalRate = RatioOrOne(DocumentColumns::CurByName(q, QStringLiteral("FISCALRATE")));
    h.CustomerIsTaxable = DocumentColumns::FlagByName(q, QStringLiteral("CUSTOMERISTAXABLE"));
    h.Tax1ID = DocumentColumns::IntByName(q, QStringLiteral("TAX1ID"));
    h.Tax2ID = DocumentColumns::IntByName(q, QStringLiteral("TAX2ID"));
    h.CashDiscount = DocumentColumns::CurByName(q, QStringLiteral("CASHDISCOUNT"));
    // A typed amount is stored with the mark "#" in CASHDISCPC, a typed formula as itself.
    const QString pc = q.FieldByName(QStringLiteral("CASHDISCPC")).AsString().trimmed();
    // An empty CASHDISCPC leaves the discount as the invoice's share. "#" gives a typed discount
    // without a formula, and "5" a typed discount with the formula 5.
    h.CashDiscountTyped = !pc.isEmpty();
    h.CashDiscPC = pc == QLatin1String("#") ? QString() : pc;
    h.WithoutSI = DocumentColumns::FlagByName(q, QStringLiteral("WITHOUTSI"));
    h.TaxReported = DocumentColumns::FlagByName(q, QStringLiteral("REPORTEDTAX1")) ||
                    DocumentColumns::FlagByName(q, QStringLiteral("REPORTEDTAX2"));
    q.Close();
    // The return's row supplies only the tax IDs here; code, rate and account are looked up
    // separately.
    LoadTax(h.Tax1ID, h.Tax1Code, h.Tax1Rate, h.Tax1Account);
    LoadTax(h.Tax2ID, h.Tax2Code, h.Tax2Rate, h.Tax2Account);
    LoadSource(h.ARInvoiceID);
}

// What the return takes from the document it returns against: its number, date, kind,
// receivable account, cash discount and the sum of its lines after their discounts.
void TdmCreditMemo::LoadSource(int arInvoiceID)
{
    TCreditMemoHeader& h = FHeader;
    // Clearing comes first, so that without a source, or when the lookup fails, no figures of an
    // earlier document remain.
    h.SourceNo.clear();
    h.SourceIsDO = false;
    h.ARAccount.clear();
    h.SourceCashDiscount = h.SourceLineTotal = Currency();
    h.SourceCashDiscPC.clear();
    h.SourceDate = TDateTime();
    if (arInvoiceID <= 0)
        return;
    TIBSQL& q = Statement("source");
    ExecSQLValues(q, QStringLiteral("select INVOICENO, INVOICEDATE, coalesce(DELIVERYORDER, 0), ARACCOUNT, "
                                    "CASHDISCOUNT, CASHDISCPC from ARINV where ARINVOICEID = ?"),
                  {arInvoiceID});
    // A missing source raises, which also stops a stored return from opening. The statement is
    // closed first so that it can be used again.
    if (q.Eof()) {
        q.Close();
        throw Exception(ReturnText::INVOICE_NOT_EXIST.Text());
    }
    h.SourceNo = q.Fields(0).AsString();
    h.SourceDate = q.Fields(1).AsDateTime();
    h.SourceIsDO = IntOf(q, 2) == 1;
    h.ARAccount = q.Fields(3).AsString();
    // A delivery order has no prices, so its discount, formula and line total are held at zero or
    // empty.
    h.SourceCashDiscount = h.SourceIsDO ? Currency() : CurOf(q, 4);
    h.SourceCashDiscPC = h.SourceIsDO ? QString() : q.Fields(5).AsString().trimmed();
    q.Close();
    ExecSQLValues(q, QStringLiteral("select coalesce(QUANTITY, 0), coalesce(BRUTOUNITPRICE, 0), ITEMDISCPC from "
                                    "ARINVDET where ARINVOICEID = ?"),
                  {arInvoiceID});
    Currency total;
    // LineAmount takes the discount formula, the price and the quantity, in that order.
    // Undiscounted lines of 3 at 100 and 2 at 50 total 400, so a return of goods worth 100 carries
    // a quarter of the invoice's cash discount.
    for (; !q.Eof(); q.Next())
        total += LineAmount(q.Fields(2).AsString(), CurOf(q, 1), CurOf(q, 0), ReturnRule);
    q.Close();
    h.SourceLineTotal = h.SourceIsDO ? Currency() : total;
}

QString TdmCreditMemo::ShownCashDiscPC() const
{
    // A typed amount has an empty CashDiscPC, so no formula is shown for it even when the invoice
    // has one.
    if (FHeader.CashDiscountTyped || FHeader.ARInvoiceID <= 0)
        return FHeader.CashDiscPC;
    return FHeader.SourceCashDiscPC;
}

// Fills a line from its item, for new and stored lines alike; a Seq below 0 marks a line not
// stored yet. The accounts and serial number rules come from the item as it stands now, even for a
// stored line.
void TdmCreditMemo::LoadItem(TCreditMemoLine& l)
{
    TIBSQL& q = Statement("item");
    TInfo_Item item;
    item.LoadItem(q, l.ItemNo);
    if (!item.Found)
        throw Exception(ReturnText::ITEM_NOT_EXIST.Text());
    l.ItemType = item.ItemType;
    const TInfo_Item::TSalesAccounts accounts = item.SalesAccounts(q);
    l.InventoryAccount = accounts.Inventory;
    l.ReturnAccount = accounts.SalesReturn;
    l.CogsAccount = accounts.COGS;
    l.DiscountAccount = accounts.SalesDiscount;
    l.TransitAccount = accounts.GoodsTransit;
    // A stored line, or a new one that already has its unit, keeps its own unit, description and
    // tax codes, so a later change to the item does not alter them.
    if (l.Seq < 0 && l.ItemUnit.isEmpty()) {
        l.ItemUnit = item.Unit1;
        l.Description = item.ItemDescription;
        l.TaxCodes = item.TaxCodes.trimmed();
    }
    const bool suspended = item.Suspended == 1;
    l.ManageSN = item.ManageSN;
    l.ForceSN = item.ForceSN;
    // An item suspended after the return was stored does not stop that return from opening.
    if (l.Seq < 0 && suspended)
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {STR_ITEM.Text() + QStringLiteral(" \"") + l.ItemNo + QLatin1Char('"')}));
    // This holds for stored lines as well, so a return with such an item cannot be opened.
    if (l.ItemType == 2)
        throw Exception(ReturnText::SERVICE_NOT_ALLOWED.Text());
}

void TdmCreditMemo::LoadLines(int id)
{
    TIBSQL& q = *FSQL;
    // The columns are read by position: 6 is the price, 9 the returned document, 16 the group and
    // 19 the warehouse name. A column put in the middle shifts the indices here and may shift
    // those of the shared readers. The left joins keep lines that have no department, project or
    // warehouse.
    ExecSQLValues(q, QStringLiteral("select d.SEQ, d.ITEMNO, d.ITEMOVDESC as DESCRIPTION, d.QUANTITY, d.ITEMUNIT, "
                                    "d.UNITRATIO, d.BRUTTOUNITPRICE, d.ITEMDISCPC, d.TAXCODES, d.INVDO, d.INVOICESEQ, "
                                    "d.ITEMHISTID, d.WAREHOUSEID, d.DEPTID, d.PROJECTID, d.QTYCONTROL, d.GROUPSEQ, t.DEPTNO, "
                                    "j.PROJECTNO, w.NAME, d.ITEMRESERVED1, d.ITEMRESERVED2, d.ITEMRESERVED3, d.ITEMRESERVED4, "
                                    "d.ITEMRESERVED5, d.ITEMRESERVED6, d.ITEMRESERVED7, d.ITEMRESERVED8, d.ITEMRESERVED9, "
                                    "d.ITEMRESERVED10 from ARREFDET d left join DEPARTMENT t on t.DEPTID = d.DEPTID left join "
                                    "PROJECT j on j.PROJECTID = d.PROJECTID left join WAREHS w on w.WAREHOUSEID = "
                                    "d.WAREHOUSEID where d.ARREFUNDID = ? order by d.SEQ"),
                  {id});
    // The lines are gathered apart and moved into FLines at the end, so an item that raises never
    // leaves the list half filled.
    std::vector<TCreditMemoLine> lines;
    for (; !q.Eof(); q.Next()) {
        TCreditMemoLine l;
        ReadReturnLine(q, l);
        ReadReturnLineReserved(q, l.Reserved);
        l.BruttoUnitPrice = CurOf(q, 6);
        l.ItemDiscPC = q.Fields(7).AsString();
        l.InvDO = IntOf(q, 9);
        l.GroupSeq = IntOf(q, 16);
        l.DeptNo = q.Fields(17).AsString();
        l.ProjectNo = q.Fields(18).AsString();
        l.WarehouseName = q.Fields(19).AsString();
        lines.push_back(l);
    }
    q.Close();
    FNextSeq = 1;
    // Items are looked up in a second pass, after the line query is closed.
    for (TCreditMemoLine& l : lines) {
        LoadItem(l);
        PriceLine(l);
        FNextSeq = std::max(FNextSeq, l.Seq + 1);
    }
    FLines = std::move(lines);
}

// Makes a stamp of the stored return from the listed columns, so a column that should count in the
// comparison has to be named here. The lines are ordered by SEQ so that unchanged rows come in the
// same order each time, and the two named statements leave FSQL alone.
QString TdmCreditMemo::Fingerprint(int id)
{
    return DocumentFingerprint(Statement("stamp of header"),
                               QStringLiteral("select INVOICENO, INVOICEDATE, CUSTOMERID, ARINVOICEID, WAREHOUSEID, DESCRIPTION, "
                                              "CASHDISCOUNT, INVOICEAMOUNT, TAX1AMOUNT, TAX2AMOUNT, GLHISTID from ARREFUND where "
                                              "ARREFUNDID = ?"),
                               Statement("stamp of lines"),
                               {QStringLiteral("select SEQ, ITEMNO, QUANTITY, ITEMUNIT, BRUTTOUNITPRICE, ITEMDISCPC, TAXCODES, "
                                               "INVDO, INVOICESEQ, ITEMHISTID, WAREHOUSEID from ARREFDET where ARREFUNDID = ? "
                                               "order by SEQ")},
                               id);
}
