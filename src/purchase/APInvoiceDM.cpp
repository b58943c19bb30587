#include "APInvoiceDM.h"
#include "core/ItemCons.h"

#include "PurchaseAmounts.h"
#include "PurchaseDocumentText.h"
#include "PurchaseItemKind.h"
#include "core/PurchaseText.h"
#include "PurchaseVendorMemory.h"
#include "purchase/DebitMemoText.h"
#include "purchase/PurchaseOrderText.h"

#include "core/ActivityNumber.h"
#include "core/AnchestorDataModule.h"
#include "core/CompanyData.h"
#include "core/DocumentColumns.h"
#include "core/LockConflictUnit.h"
#include "core/NumberedSave.h"
#include "core/ParentChild.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityDialog.h"
#include "core/UtilityEvents.h"
#include "core/UtilityItem.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySerialNumber.h"
#include "core/UtilityText.h"
#include "purchase/APInvoice.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "core/ProjectJobActivities.h"
#include "rtl/SysUtils.h"
#include "core/ARInvoiceAmounts.h"
#include "core/RecalculateDP.h"
#include "core/CheckTax.h"

#include <QtCore/QDate>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QSet>
#include <QtCore/QVariant>

using namespace ProjectResourceString;
using namespace SalesAmounts;

namespace {

QVariant Cur(Currency v) { return QVariant::fromValue(v); }
QVariant Day(TDateTime d) { return QVariant::fromValue(d); }
QVariant IdOrNull(int id) { return id > 0 ? QVariant(id) : QVariant(); }
QVariant TextOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// The names the purchase invoice module always listens to.
QStringList PurchaseInvoiceEventNames()
{
    return {QStringLiteral("DEPARTMENT"),  QStringLiteral("GL_ACCOUNT"),  QStringLiteral("GLACCOUNTCHANGE"),
            QStringLiteral("ITEM"),        QStringLiteral("ITEMNOCHANGE"), QStringLiteral("PERSON_DATA"),
            QStringLiteral("PROJECTDATA"), QStringLiteral("SHIPMENT"),    QStringLiteral("TEMPLATE"),
            QStringLiteral("TERMS_OF_PMT"), QStringLiteral("WAREHOUSES")};
}

using namespace DocumentFields;
using namespace DocumentColumns;

// A serial number a bill brought in and is about to take off again.
struct TTakenSerial {
    int SNID = 0;
    QString Number;
};

// The numbers the bill's history rows (the select's ITEMHISTIDs) brought in, each held until the
// commit so that no other clerk sells or returns one meanwhile.
QList<TTakenSerial> HoldNumbersBroughtIn(TIBSQL& q, const QString& itemHistIDs, const QVariantList& values)
{
    QList<TTakenSerial> taken;
    ExecSQLValues(q, QStringLiteral("select distinct a.SNID, a.SERIALNUMBER from SNHISTORY h join SERIALNUMBERS a on "
                                    "a.SNID = h.SNID where h.SNSIGN = 1 and h.ITEMHISTID in (%1)").arg(itemHistIDs),
                  values);
    for (; !q.Eof(); q.Next())
        taken.append({q.Fields(0).AsInteger(), q.Fields(1).AsString()});
    q.Close();
    for (const TTakenSerial& t : taken)
        HoldSerialNumber(q, t.SNID, t.Number);
    return taken;
}

// A number taken off the bill after it went out again (sold, returned, moved) would be left
// below nothing: refused, and the caller's save or delete stores nothing.
void CheckNumbersNotGone(TIBSQL& q, const QList<TTakenSerial>& taken)
{
    for (const TTakenSerial& t : taken) {
        const Currency left = SelectCurrency(
            q, QStringLiteral("select coalesce(sum(QUANTITY * SNSIGN), 0) from SNHISTORY where SNID = ?"), {t.SNID});
        if (left.Raw() < 0)
            throw Exception(Format(STR_CANNOTDELETESNDETAIL.Text(), {t.Number}));
    }
}

} // namespace

void RecalculateAPInvoiceOwing(TIBSQL& q, int apInvoiceID)
{
    // Beside what is owed, what the payments paid, discounted and withheld (ordinary payments
    // apart from payments of the tax part) and what the returns gave back, which the bill's
    // footer and the list show: for a vendor of the home currency one return amount with its
    // tax, for another the tax, in the home currency, apart.
    const QString paid = QStringLiteral("(select coalesce(sum(c.%1), 0) from APINVCHQ c join APCHEQ p on p.CHEQUEID = "
                                        "c.CHEQUEID where c.APINVOICEID = a.APINVOICEID and coalesce(p.VOID, 0) = 0 and "
                                        "coalesce(p.FISCALPMT, 0) = %2)");
    const QString returnTax = QStringLiteral("coalesce(r.ROUNDEDTAX1AMOUNT, r.TAX1AMOUNT, 0) + coalesce(r.ROUNDEDTAX2AMOUNT, "
                                             "r.TAX2AMOUNT, 0)");
    const QString returnedBeforeTax =
        QStringLiteral("(select coalesce(sum(coalesce(r.INVOICEAMOUNT, 0) - iif(r.INCLUSIVETAX = 1, (%1) / "
                       "coalesce(nullif(a.FISCALRATE, 0), 1), 0)), 0) from APRETURN r where r.APINVOICEID = a.APINVOICEID)")
            .arg(returnTax);
    const QString returnedTax =
        QStringLiteral("(select coalesce(sum(%1), 0) from APRETURN r where r.APINVOICEID = a.APINVOICEID)").arg(returnTax);
    const QString home = QStringLiteral("(select iif(v.CURRENCYID is null or coalesce(d.EXIST, -1) = -1 or v.CURRENCYID = "
                                        "d.EXIST, 1, 0) from PERSONDATA v cross join IS_DEF_CURRENCY_EXIST d where v.ID = "
                                        "a.VENDORID)");
    // A receipt of goods owes nothing: its bill does, whatever went back of it.
    ExecSQLValues(q, QStringLiteral("update APINV a set a.OWING = iif(coalesce(a.POSTED, 0) = 1, (select v.PRIMEOWING from "
                                    "GET_VALUE_PI(a.APINVOICEID) v), 0), a.OWINGDC = iif(coalesce(a.POSTED, 0) = 1, (select "
                                    "v.BASEOWING from GET_VALUE_PI(a.APINVOICEID) v), 0), "
                                    "a.PAIDAMOUNT = %1, a.DISCPAYMENT = %2, a.PPH23AMOUNT = %3, a.TAXPAIDAMOUNT = %4, "
                                    "a.TAXDISCPAYMENT = %5, a.RETURNAMOUNT = %6 + iif(coalesce(%8, 1) = 1, %7, 0), "
                                    "a.TAXRETURNAMOUNT = iif(coalesce(%8, 1) = 1, 0, %7) where a.APINVOICEID = ?")
                         .arg(paid.arg(QStringLiteral("PAYMENTAMOUNT")).arg(0), paid.arg(QStringLiteral("DISCOUNT")).arg(0),
                              paid.arg(QStringLiteral("PPH23AMOUNT")).arg(0),
                              paid.arg(QStringLiteral("PAYMENTAMOUNT")).arg(1), paid.arg(QStringLiteral("DISCOUNT")).arg(1),
                              returnedBeforeTax, returnedTax, home),
                  {apInvoiceID});
    q.Close();
}

// ------------------------------------------------------------------ TdmAPInvoice

TdmAPInvoice::TdmAPInvoice(QObject* owner, bool receiveItem, int userID, TIBTransaction* transaction,
                           TIBDatabase* database)
    // The statements of a save stay prepared for the next bill, as the other documents' do.
    : TNumberedDocumentSession(owner, userID, transaction, database, true), FReceiveItem(receiveItem)
{
    if (receiveItem)
        FNumbering = std::make_unique<TActivityNumber_ReceiveInventory>();
    else
        FNumbering = std::make_unique<TActivityNumber_PurchaseInvoice>();
    FNumbering->OnConfirmChange = [this](void*, const QString& oldNumber, const QString& newNumber) {
        return OnConfirmNumberChange ? OnConfirmNumberChange(oldNumber, newNumber) : true;
    };
    FPoster.TemplateType = receiveItem ? 5 : 4;
    FPoster.CheckPayableAccount = !receiveItem;
    FProjectJob = std::make_unique<TProjectJobActivities>(
        receiveItem ? TProjectJobDocument::ReceiveItem : TProjectJobDocument::PurchaseInvoice, userID);
    FProjectJob->LineCount = [this] { return LineCount(); };
    FProjectJob->Line = [this](int i) {
        const TAPInvoiceLine& l = FLines.at(size_t(i));
        // A bill of a receipt takes nothing of the budget that its receipt did not take.
        return TProjectJobLine{l.RIID > 0 ? QString() : l.ItemNo, l.ProjectID, l.JobID, l.Quantity, l.UnitRatio};
    };
    FProjectJob->OnMessageConfirm = [this](const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
        return OnMessageToUser ? OnMessageToUser(text, type, buttons) : TModalResult(mrYes);
    };
    // Lines a project adds go through the document's own item and price rules.
    FProjectJob->AddToLine = [this](int i, Currency quantity) {
        TAPInvoiceLine& l = FLines.at(size_t(i));
        l.Quantity += quantity;
        PriceLine(l);
    };
    FProjectJob->AppendLine = [this](const TProjectJobNewLine& n) {
        TAPInvoiceLine l;
        l.ItemNo = n.ItemNo;
        LoadItem(l);
        TakeProjectLine(l, n);
        // The line's description tells which job of a vendor it builds.
        if (n.JobID > 0 && !n.Description.trimmed().isEmpty())
            l.Description = n.Description.left(60);
        l.Seq = FNextSeq++;
        PriceLine(l);
        FLines.push_back(l);
    };
    FProjectJob->UnsavedQuantity = [this](int projectID, int jobID, const QString& itemNo) {
        Currency held;
        for (const TAPInvoiceLine& l : FLines)
            if (l.RIID <= 0 && l.ProjectID == projectID && l.ItemNo == itemNo && (jobID <= 0 || l.JobID == jobID))
                held += l.Quantity * (l.UnitRatio.Raw() == 0 ? Currency(1) : l.UnitRatio);
        if (FNew)
            return held;
        const Currency stored = SelectCurrency(
            Statement("project quantity stored"),
            QStringLiteral("select coalesce(sum(QUANTITY * iif(coalesce(UNITRATIO, 0) = 0, 1, UNITRATIO)), 0) from APITMDET "
                           "where APINVOICEID = ? and RIID is null and PROJECTID = ? and ITEMNO = ? and (? <= 0 or "
                           "JOBID = ?)"),
            {FHeader.APInvoiceID, projectID, itemNo, jobID, jobID});
        return held - stored;
    };
}

TdmAPInvoice::~TdmAPInvoice()
{
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

void TdmAPInvoice::ConnectDatabase()
{
    FItemPoster.Statement().SetDatabase(FDatabase);
    FItemPoster.Statement().SetTransaction(FTransaction);
    FStatements.SetTransaction(FTransaction);
    ConnectSession();
    TIBSQL& q = *FSQL;
    FHomeCurrency = HomeCurrency(q);
    FDefaultWarehouse = SelectInteger(q, QStringLiteral("select coalesce(min(WarehouseID), 0) from WareHs"));
    FDefaultTemplate = FPoster.GetDefaultTemplateID(q);
    ReadDocumentRights(FReceiveItem ? QStringLiteral("select RECEIVEITEMC, RECEIVEITEME from USERS where USERID = ?")
                                    : QStringLiteral("select PURCHASEC, PURCHASEE from USERS where USERID = ?"));
    if (IsRegisterEvent && !FEvents)
        FEvents = NewDocumentListener(this, FDatabase, PurchaseInvoiceEventNames(),
                                      [this](const QString& name) { EventAlert(name); });
}

// ---- other users' work

// The listener follows the open document by its own names, its payments, the items of its
// lines, the orders they came from and the accounts of its expenses.
void TdmAPInvoice::RegisterInvoiceEvents()
{
    FHeaderStale = FLinesStale = FExpensesStale = false;
    if (!FEvents)
        return;
    QStringList names;
    if (FHeader.APInvoiceID > 0)
        names << QStringLiteral("AP_INVOICE%1").arg(FHeader.APInvoiceID)
              << QStringLiteral("APINVCHQ%1").arg(FHeader.APInvoiceID);
    for (const TAPInvoiceLine& l : FLines) {
        names << QStringLiteral("ITEM") + l.ItemNo;
        if (FHeader.GetFromPO && l.POID > 0)
            names << QStringLiteral("APPOCHQ%1").arg(l.POID);
    }
    for (const TAPExpenseLine& e : FExpenses)
        if (!e.GLAccount.isEmpty())
            names << QStringLiteral("GL_ACCOUNT") + e.GLAccount;
    ReplaceRecordEvents(FEvents,
                        {QStringLiteral("AP_INVOICE"), QStringLiteral("APINVCHQ"), QStringLiteral("ITEM"),
                         QStringLiteral("APPOCHQ"), QStringLiteral("GL_ACCOUNT")},
                        names, PurchaseInvoiceEventNames());
}

// An alert reads the lists again and marks what it concerns; nothing is reloaded while the
// clerk types: the document itself is checked when the next change begins.
void TdmAPInvoice::EventAlert(const QString& eventName)
{
    static const std::pair<const char*, TLookup> lists[] = {
        {"GL_ACCOUNT", TLookup::Accounts},   {"TERMS_OF_PMT", TLookup::Terms}, {"WAREHOUSES", TLookup::Warehouses},
        {"PERSON_DATA", TLookup::Vendors},   {"TEMPLATE", TLookup::Templates}, {"SHIPMENT", TLookup::Shipments}};
    ClearGoneValues(eventName);
    for (const auto& [name, lookup] : lists)
        if (eventName == QLatin1String(name) && OnLookupChanged)
            OnLookupChanged(lookup);
    if (!FNew && eventName == QStringLiteral("AP_INVOICE%1").arg(FHeader.APInvoiceID))
        FHeaderStale = true;
    if (!FEvents || !FEvents->Events().contains(eventName))
        return;
    const auto longerThan = [&eventName](const char* prefix) {
        return eventName.startsWith(QLatin1String(prefix)) && eventName.size() > int(qstrlen(prefix));
    };
    if (longerThan("ITEM"))
        FLinesStale = true;
    else if (longerThan("GL_ACCOUNT"))
        FExpensesStale = true;
    else if ((longerThan("APINVCHQ") || longerThan("APPOCHQ")) && OnSetFooterInfo)
        OnSetFooterInfo();
}

void TdmAPInvoice::ClearGoneValues(const QString& eventName)
{
    // Only a document being entered, and never under a save that waits for the clerk's answer.
    if ((!FNew && !FEditing) || FSaving)
        return;
    TGoneValues v(FDatabase, FTransaction);
    TAPInvoiceHeader& h = FHeader;
    if (eventName == QLatin1String("GL_ACCOUNT")) {
        static const char* const account = "select 1 from GLACCNT where GLACCOUNT = ?";
        for (QString* code : {&h.PaidFrom, &h.APAccount})
            v.Check(*code, QString(), account);
    } else if (eventName == QLatin1String("TERMS_OF_PMT")) {
        v.Check(h.TermsID, 0, "select 1 from TERMOPMT where TERMID = ?");
    } else if (eventName == QLatin1String("SHIPMENT")) {
        v.Check(h.ShipVia, 0, "select 1 from SHIPMENT where SHIPID = ?");
    } else if (eventName == QLatin1String("WAREHOUSES")) {
        static const char* const warehouse = "select 1 from WAREHS where WAREHOUSEID = ?";
        v.Check(h.WarehouseID, 0, warehouse);
        for (TAPInvoiceLine& l : FLines)
            v.Check(l.WarehouseID, 0, warehouse);
    } else if (eventName == QLatin1String("PERSON_DATA")) {
        static const char* const vendor = "select 1 from PERSONDATA where ID = ? and PERSONTYPE = 1";
        // A vendor with lines stays: its save is refused with the lines' vendor.
        if (FLines.empty() && v.Gone(h.VendorID, vendor)) {
            h.VendorID = h.CurrencyID = 0;
            v.SetCleared();
        }
        v.Check(h.ChargedVendorID, 0, vendor);
    } else if (eventName == QLatin1String("TEMPLATE")) {
        static const char* const templates[] = {"select 1 from TEMPLATE where TEMPLATEID = ? and TEMPLATETYPE = 4",
                                                "select 1 from TEMPLATE where TEMPLATEID = ? and TEMPLATETYPE = 5"};
        if (v.Gone(h.TemplateID, templates[FReceiveItem ? 1 : 0])) {
            FDefaultTemplate = FPoster.GetDefaultTemplateID(v.Statement());
            h.TemplateID = FDefaultTemplate;
            v.SetCleared();
        }
    }
    if (v.Cleared())
        FModified = true;
}

void TdmAPInvoice::CheckEditRight()
{
    if (!FRightEdit)
        throw Exception(MSG_CANNOT_EDIT.Text());
}

void TdmAPInvoice::CheckCreateRight()
{
    ::CheckCreateRight(FRightCreate);
}

// A vendor's opening balance is a bill of the vendor's card: it is changed there, never as a
// purchase invoice (a bill of receipts of goods is never one).
void TdmAPInvoice::CheckNotOpeningBalance()
{
    if (!FHeader.IsInvoice || IsReposting || FHeader.APInvoiceID <= 0)
        return;
    if (std::any_of(FStoredLines.begin(), FStoredLines.end(), [](const TAPInvoiceLine& l) { return l.RIID > 0; }))
        return;
    if (TAPInvoice::IsVendorOpeningBalance(FHeader.APInvoiceID, *FSQL))
        throw Exception(Format(MSG_PI_OPENING_BALANCE.Text(), {STR_VENDOR.Text()}));
}

void TdmAPInvoice::OpenInvoice(int apInvoiceID)
{
    StartTransaction();
    TIBSQL& q = *FSQL;
    ForgetUncommittedSave();
    FRecurringSeq = 0;
    FRecurringMarkUndone = false;
    FHeader = TAPInvoiceHeader();
    NumberFromRecurring = false;
    FLines.clear();
    FExpenses.clear();
    FDownPayments.clear();
    FStoredDownPayments.clear();
    FStoredLines.clear();
    FEditing = false;
    FModified = false;
    FPosting = TPurchaseInvoicePosting();
    if (apInvoiceID < 0) {
        FNew = true;
        FNumbering->ResetRenumbering();
        FHeader.APInvoiceID = SelectInteger(q, QStringLiteral("select APINVID from GETAPINVID"));
        FHeader.IsInvoice = !FReceiveItem;
        FHeader.InvoiceDate = Date();
        FHeader.ChequeDate = FHeader.TaxDate = FHeader.SSPDate = FHeader.InvoiceDate;
        FHeader.WarehouseID = FDefaultWarehouse;
        FHeader.TemplateID = FDefaultTemplate;
        FProposedNo = FNumbering->GetNextNumber(FSQL.get());
        EnteredSequenceNo = FProposedNo;
        FHeader.SequenceNo = FProposedNo;
        FNextSeq = FNextExpenseSeq = 1;
        FOpenedFingerprint.clear();
        FLoadedAPAccount.clear();
        RegisterInvoiceEvents();
        // A window starts its new document with the vendor of its last one when the workstation
        // remembers vendors; a vendor that cannot be used any more leaves it empty.
        if (OnSetCaptionForm) {
            const int vendor = PurchaseVendorMemory::RememberedVendor(
                q, FReceiveItem ? PurchaseVendorMemory::ReceiveItemModule : PurchaseVendorMemory::PurchaseInvoiceModule);
            if (vendor > 0) {
                try {
                    // The remembered vendor asks no rate: the clerk has not chosen it now.
                    SetVendorWithoutRatePrompt(*this, vendor);
                } catch (const Exception&) {
                    FHeader.VendorID = 0;
                    FHeader.CurrencyID = 0;
                }
            }
        }
        return;
    }
    FNew = false;
    LoadHeader(apInvoiceID);
    FLoadedAPAccount = FHeader.APAccount;
    LoadLines(apInvoiceID);
    LoadDownPayments(apInvoiceID);
    // The stored payment holds the cash paid or, on a bill paid without cash, what the down
    // payments it uses pay (a bill paid at once takes no down payments).
    if (FHeader.PaidFrom.isEmpty())
        FHeader.Payment = Currency();
    FStoredLines = FLines;
    FStoredDownPayments = FDownPayments;
    FOpenedFingerprint = Fingerprint(apInvoiceID);
    FProposedNo = FHeader.SequenceNo;
    EnteredSequenceNo = FHeader.SequenceNo;
    Recompute();
    RegisterInvoiceEvents();
    if (OnSetCaptionForm)
        OnSetCaptionForm((FReceiveItem ? QStringLiteral("Receive Item ") : QStringLiteral("Purchase Invoice ")) +
                         FHeader.SequenceNo);
}

namespace {
const TInvoiceHeaderFields<TAPInvoiceHeader> PurchaseHeaderFields{&TAPInvoiceHeader::APInvoiceID, &TAPInvoiceHeader::VendorID,
                                                                  &TAPInvoiceHeader::APAccount,
                                                                  &TAPInvoiceHeader::InvoiceIsTaxable,
                                                                  &TAPInvoiceHeader::PaidFrom};
} // namespace

void TdmAPInvoice::LoadHeader(int id)
{
    TIBSQL& q = *FSQL;
    TAPInvoiceHeader& h = FHeader;
    ReadInvoiceHeader(q, Statement("tax"), TInvoiceSide::Purchase(), id,
                      QStringLiteral(", a.SEQUENCENO, a.INVOICENO, a.POSTED, a.TAXDATE, a.ISDPPO, a.GETFROMPO, "
                                     "a.SHIPVENDID, a.EXPENSESOFBILLID, a.EXPENSESOFBILLACCNT, a.EXPENSESJOURNALDATETYPE, "
                                     "(select b.INVOICENO from APINV b where b.APINVOICEID = a.EXPENSESOFBILLID) as "
                                     "EXPENSESOFBILLNO, coalesce(a.UPDATEBYBILLTYPE, 1) as UPDATEBYBILLTYPE, a.SHIPDATE, "
                                     "a.INVTAXNO1, a.INVTAXNO2, a.SSPDATE, coalesce(a.REPORTEDTAX1, 0) + "
                                     "coalesce(a.REPORTEDTAX2, 0) as REPORTEDTAXES, coalesce(a.FREIGHT, 0) as FREIGHT, "
                                     "a.FREIGHTACCNT"),
                      h, PurchaseHeaderFields);
    h.SequenceNo = q.FieldByName(QStringLiteral("SEQUENCENO")).AsString();
    h.InvoiceNo = q.FieldByName(QStringLiteral("INVOICENO")).AsString();
    h.IsInvoice = FlagByName(q, QStringLiteral("POSTED"));
    h.TaxDate = DateByName(q, QStringLiteral("TAXDATE"), h.InvoiceDate);
    h.IsDownPayment = FlagByName(q, QStringLiteral("ISDPPO"));
    h.GetFromPO = FlagByName(q, QStringLiteral("GETFROMPO"));
    h.ChargedVendorID = IntByName(q, QStringLiteral("SHIPVENDID"));
    h.ExpensesOfBillID = IntByName(q, QStringLiteral("EXPENSESOFBILLID"));
    h.ExpensesOfBillAccount = q.FieldByName(QStringLiteral("EXPENSESOFBILLACCNT")).AsString();
    h.ExpensesJournalDateType = IntByName(q, QStringLiteral("EXPENSESJOURNALDATETYPE"));
    h.ExpensesOfBillNo = q.FieldByName(QStringLiteral("EXPENSESOFBILLNO")).AsString();
    h.UpdateByBillType = IntByName(q, QStringLiteral("UPDATEBYBILLTYPE"));
    h.ShipDate = DateByName(q, QStringLiteral("SHIPDATE"), TDateTime());
    h.InvTaxNo1 = q.FieldByName(QStringLiteral("INVTAXNO1")).AsString();
    h.InvTaxNo2 = q.FieldByName(QStringLiteral("INVTAXNO2")).AsString();
    h.Freight = CurByName(q, QStringLiteral("FREIGHT"));
    h.FreightAccount = q.FieldByName(QStringLiteral("FREIGHTACCNT")).AsString().trimmed();
    // Invoices stored before the cash payment kept its own date were paid on their tax date.
    if (q.FieldByName(QStringLiteral("CHEQUEDATE")).IsNull())
        h.ChequeDate = h.TaxDate;
    h.SSPDate = DateByName(q, QStringLiteral("SSPDATE"), h.TaxDate);
    h.TaxDateFollows = h.TaxDate == h.InvoiceDate && IntByName(q, QStringLiteral("REPORTEDTAXES")) == 0;
    h.SSPDateFollows = h.SSPDate == h.TaxDate;
    q.Close();
}

// What one base unit of a receipt line came into stock at: the cost its item history row
// holds (what the receipt put on unbilled goods per unit), or, for goods kept out of stock, the
// line's unit cost divided by its ratio.
static Currency ReceivedPieceCost(const TIBSQLField& historyCost, Currency unitCost, Currency ratio)
{
    if (!historyCost.IsNull())
        return historyCost.AsCurrency();
    return PurchaseAmounts::PerUnit(unitCost, ratio);
}

void TdmAPInvoice::LoadLines(int id)
{
    TIBSQL& q = Statement("lines");
    ExecSQLValues(q,
                  QStringLiteral("select %1, d.RIID, d.RISEQ, r.ITEMCOSTBASE as RECEIVEDCOST, r.UNITRATIO as RECEIVEDRATIO, "
                                 "d.POID, d.POSEQ, coalesce(d.DPUSED, 0) as DPUSED, o.DPACCOUNT, d.JOBID, j.DESCRIPTION as "
                                 "JOBDESCRIPTION, (select coalesce(sum(b.QUANTITY * iif(coalesce(b.UNITRATIO, 0) = 0, 1, "
                                 "b.UNITRATIO)), 0) from APITMDET b where b.RIID = d.APINVOICEID and b.RISEQ = d.SEQ) as "
                                 "BILLEDQUANTITY, (select h.COST from ITEMHIST h where h.ITEMHISTID = r.ITEMHISTID) as "
                                 "RECEIVEDHISTORYCOST from APITMDET d left join APITMDET r on r.APINVOICEID = d.RIID and "
                                 "r.SEQ = d.RISEQ left join PO o on o.POID = d.POID left join PROJECTJOB j on j.ID = d.JOBID "
                                 "where d.APINVOICEID = ? order by d.SEQ")
                      .arg(InvoiceLineColumns(QStringLiteral("d"))),
                  {id});
    std::vector<TAPInvoiceLine> lines;
    for (; !q.Eof(); q.Next()) {
        TAPInvoiceLine l;
        ReadInvoiceLine(q, l);
        l.TaxCodes = l.TaxCodes.trimmed();
        l.RIID = IntByName(q, QStringLiteral("RIID"));
        l.RISeq = IntByName(q, QStringLiteral("RISEQ"));
        l.POID = IntByName(q, QStringLiteral("POID"));
        l.POSeq = IntByName(q, QStringLiteral("POSEQ"));
        l.DPUsed = CurByName(q, QStringLiteral("DPUSED"));
        l.DPAccount = q.FieldByName(QStringLiteral("DPACCOUNT")).AsString();
        l.JobID = IntByName(q, QStringLiteral("JOBID"));
        l.JobDescription = q.FieldByName(QStringLiteral("JOBDESCRIPTION")).AsString();
        // Billed in base units; the line shows it in its own.
        l.QtyUsed = PurchaseAmounts::PerUnit(CurByName(q, QStringLiteral("BILLEDQUANTITY")), CurrOrOne(l.UnitRatio));
        if (l.RIID > 0) {
            l.ReceivedUnitCost = CurByName(q, QStringLiteral("RECEIVEDCOST"));
            l.ReceivedRatio = RateByName(q, QStringLiteral("RECEIVEDRATIO"));
            l.ReceivedBaseCost = ReceivedPieceCost(q.FieldByName(QStringLiteral("RECEIVEDHISTORYCOST")),
                                                   l.ReceivedUnitCost, l.ReceivedRatio);
        }
        lines.push_back(l);
    }
    q.Close();
    FNextSeq = 1;
    TIBSQL& s = Statement("serial numbers");
    for (TAPInvoiceLine& l : lines) {
        LoadItem(l);
        if (IsDownPaymentLine(l)) {
            l.DPAccount = DownPaymentAccount(l.POID, l.DPAccount);
            l.InventoryAccount = l.DPAccount;
        }
        PriceLine(l);
        FNextSeq = std::max(FNextSeq, l.Seq + 1);
        if (l.ItemHistID > 0) {
            // a batch number with what it brought in
            const TLineSerialNumbers numbers = ReadLineSerialNumbers(s, l.ItemHistID);
            l.Serials << numbers.Numbers;
            l.SerialQuantities = numbers.BatchQuantities;
        }
    }
    FLines = std::move(lines);

    TIBSQL& e = Statement("expenses");
    ExecSQLValues(e, QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT, DEPTID, PROJECTID, DESCRIPTION, ALLOCTOITEMCOST, "
                                    "CHARGETOVENDOR from APINVDET where APINVOICEID = ? order by SEQ"),
                  {id});
    FNextExpenseSeq = 1;
    for (; !e.Eof(); e.Next()) {
        TAPExpenseLine x;
        x.Seq = e.Fields(0).AsInteger();
        x.GLAccount = e.Fields(1).AsString();
        x.Amount = CurOf(e, 2);
        x.DeptID = IntOf(e, 3);
        x.ProjectID = IntOf(e, 4);
        x.Description = e.Fields(5).AsString();
        x.AllocToItemCost = IntOf(e, 6) == 1;
        x.ChargeToVendor = IntOf(e, 7) == 1;
        FNextExpenseSeq = std::max(FNextExpenseSeq, x.Seq + 1);
        FExpenses.push_back(x);
    }
    e.Close();
}

void TdmAPInvoice::LoadTax(int taxID, QString& code, Currency& rate, QString& account)
{
    ReadInvoiceTax(Statement("tax"), TInvoiceSide::Purchase(), taxID, code, rate, account);
}

void TdmAPInvoice::LoadItem(TAPInvoiceLine& l)
{
    TIBSQL& q = Statement("item");
    TInfo_Item item;
    item.LoadItem(q, l.ItemNo);
    if (!item.Found)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    l.ItemType = item.ItemType;
    l.InventoryAccount = TInfo_Item::AccountOrDefault(q, item.InventoryGLAccnt, QStringLiteral("ITEM_INVENTORY"));
    l.TransitAccount = TInfo_Item::AccountOrDefault(q, item.UnbilledAccount, QStringLiteral("ITEM_UNBILLED"));
    l.ManageSN = item.ManageSN;
    l.ForceSN = item.ForceSN;
    const bool fresh = l.Seq < 0;
    if (fresh) {
        if (item.Suspended == 1)
            throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {STR_ITEM.Text() + QLatin1Char(' ') + l.ItemNo}));
        l.ItemUnit = item.Unit1;
        l.UnitRatio = Currency(1);
        // The item card's price is per its first unit: one unit, one division at most.
        l.BrutoUnitPrice = item.UnitPrices[0];
        l.TaxCodes = item.TaxCodes.trimmed();
        l.Description = item.ItemDescription;
    } else if (item.HasUnit(l.ItemUnit) && FIsUpdateRatio) {
        l.UnitRatio = item.GetUnitRatio(l.ItemUnit);
    }
    // Services, groups and the parents of other items are not bought on this document.
    CheckPurchasedItemType(l.ItemType);
    if (fresh)
        CheckPurchasedItemNotParent(q, l.ItemNo);
}

void TdmAPInvoice::PriceLine(TAPInvoiceLine& l)
{
    // A receipt of goods is split as its bill will be: its taxes are stored with it, though
    // only the bill owes and claims them.
    const TAPInvoiceHeader& h = FHeader;
    Currency t1, t2;
    l.ExtAmount = TAPInvoice::SplitLineTaxes(l.TaxCodes, h.Tax1Code, h.Tax2Code, l.ItemDiscPC, h.InclusiveTax ? 1 : 0,
                                             h.Tax1Rate, h.Tax2Rate, l.Quantity, l.BrutoUnitPrice, t1, t2, &l.UnitPrice);
    l.TaxableAmount1 = t1;
    l.TaxableAmount2 = t2;
}

int TdmAPInvoice::LineWarehouse(const TAPInvoiceLine& l) const
{
    return DocumentLineWarehouse(l.WarehouseID, FHeader.WarehouseID);
}

bool TdmAPInvoice::VendorForeign() const
{
    return FHeader.CurrencyID > 0 && FHomeCurrency > 0 && FHeader.CurrencyID != FHomeCurrency;
}

// The cash is in the currency of the account it came out of: out of an account of another
// currency than the vendor's, it is brought into the invoice's currency at the rate of that
// account's currency for a rupiah invoice, at the invoice's own rate for a foreign one.
Currency TdmAPInvoice::PaymentInInvoiceTerms()
{
    const TAPInvoiceHeader& h = FHeader;
    if (h.PaidFrom.isEmpty() || h.Payment.Raw() == 0)
        return Currency();
    TIBSQL& q = Statement("payment currency");
    ExecSQLValues(q, QStringLiteral("select coalesce(a.CURRENCYID, 0), coalesce(c.EXCHANGERATE, 0), "
                                    "coalesce(c.EXCHANGERATETYPE, 0) from GLACCNT a left join CURRENCY c on "
                                    "c.CURRENCYID = a.CURRENCYID where a.GLACCOUNT = ?"),
                  {h.PaidFrom});
    const int bankCurrency = q.Eof() ? 0 : IntOf(q, 0);
    Currency bankRate = q.Eof() || q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency();
    const int bankRateType = q.Eof() ? 0 : IntOf(q, 2);
    q.Close();
    if (bankRate.Raw() == 0)
        bankRate = Currency(1);
    if (bankCurrency <= 0 || h.CurrencyID <= 0 || bankCurrency == h.CurrencyID)
        return h.Payment;
    return VendorForeign() ? ConvertAmountBack(h.Payment, h.Rate.Raw() == 0 ? Currency(1) : h.Rate, h.RateType)
                           : ConvertAmount(h.Payment, bankRate, bankRateType);
}

void TdmAPInvoice::Recompute()
{
    TAPInvoiceHeader& h = FHeader;
    Currency items, expenses, t1, t2;
    for (const TAPInvoiceLine& l : FLines) {
        items += l.ExtAmount;
        t1 += l.TaxableAmount1;
        t2 += l.TaxableAmount2;
    }
    Currency charged;
    for (const TAPExpenseLine& e : FExpenses) {
        expenses += e.Amount;
        if (e.ChargeToVendor)
            charged += e.Amount;
    }
    h.ChargedExpenses = charged;
    h.ItemAmount = items;
    h.ExpenseAmount = expenses;
    const QString pc = h.CashDiscPC.trimmed();
    if (!pc.isEmpty() && pc != QLatin1String("0"))
        h.CashDiscount = ExactToCurrency(CalcDiscountFormula(pc, 4, items + expenses));
    // A down-payment invoice billing its down payment on an expense line is taxed on it.
    if (h.IsInvoice && h.IsDownPayment && h.InvoiceIsTaxable && !HasDownPaymentLines()) {
        t1 = h.Tax1ID > 0 ? expenses : Currency();
        t2 = h.Tax2ID > 0 ? expenses : Currency();
    }
    h.TaxableTotal1 = t1;
    h.TaxableTotal2 = t2;
    const bool inverse = h.RateType != 0;
    const bool tax1 = h.InvoiceIsTaxable && h.Tax1ID > 0;
    const bool tax2 = h.InvoiceIsTaxable && h.Tax2ID > 0;
    h.Tax1Amount = tax1 ? PurchaseAmounts::InvoiceTax(t1, h.FiscalRate, inverse, h.Tax1Rate, h.CashDiscount, items, expenses)
                        : Currency();
    h.Tax2Amount = tax2 ? PurchaseAmounts::InvoiceTax(t2, h.FiscalRate, inverse, h.Tax2Rate, h.CashDiscount, items, expenses)
                        : Currency();
    // The taxes the invoice owes are those the company's tax rounding gives; its total and
    // its journal take them.
    FTax.ApplyPreferences();
    FTax.SetLoading(false);
    FTax.SetRateType(inverse);
    FTax.SetFiscalRate(h.FiscalRate);
    FTax.SetTax1Amount(h.Tax1Amount);
    FTax.SetTax2Amount(h.Tax2Amount);
    ApplyCutOffTaxes(FTax, FTaxCutOff);
    h.RoundedTax1Amount = FTax.RoundedTax1Amount();
    h.RoundedTax2Amount = FTax.RoundedTax2Amount();
    h.Tax1DocAmount = TaxInDocumentCurrency(h.RoundedTax1Amount, h.FiscalRate, inverse);
    h.Tax2DocAmount = TaxInDocumentCurrency(h.RoundedTax2Amount, h.FiscalRate, inverse);
    if (!h.IsInvoice) {
        h.InvoiceAmount = items + expenses - h.CashDiscount;
        h.Owing = Currency();
        h.DownPaymentUsed = h.DPPayment = Currency();
        h.Tax1AmountDP = h.Tax2AmountDP = h.RoundedTax1DP = h.RoundedTax2DP = h.Tax1DocDP = h.Tax2DocDP = Currency();
        return;
    }
    // What is charged on to another vendor is not owed to this one.
    h.InvoiceAmount = items - h.CashDiscount + expenses - charged + h.Freight +
                      (h.InclusiveTax ? Currency() : h.Tax1DocAmount + h.Tax2DocAmount);
    RecomputeDownPayments();
    h.Owing = h.InvoiceAmount - PaymentInInvoiceTerms() - h.DPPayment - h.Tax1DocDP - h.Tax2DocDP;
}

void TdmAPInvoice::ApplyCutOffTaxes(TTaxData& own, const TTaxData* handed) const
{
    if (FIsCutOff && FTaxCutOff && FTaxDPCutOff)
        own.TakeRoundedTaxes(*handed);
}

void TdmAPInvoice::SetIsCutOff(bool value)
{
    FIsCutOff = value;
    // The cut-off drives the module without a clerk: no events to follow.
    IsRegisterEvent = !value;
    Recompute();
}

void TdmAPInvoice::SetTaxCutOff(TTaxData* value)
{
    FTaxCutOff = value;
    Recompute();
}

void TdmAPInvoice::SetTaxDPCutOff(TTaxData* value)
{
    FTaxDPCutOff = value;
    Recompute();
}

// ---- editing

QString TdmAPInvoice::Fingerprint(int id)
{
    return DocumentFingerprint(Statement("stamp of header"),
                               QStringLiteral("select SEQUENCENO, INVOICENO, INVOICEDATE, VENDORID, WAREHOUSEID, DESCRIPTION, RATE, "
                                              "FISCALRATE, INCLUSIVETAX, INVOICEISTAXABLE, TAX1ID, TAX2ID, CASHDISCPC, CASHDISCOUNT, "
                                              "GLHISTID, PAIDFROM, PAYMENT, INVOICEAMOUNT, APACCOUNT from APINV where APINVOICEID = ?"),
                               Statement("stamp of lines"),
                               {QStringLiteral("select SEQ, ITEMNO, QUANTITY, ITEMUNIT, BRUTOUNITPRICE, ITEMDISCPC, TAXCODES, "
                                               "WAREHOUSEID, ITEMHISTID from APITMDET where APINVOICEID = ? order by SEQ"),
                                QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT, ALLOCTOITEMCOST from APINVDET where APINVOICEID = ? "
                                               "order by SEQ")},
                               id);
}

void TdmAPInvoice::BeginEdit()
{
    if (MarkChangeOfHeld())
        return;
    TIBSQL& q = *FSQL;
    const int id = FHeader.APInvoiceID;
    if (Fingerprint(id).isEmpty())
        throw Exception(MSG_DATAHASDELETE.Text());
    if (!IsInternalUpdate)
        CheckEditRight();
    CheckNotOpeningBalance();
    // Its charged expenses are billed by another vendor's bill, which cleared them as they are.
    if (!IsReposting) {
        const QString billedAt =
            SelectText(q, QStringLiteral("select first 1 INVOICENO from APINV where EXPENSESOFBILLID = ?"), {id});
        if (!billedAt.isEmpty())
            throw Exception(Format(MSG_PI_EXPENSES_BILLED.Text(), {billedAt}));
    }
    // A bill of a closed period stays as it is, also when the change would move it out; it is
    // refused before it is held (by the date it is stored under: the header may hold one a
    // refused commit left), so that others (a payment paying it) go on.
    if (!IsInternalUpdate && !IsReposting) {
        ReadOneRow(q, QStringLiteral("select INVOICEDATE from APINV where APINVOICEID = ?"), {id});
        const TDateTime storedDate = q.Eof() ? FHeader.InvoiceDate : q.Fields(0).AsDateTime();
        q.Close();
        CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, storedDate, false);
    }
    if (!FPoster.LockRecord(q, id, true))
        throw Exception(MSG_CANNOT_LOCKED.Text());
    if (!FHeader.IsInvoice && !IsInternalUpdate &&
        SelectExists(q, QStringLiteral("select 1 from APITMDET where RIID = ?"), {id}))
        throw Exception(Format(MSG_PI_BILLS_EXIST.Text(), {FHeader.SequenceNo}));
    if (Fingerprint(id) != FOpenedFingerprint) {
        OpenInvoice(id);
        throw Exception(MSG_TRANSACTIONHASCAHANGED.Text());
    }
    FNextSeq = std::max(FNextSeq, SelectInteger(q, QStringLiteral("select coalesce(max(SEQ), 0) from APITMDET where "
                                                                   "APINVOICEID = ?"),
                                                {id}) + 1);
    FEditing = true;
    FModified = true;
}

void TdmAPInvoice::SetVendorID(int vendorID)
{
    // The lines were ordered, priced and taxed for the vendor they were entered for.
    if (!FLines.empty() && vendorID != FHeader.VendorID && FHeader.VendorID > 0)
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {STR_VENDOR.Text()}));
    // A stored invoice that vendor payments pay stays with its vendor: moved, the first
    // vendor's payments would settle another vendor's debt.
    if (vendorID != FHeader.VendorID)
        CheckKeptForReturns(STR_VENDOR.Text());
    if (!FNew && vendorID != FHeader.VendorID &&
        SelectExists(*FSQL, QStringLiteral("select 1 from APINVCHQ where APINVOICEID = ?"), {FHeader.APInvoiceID})) {
        const QString name =
            SelectText(*FSQL, QStringLiteral("select NAME from PERSONDATA where ID = ?"), {FHeader.VendorID});
        throw Exception(Format(MSG_PI_CHANGE_HAS.Text(), {STR_VENDOR.Text(), name, STR_PAYMENT.Text()}));
    }
    // No vendor: the document waits for one (it is not saved without); its lines keep the
    // currency they were priced in, so only a vendor of that currency takes them.
    if (vendorID <= 0) {
        if (FHeader.VendorID > 0)
            BeginEdit();
        FHeader.VendorID = 0;
        if (FLines.empty())
            FHeader.CurrencyID = 0;
        return;
    }
    BeginEdit();
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select CURRENCYID, TAX1ID, TAX2ID, coalesce(SUSPENDED, 0), NAME from PERSONDATA where "
                                    "ID = ? and PERSONTYPE = 1"),
                  {vendorID});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_VENDOR.Text()}));
    }
    const int currency = IntOf(q, 0);
    const int tax1 = IntOf(q, 1), tax2 = IntOf(q, 2);
    const bool suspended = IntOf(q, 3) == 1;
    const QString name = q.Fields(4).AsString();
    q.Close();
    if (suspended)
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {STR_VENDOR.Text() + QLatin1Char(' ') + name}));
    // The vendor's payable is its currency's default one, which must be usable.
    const QString payable = currency <= 0 ? QString() : GetDefaultAPAccount(q, currency);
    if (!payable.isEmpty())
        CheckPayableUsable(payable, currency);
    FHeader.VendorID = vendorID;
    FHeader.CurrencyID = currency;
    bool askRate = false;
    if (FHeader.ChargedVendorID == vendorID)
        FHeader.ChargedVendorID = 0;
    if (currency > 0 && currency != FHomeCurrency) {
        ExecSQLValues(q, QStringLiteral("select coalesce(EXCHANGERATE, 1), coalesce(EXCHANGERATETYPE, 0) from CURRENCY "
                                        "where CURRENCYID = ?"),
                      {currency});
        Currency rate = q.Eof() ? Currency(1) : CurOf(q, 0);
        FHeader.RateType = q.Eof() ? 0 : IntOf(q, 1);
        q.Close();
        // The rate and fiscal rate the currency was last used at, unless documents are posted
        // again as they stand.
        Currency fiscal;
        if (!IsReposting) {
            if (const Currency last = GetLastCurrencyRate(q, currency); last.Raw() > 0)
                rate = last;
            fiscal = GetLastFiscalRate(q, currency);
        }
        FHeader.Rate = rate.Raw() > 0 ? rate : Currency(1);
        FHeader.FiscalRate = fiscal.Raw() > 0 ? fiscal : FHeader.Rate;
        askRate = !FReceiveItem && FHeader.Rate != Currency(1);
    } else {
        FHeader.Rate = FHeader.FiscalRate = Currency(1);
        FHeader.RateType = 0;
    }
    FHeader.APAccount = payable;
    // The vendor's own terms and invoice description, and the tax number of its latest bill.
    ExecSQLValues(q, QStringLiteral("select TERMSID, DEFAULTINVDESCRIPTION from PERSONDATA where ID = ?"), {vendorID});
    const int terms = q.Eof() ? 0 : IntOf(q, 0);
    const QString description = q.Eof() ? QString() : q.Fields(1).AsString();
    q.Close();
    if (terms > 0)
        FHeader.TermsID = terms;
    if (FHeader.Description.isEmpty())
        FHeader.Description = description;
    if (!FReceiveItem)
        if (const QString last = TAPInvoice::GetLastTaxInvoiceNo(q, vendorID); !last.isEmpty())
            FHeader.InvTaxNo1 = last;
    FHeader.InvoiceIsTaxable = tax1 > 0 || tax2 > 0;
    FHeader.Tax1ID = tax1;
    FHeader.Tax2ID = tax2;
    LoadTax(tax1, FHeader.Tax1Code, FHeader.Tax1Rate, FHeader.Tax1Account);
    LoadTax(tax2, FHeader.Tax2Code, FHeader.Tax2Rate, FHeader.Tax2Account);
    for (TAPInvoiceLine& l : FLines)
        PriceLine(l);
    Recompute();
    if (askRate && OnShowRateDialog)
        OnShowRateDialog(GetCurrencyName(q, currency));
}

void SetVendorWithoutRatePrompt(TdmAPInvoice& module, int vendorID)
{
    auto prompt = std::exchange(module.OnShowRateDialog, nullptr);
    try {
        module.SetVendorID(vendorID);
    } catch (...) {
        module.OnShowRateDialog = std::move(prompt);
        throw;
    }
    module.OnShowRateDialog = std::move(prompt);
}

void TdmAPInvoice::SetInvoiceNo(const QString& number)
{
    const QString text = number.trimmed();
    if (text.contains(QLatin1Char('\'')))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {strInvoiceNo.Text()}));
    BeginEdit();
    FHeader.InvoiceNo = text.left(30);
    if (FHeader.InvTaxNo2.isEmpty() && !FReceiveItem)
        FHeader.InvTaxNo2 = FHeader.InvoiceNo;
}

void TdmAPInvoice::SetInvoiceDate(TDateTime date)
{
    BeginEdit();
    // Cash paid on the invoice's date stays paid on it.
    if (FHeader.PaidFrom.isEmpty() || FHeader.ChequeDate == FHeader.InvoiceDate)
        FHeader.ChequeDate = date;
    FHeader.InvoiceDate = date;
    if (FHeader.TaxDateFollows)
        SetTaxDate(date);
}

void TdmAPInvoice::SetTaxDate(TDateTime date)
{
    if (date.Value() == 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {Str_FiscalDate.Text()}));
    BeginEdit();
    FHeader.TaxDate = date;
    FHeader.TaxDateFollows = FHeader.TaxDateFollows && date == FHeader.InvoiceDate;
    if (FHeader.SSPDateFollows)
        FHeader.SSPDate = date;
}

void TdmAPInvoice::SetTermsID(int termsID)
{
    if (termsID > 0 && !SelectExists(*FSQL, QStringLiteral("select 1 from TERMOPMT where TERMID = ?"), {termsID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {S_TERMS.Text()}));
    BeginEdit();
    FHeader.TermsID = std::max(0, termsID);
}

void TdmAPInvoice::SetShipVia(int shipID)
{
    if (shipID > 0 && !SelectExists(*FSQL, QStringLiteral("select 1 from SHIPMENT where SHIPID = ?"), {shipID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_SHIPVIA.Text()}));
    BeginEdit();
    FHeader.ShipVia = std::max(0, shipID);
}

void TdmAPInvoice::SetFOB(const QString& text)
{
    BeginEdit();
    FHeader.FOB = text.trimmed().left(20);
}

void TdmAPInvoice::SetShipDate(TDateTime date)
{
    BeginEdit();
    FHeader.ShipDate = date;
}

void TdmAPInvoice::SetInvTaxNo1(const QString& number)
{
    SetTaxInvoiceNumber(FHeader.InvTaxNo1, number);
}

void TdmAPInvoice::SetInvTaxNo2(const QString& number)
{
    SetTaxInvoiceNumber(FHeader.InvTaxNo2, number);
}

// A part of the vendor's tax invoice number: trimmed, of no rejected character, 30 at most.
void TdmAPInvoice::SetTaxInvoiceNumber(QString& part, const QString& number)
{
    const QString text = number.trimmed();
    CheckRejectedChars(text, T_INVTAXNO.Text());
    if (text.length() > 30)
        throw Exception(MSG_ERROR_INVOICENO.Text());
    BeginEdit();
    part = text;
}

// A suspended payable is refused, unless it is the one the document was stored with; when it is
// the only payable of the currency, the clerk is told there is no other to take.
void TdmAPInvoice::CheckPayableUsable(const QString& account, int currencyID)
{
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select coalesce(SUSPENDED, 0), ACCOUNTNAME from GLACCNT where GLACCOUNT = ?"), {account});
    const bool suspended = !q.Eof() && IntOf(q, 0) == 1;
    const QString name = q.Eof() ? account : q.Fields(1).AsString();
    q.Close();
    if (!suspended)
        return;
    const int payables = SelectInteger(q, QStringLiteral("select count(*) from GLACCNT g where g.ACCOUNTTYPE = 13 and "
                                                         "g.CURRENCYID = ? and not exists (select 1 from GLACCNT c "
                                                         "where c.PARENTACCOUNT = g.GLACCOUNT)"),
                                       {currencyID});
    if (payables == 1)
        throw Exception(Format(MSG_PI_ONLY_PAYABLE_SUSPENDED.Text(),
                               {STR_APACCOUNT.Text() + QStringLiteral(" '") + name + QLatin1Char('\'')}));
    if (account != FLoadedAPAccount)
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {QLatin1Char('\'') + name + QLatin1Char('\'')}));
}

// One of the leaf payable accounts of the vendor's currency; a suspended one only when it is
// the one the document was stored with.
void TdmAPInvoice::SetAPAccount(const QString& account)
{
    const QString a = account.trimmed();
    if (a == FHeader.APAccount)
        return;
    if (a.isEmpty())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_APACCOUNT.Text()}));
    if (FHeader.VendorID <= 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_VENDOR.Text()}));
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select coalesce(g.SUSPENDED, 0), g.ACCOUNTNAME from GLACCNT g where g.GLACCOUNT = ? and "
                                    "g.ACCOUNTTYPE = 13 and g.CURRENCYID = ? and not exists (select 1 from GLACCNT c "
                                    "where c.PARENTACCOUNT = g.GLACCOUNT)"),
                  {a, FHeader.CurrencyID});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_APACCOUNT.Text() + QStringLiteral(" '") + a + QLatin1Char('\'')}));
    }
    q.Close();
    CheckPayableUsable(a, FHeader.CurrencyID);
    // A payment or a return of a stored invoice settled its debt on the account it had.
    if (!FNew) {
        if (SelectExists(q, QStringLiteral("select 1 from APINVCHQ where APINVOICEID = ?"), {FHeader.APInvoiceID}))
            throw Exception(Format(MSG_PI_CHANGE_HAS.Text(), {STR_APACCOUNT.Text(), FHeader.SequenceNo, STR_PAYMENT.Text()}));
        if (SelectExists(q, QStringLiteral("select 1 from APRETURN where APINVOICEID = ?"), {FHeader.APInvoiceID}))
            throw Exception(Format(MSG_PI_CHANGE_HAS.Text(), {STR_APACCOUNT.Text(), FHeader.SequenceNo, STR_RETURN.Text()}));
    }
    BeginEdit();
    FHeader.APAccount = a;
}

void TdmAPInvoice::SetWarehouseID(int warehouseID)
{
    BeginEdit();
    FHeader.WarehouseID = warehouseID;
}

void TdmAPInvoice::SetDescription(const QString& text)
{
    BeginEdit();
    FHeader.Description = text.left(2000);
}

void TdmAPInvoice::SetRate(Currency rate)
{
    if (rate.Raw() <= 0)
        throw Exception(ERR_RATE_ZERO.Text());
    if (rate != FHeader.Rate)
        CheckKeptForReturns(STR_RATE.Text());
    BeginEdit();
    FHeader.Rate = rate;
    Recompute();
}

void TdmAPInvoice::SetFiscalRate(Currency rate)
{
    if (rate.Raw() <= 0)
        throw Exception(ERR_RATE_ZERO.Text());
    if (rate != FHeader.FiscalRate)
        CheckKeptForReturns(STR_FISCALRATE.Text());
    BeginEdit();
    FHeader.FiscalRate = rate;
    Recompute();
}

void TdmAPInvoice::SetInclusiveTax(bool inclusive)
{
    if (inclusive != FHeader.InclusiveTax)
        CheckKeptForReturns(STR_INCLUSIVETAX.Text());
    if (inclusive != FHeader.InclusiveTax)
        CheckDownPaymentInvoiceTaxesKept();
    BeginEdit();
    FHeader.InclusiveTax = inclusive;
    for (TAPInvoiceLine& l : FLines)
        PriceLine(l);
    Recompute();
}

void TdmAPInvoice::SetInvoiceIsTaxable(bool taxable)
{
    if (!taxable && std::any_of(FDownPayments.begin(), FDownPayments.end(),
                                [](const TAPDownPaymentUse& d) { return d.Taxable; }))
        throw Exception(MSG_PI_USED_TAXABLE_DP.Text());
    if (taxable != FHeader.InvoiceIsTaxable)
        CheckKeptForReturns(STR_TAXATION.Text());
    if (taxable != FHeader.InvoiceIsTaxable)
        CheckDownPaymentInvoiceTaxesKept();
    BeginEdit();
    FHeader.InvoiceIsTaxable = taxable;
    // Prices include no taxes the invoice does not owe.
    if (!FHeader.InvoiceIsTaxable && FHeader.InclusiveTax) {
        FHeader.InclusiveTax = false;
        for (TAPInvoiceLine& l : FLines)
            PriceLine(l);
    }
    Recompute();
}

void TdmAPInvoice::SetTaxes(int tax1ID, int tax2ID)
{
    if (tax1ID != FHeader.Tax1ID || tax2ID != FHeader.Tax2ID)
        CheckDownPaymentInvoiceTaxesKept();
    BeginEdit();
    FHeader.Tax1ID = tax1ID;
    FHeader.Tax2ID = tax2ID;
    LoadTax(tax1ID, FHeader.Tax1Code, FHeader.Tax1Rate, FHeader.Tax1Account);
    LoadTax(tax2ID, FHeader.Tax2Code, FHeader.Tax2Rate, FHeader.Tax2Account);
    for (TAPInvoiceLine& l : FLines)
        PriceLine(l);
    Recompute();
}

void TdmAPInvoice::SetCashDiscPC(const QString& formula)
{
    const QString f = formula.trimmed();
    if (!f.isEmpty() && !IsValidDiscountFormula(f))
        throw Exception(MSG_DISCOUNT_MORE100.Text());
    BeginEdit();
    const TAPInvoiceHeader before = FHeader;
    FHeader.CashDiscPC = f;
    if (f.isEmpty())
        FHeader.CashDiscount = Currency();
    Recompute();
    if (FHeader.CashDiscount.Raw() != 0 && FHeader.CashDiscount > FHeader.ItemAmount + FHeader.ExpenseAmount) {
        FHeader = before;
        throw Exception(MSG_PI_DISCOUNT_OVER_ITEMS.Text());
    }
}

void TdmAPInvoice::SetCashDiscount(Currency amount)
{
    if (amount.Raw() != 0 && amount > FHeader.ItemAmount + FHeader.ExpenseAmount)
        throw Exception(MSG_PI_DISCOUNT_OVER_ITEMS.Text());
    BeginEdit();
    FHeader.CashDiscPC.clear();
    FHeader.CashDiscount = amount;
    Recompute();
}

void TdmAPInvoice::SetPayment(const QString& bankAccount, Currency amount, TDateTime chequeDate)
{
    const QString account = bankAccount.trimmed();
    // A bill that uses down payments is not paid at once as well, nor is a down-payment invoice
    // of orders (its order's payments pay it).
    if (!account.isEmpty() && amount.Raw() != 0 && (!FDownPayments.empty() || HasDownPaymentLines()))
        throw Exception(Format(MSG_NOT_REQUIRED.Text(), {STR_PAYMENT.Text()}));
    if (!account.isEmpty() && amount.Raw() != 0) {
        // Paid out of a bank or cash account in use, and never a negative amount.
        if (amount.Raw() < 0)
            throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_PAYMENT.Text()}));
        if (!SelectExists(*FSQL, QStringLiteral("select 1 from GLACCNT where GLACCOUNT = ? and ACCOUNTTYPE = 7 and "
                                                "coalesce(SUSPENDED, 0) = 0"),
                          {account}))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(),
                                   {STR_BANK.Text() + QStringLiteral(" '") + account + QLatin1Char('\'')}));
        FPoster.CheckAccountNotParent(*FSQL, account);
    }
    BeginEdit();
    FHeader.PaidFrom = amount.Raw() == 0 ? QString() : account;
    FHeader.Payment = account.isEmpty() ? Currency() : amount;
    FHeader.ChequeDate = chequeDate;
    Recompute();
}

// ---- lines

int TdmAPInvoice::AppendLine(const QString& itemNo)
{
    TAPInvoiceLine l;
    l.ItemNo = itemNo.trimmed();
    if (l.ItemNo.isEmpty()) {
        if (OnDBGrid2Focus)
            OnDBGrid2Focus(QStringLiteral("ITEMNO"));
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    }
    const bool downPayment = IsDownPaymentLine(l);
    if (downPayment) {
        CheckDownPaymentLineAllowed();
        EnsureDownPaymentItem(*FSQL);
    } else if (FHeader.IsDownPayment && !(FIsCutOff && l.ItemNo == QLatin1String("0") && HasDownPaymentLines())) {
        // A down-payment invoice bills down payments, nothing else (a carried one may owe more
        // than is left of them on the opening-balance item).
        throw Exception(HasDownPaymentLines()
                            ? Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_ITEM.Text(), strDownPayment.Text()})
                            : Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {strDownPayment.Text()}));
    }
    LoadItem(l);
    if (downPayment) {
        l.DPAccount = DownPaymentAccount(0, QString());
        l.InventoryAccount = l.DPAccount;
        l.BrutoUnitPrice = Currency();
        l.ItemDiscPC.clear();
    }
    BeginEdit();
    l.Seq = FNextSeq++;
    l.Quantity = Currency(1);
    PriceLine(l);
    FLines.push_back(l);
    if (downPayment)
        FHeader.IsDownPayment = true;
    Recompute();
    return int(FLines.size()) - 1;
}

// A stored line some purchase return took goods back from: the returns took its quantity, unit,
// price and taxes as they are, so it stays as it is (and is not deleted).
bool TdmAPInvoice::LineHasReturns(const TAPInvoiceLine& l)
{
    if (FNew || FHeader.APInvoiceID <= 0 || l.Seq <= 0 || IsInternalUpdate)
        return false;
    return SelectExists(*FSQL, QStringLiteral("select 1 from APRETDET where INVRI = ? and INVOICESEQ = ?"),
                        {FHeader.APInvoiceID, l.Seq});
}

bool TdmAPInvoice::HasReturns()
{
    if (FNew || FHeader.APInvoiceID <= 0 || IsInternalUpdate)
        return false;
    return SelectExists(*FSQL, QStringLiteral("select 1 from APRETURN where APINVOICEID = ?"), {FHeader.APInvoiceID});
}

// What the returns of a stored invoice were priced and taxed by stays as they found it.
void TdmAPInvoice::CheckKeptForReturns(const QString& what)
{
    if (HasReturns())
        throw Exception(Format(MSG_PI_CHANGE_HAS.Text(), {what, FHeader.SequenceNo, STR_RETURN.Text()}));
}

TAPInvoiceLine& TdmAPInvoice::EditLine(int i)
{
    if (i < 0 || i >= int(FLines.size()))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    if (!IsReposting && LineHasReturns(FLines[size_t(i)]))
        throw Exception(MSG_PI_LINE_RETURNS_EXIST.Text());
    BeginEdit();
    return FLines[size_t(i)];
}

void TdmAPInvoice::ChangeLine(int i, const std::function<void(TAPInvoiceLine&)>& change)
{
    TAPInvoiceLine& l = EditLine(i);
    const TAPInvoiceLine before = l;
    try {
        change(l);
        PriceLine(l);
        Recompute();
    } catch (...) {
        l = before;
        Recompute();
        throw;
    }
}

void TdmAPInvoice::SetLineQuantity(int i, Currency quantity)
{
    if (quantity.Raw() <= 0) {
        if (OnDBGrid2Focus)
            OnDBGrid2Focus(QStringLiteral("QUANTITY"));
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    }
    if (i >= 0 && i < LineCount())
        CheckDownPaymentLineEdit(FLines[size_t(i)], quantity, FLines[size_t(i)].ItemDiscPC, 0, 0);
    ChangeLine(i, [&](TAPInvoiceLine& l) { l.Quantity = quantity; });
}

void TdmAPInvoice::SetLineUnit(int i, const QString& unit)
{
    // A line taken from a purchase order keeps the order's unit.
    if (i >= 0 && i < LineCount() && FLines[size_t(i)].POID > 0 && unit != FLines[size_t(i)].ItemUnit)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_UNIT.Text()}));
    TAPInvoiceLine& l = EditLine(i);
    const Currency ratio = ItemUnitRatio(*FSQL, l.ItemNo, unit);
    if (ratio.Raw() <= 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_UNIT.Text()}));
    if (unit == l.ItemUnit && ratio == l.UnitRatio)
        return;
    // The price follows the unit: what one base unit costs stays the same (a piece of 5,000 is a
    // box of ten at 50,000).
    const Currency price = ConvertUnitPrice(i, l.ItemUnit, unit, l.BrutoUnitPrice);
    ChangeLine(i, [&](TAPInvoiceLine& line) {
        line.ItemUnit = unit;
        line.UnitRatio = ratio;
        line.BrutoUnitPrice = price;
    });
}

void TdmAPInvoice::UpdateUnitRatio(TAPInvoiceLine& l)
{
    if (!FIsUpdateRatio || l.POID > 0)
        return;
    const Currency ratio = ItemUnitRatio(*FSQL, l.ItemNo, l.ItemUnit);
    if (ratio.Raw() > 0)
        l.UnitRatio = ratio;
}

void TdmAPInvoice::SetLineUnitRatio(int i, Currency ratio)
{
    if (ratio.Raw() <= 0)
        PostingAssert(QStringLiteral("Ratio Unit 2 or Ratio Unit 3 cannot be zero (0)"));
    ChangeLine(i, [&](TAPInvoiceLine& l) {
        l.UnitRatio = ratio;
        UpdateUnitRatio(l);
    });
}

void TdmAPInvoice::SetLinePrice(int i, Currency bruto)
{
    // The cut-off balances what a carried invoice owes with lines of the opening-balance item
    // that may take off.
    if (bruto.Raw() < 0 && !(FIsCutOff && Line(i).ItemNo == QLatin1String("0")))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_UNITPRICE.Text()}));
    // A down payment later invoices used of is never brought below what they used.
    if (i >= 0 && i < LineCount() && IsDownPaymentLine(FLines[size_t(i)]) && bruto < UsedByOthers(FLines[size_t(i)].Seq))
        throw Exception(Format(MSG_OVER_SOMETHING.Text(), {STR_DPUSED.Text()}));
    ChangeLine(i, [&](TAPInvoiceLine& l) { l.BrutoUnitPrice = bruto; });
}

void TdmAPInvoice::SetLineDiscount(int i, const QString& formula)
{
    const QString f = formula.trimmed();
    if (!f.isEmpty() && !IsValidDiscountFormula(f))
        throw Exception(MSG_DISCOUNT_MORE100.Text());
    if (i >= 0 && i < LineCount())
        CheckDownPaymentLineEdit(FLines[size_t(i)], FLines[size_t(i)].Quantity, f, 0, 0);
    ChangeLine(i, [&](TAPInvoiceLine& l) { l.ItemDiscPC = f; });
}

void TdmAPInvoice::SetLineTaxCodes(int i, const QString& codes)
{
    const QString text = codes.trimmed();
    if (text.size() > 3)
        throw Exception(Format(MSG_INVALID_TAXCODE.Text(), {QLatin1Char('\'') + text.mid(3, 1) + QLatin1Char('\'')}));
    TCheckTaxItem().Validate(*FSQL, text);
    ChangeLine(i, [&](TAPInvoiceLine& l) { l.TaxCodes = text; });
}

void TdmAPInvoice::SetLineWarehouseID(int i, int warehouseID)
{
    TAPInvoiceLine& l = EditLine(i);
    l.WarehouseID = warehouseID;
}

void TdmAPInvoice::SetLineDeptID(int i, int deptID)
{
    if (i >= 0 && i < LineCount())
        CheckDownPaymentLineEdit(FLines[size_t(i)], FLines[size_t(i)].Quantity, FLines[size_t(i)].ItemDiscPC, deptID, 0);
    TAPInvoiceLine& l = EditLine(i);
    l.DeptID = deptID;
}

void TdmAPInvoice::SetLinePurchaseOrder(int i, int poID, int poSeq)
{
    if (poID > 0) {
        TIBSQL& q = *FSQL;
        const bool found = SelectExists(q, QStringLiteral("select 1 from PO m join PODET d on d.POID = m.POID where m.POID = ? and "
                                                          "d.SEQ = ? and m.VENDORID = ? and d.ITEMNO = ?"),
                                        {poID, poSeq, FHeader.VendorID, Line(i).ItemNo});
        if (!found)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {S_PURCHASEORDER.Text()}));
    }
    TAPInvoiceLine& l = EditLine(i);
    l.POID = poID > 0 ? poID : 0;
    l.POSeq = poID > 0 ? poSeq : 0;
}

void TdmAPInvoice::SetLineSerialNumbers(int i, const QStringList& numbers, const QMap<QString, Currency>& batchQuantities)
{
    QStringList clean;
    for (const QString& n : numbers) {
        const QString t = n.trimmed();
        if (t.isEmpty())
            continue;
        if (clean.contains(t))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {t}));
        clean << t.left(50);
    }
    TAPInvoiceLine& l = EditLine(i);
    l.Serials = clean;
    l.SerialQuantities.clear();
    for (auto it = batchQuantities.cbegin(); it != batchQuantities.cend(); ++it)
        if (clean.contains(it.key().trimmed()))
            l.SerialQuantities.insert(it.key().trimmed(), it.value());
}

void TdmAPInvoice::SetLineJobID(int i, int jobID)
{
    if (i < 0 || i >= LineCount())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    if (jobID > 0 && !SelectExists(*FSQL, QStringLiteral("select 1 from PROJECTJOB where ID = ? and PROJECTID = ?"),
                                   {jobID, Line(i).ProjectID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_PROJ.Text()}));
    EditLine(i).JobID = jobID > 0 ? jobID : 0;
}

void TdmAPInvoice::SetLineSeq(int i, int seq)
{
    if (!FIsCutOff || !FNew || i < 0 || i >= LineCount() || seq <= 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    for (int k = 0; k < LineCount(); ++k)
        if (k != i && Line(k).Seq == seq)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {QString::number(seq)}));
    EditLine(i).Seq = seq;
    FNextSeq = std::max(FNextSeq, seq + 1);
}

// A line of an item kept by number, with its own goods: the numbers it receives are its own.
namespace {
bool ReceivesSerialNumbers(const TAPInvoiceLine& l)
{
    return l.ManageSN && !l.ItemNo.isEmpty() && l.RIID <= 0 && l.ItemType == 0;
}

// The item keeps batch numbers (2) or unique serial numbers (1).
int SerialKindOfItem(TIBSQL& q, const QString& itemNo) { return ItemSerialNumberType(q, itemNo); }

Currency SerialQuantityOf(const TAPInvoiceLine& l, const QString& number)
{
    return LineSerialQuantity(l.SerialQuantities, number);
}
} // namespace

void TdmAPInvoice::AssignItemHistID(TAPInvoiceLine& l)
{
    if (l.ItemHistID > 0)
        return;
    l.ItemHistID = SelectInteger(Statement("history ids"), QStringLiteral("select gen_id(ITEMHIST_GEN, 1) from RDB$DATABASE"));
}

// The line keeps the ratio of its unit as the unit is chosen; a line without one counts in base
// units.
void TdmAPInvoice::FillUnitRatio(TAPInvoiceLine& l)
{
    if (l.UnitRatio.Raw() <= 0)
        l.UnitRatio = Currency(1);
}

// The line's SNHISTORY rows made to hold what the line holds (they are gone when the
// transaction was rolled back, or the numbers were set without the entry).
void TdmAPInvoice::WriteLineSerialRows(const TAPInvoiceLine& l)
{
    TIBSQL& q = Statement("serial entry");
    QMap<QString, Currency> present;
    ExecSQLValues(q, QStringLiteral("select a.SERIALNUMBER, h.QUANTITY from SNHISTORY h join SERIALNUMBERS a on a.SNID = "
                                    "h.SNID where h.ITEMHISTID = ?"),
                  {l.ItemHistID});
    for (; !q.Eof(); q.Next())
        present.insert(q.Fields(0).AsString(), q.Fields(1).AsCurrency());
    q.Close();
    QMap<QString, Currency> wanted;
    for (const QString& number : l.Serials)
        wanted.insert(number, SerialQuantityOf(l, number));
    if (present == wanted)
        return;
    const int kind = SerialKindOfItem(q, l.ItemNo);
    RunInSavepoint(*FSQL, [&] {
        ExecSQLValues(q, QStringLiteral("delete from SNHISTORY where ITEMHISTID = ?"), {l.ItemHistID});
        q.Close();
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
            ExecSQLValues(q, QStringLiteral("select SNID from SERIALNUMBERS where ITEMNO = ? and SERIALNUMBER = ?"),
                          {l.ItemNo, it.key()});
            int snid = q.Eof() ? 0 : q.Fields(0).AsInteger();
            q.Close();
            if (snid > 0)
                HoldSerialNumber(Statement("serial hold"), snid, it.key());
            else
                snid = CreateSerialNumber(Statement("serial hold"), l.ItemNo, it.key(), kind);
            ExecSQLValues(q, QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (?, ?, ?, 1)"),
                          {l.ItemHistID, snid, Cur(it.value())});
            q.Close();
        }
    });
}

TInsertSNForm_Data TdmAPInvoice::LineSerialNumberData(int i)
{
    if (i < 0 || i >= LineCount() || !ReceivesSerialNumbers(FLines[size_t(i)]))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_SERIALNUMBER.Text()}));
    StartTransaction();
    TAPInvoiceLine& l = EditLine(i);
    AssignItemHistID(l);
    FillUnitRatio(l);
    FSerialEntryHistIDs.insert(l.ItemHistID);
    WriteLineSerialRows(l);
    FSerialEntryLastSNID = LastSerialNumberID(Statement("serial last"));
    TInsertSNForm_Data d;
    d.SNDetail = l.ItemHistID;
    d.SNTransaction = FTransaction;
    d.SNItemNo = l.ItemNo;
    d.SNDirection = 1;
    d.BaseQuantity = l.Quantity * l.UnitRatio;
    d.CheckOverQuantity = false;
    d.WarnDuplicateSN = true;
    d.SalesReturnID = 0;
    return d;
}

void TdmAPInvoice::TakeLineSerialNumbers(int i)
{
    TAPInvoiceLine& l = EditLine(i);
    if (l.ItemHistID <= 0)
        return;
    TIBSQL& q = Statement("serial entry");
    const TLineSerialNumbers numbers = TakeEntrySerialNumbers(q, l.ItemNo, FSerialEntryLastSNID, l.ItemHistID);
    l.Serials = numbers.Numbers;
    l.SerialQuantities = numbers.BatchQuantities;
}

void TdmAPInvoice::DeleteLine(int i)
{
    const TAPInvoiceLine& l = EditLine(i);
    const bool downPayment = IsDownPaymentLine(l);
    if (downPayment)
        CheckStoredDownPaymentLineUsed(l.Seq);
    FLines.erase(FLines.begin() + i);
    // Its last down-payment line gone, the invoice is an ordinary one again.
    if (downPayment && !HasDownPaymentLines())
        FHeader.IsDownPayment = false;
    Recompute();
}

int TdmAPInvoice::ReplaceLineItem(int i, const QString& itemNo)
{
    EditLine(i);
    const TAPInvoiceHeader header = FHeader;
    const std::vector<TAPInvoiceLine> lines = FLines;
    const int nextSeq = FNextSeq;
    try {
        DeleteLine(i);
        return AppendLine(itemNo);
    } catch (...) {
        FHeader = header;
        FLines = lines;
        FNextSeq = nextSeq;
        Recompute();
        throw;
    }
}

int TdmAPInvoice::AppendExpense(const QString& account, Currency amount, bool allocToItemCost)
{
    const QString a = account.trimmed();
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select coalesce(ACCOUNTTYPE, 0), coalesce(SUSPENDED, 0) from GLACCNT where GLACCOUNT = ?"),
                  {a});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ACCOUNT.Text() + QStringLiteral(" '") + a + QLatin1Char('\'')}));
    }
    const int type = IntOf(q, 0);
    const bool suspended = IntOf(q, 1) == 1;
    q.Close();
    if (suspended)
        FPoster.RefuseSuspendedAccount(a);
    // An expense is never a cash or bank account: that is a payment, not a cost of the bill
    // (the cut-off brings what the old file holds).
    if (type == 7 && !FIsCutOff)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ACCOUNT.Text() + QStringLiteral(" '") + a + QLatin1Char('\'')}));
    FPoster.CheckAccountNotParent(q, a);
    BeginEdit();
    TAPExpenseLine x;
    x.Seq = FNextExpenseSeq++;
    x.GLAccount = a;
    x.Amount = amount;
    x.AllocToItemCost = allocToItemCost;
    FExpenses.push_back(x);
    Recompute();
    return int(FExpenses.size()) - 1;
}

void TdmAPInvoice::SetExpenseAmount(int i, Currency amount)
{
    if (i < 0 || i >= int(FExpenses.size()))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_EXPENSE.Text()}));
    BeginEdit();
    FExpenses[size_t(i)].Amount = amount;
    Recompute();
}

void TdmAPInvoice::DeleteExpense(int i)
{
    if (i < 0 || i >= int(FExpenses.size()))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_EXPENSE.Text()}));
    BeginEdit();
    FExpenses.erase(FExpenses.begin() + i);
    Recompute();
}

// ---- saving

void TdmAPInvoice::CheckBeforeSave()
{
    TAPInvoiceHeader& h = FHeader;
    if (h.VendorID <= 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_VENDOR.Text()}));
    // Every document carries the vendor's bill number.
    if (h.InvoiceNo.trimmed().isEmpty())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {strInvoiceNo.Text()}));
    if (h.IsInvoice && h.APAccount.isEmpty())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {QStringLiteral("AP Account")}));
    FLines.erase(std::remove_if(FLines.begin(), FLines.end(), [](const TAPInvoiceLine& l) { return l.ItemNo.isEmpty(); }),
                 FLines.end());
    if (FLines.empty() && (FExpenses.empty() || !h.IsInvoice))
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
    // Every document keeps a warehouse of its own (its printed form names it): one left without
    // gets the company's first where the company keeps one; where it keeps several the clerk
    // names it.
    if (h.WarehouseID < 0) {
        const TPreferenceData* prefs = GetPreferenceData();
        const int first = SelectInteger(*FSQL, QStringLiteral("select coalesce(min(WAREHOUSEID), -1) from WAREHS"));
        if ((prefs && prefs->MultiWarehouse) || first < 0) {
            if (OnWarehouseError)
                OnWarehouseError();
            throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_WAREHOUSE.Text()}));
        }
        h.WarehouseID = first;
    }
    for (const TAPInvoiceLine& l : FLines)
        if (l.ItemType == 0 && !DocumentWarehouseExists(Statement("warehouse"), LineWarehouse(l)))
            throw Exception(MSG_PI_ITEM_NEEDS_WAREHOUSE.Text());
    for (const TAPExpenseLine& e : FExpenses)
        if (e.GLAccount.isEmpty())
            throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_EXPENSE.Text()}));
    if (h.Rate.Raw() <= 0 || h.FiscalRate.Raw() <= 0)
        throw Exception(ERR_RATE_ZERO.Text());
    // A document without terms takes the first of the company's terms.
    if (h.TermsID <= 0)
        h.TermsID = SelectInteger(*FSQL, QStringLiteral("select coalesce(min(TERMID), 0) from TERMOPMT"));
    // One bill number once per vendor among its purchase invoices and once among its receipts
    // of goods (a receipt may carry the number of the bill it comes with). The unique key on
    // vendor, bill number and kind refuses what another clerk stores at the same moment.
    if (SelectExists(*FSQL, QStringLiteral("select 1 from APINV where VENDORID = ? and INVOICENO = ? and POSTED = ? and "
                                           "APINVOICEID <> ?"),
                     {h.VendorID, h.InvoiceNo, h.IsInvoice ? 1 : 0, h.APInvoiceID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {strInvoiceNo.Text()}));
    const bool anyCharged = std::any_of(FExpenses.begin(), FExpenses.end(),
                                        [](const TAPExpenseLine& e) { return e.ChargeToVendor; });
    if (anyCharged && h.ChargedVendorID <= 0)
        throw Exception(MSG_PI_CHARGED_VENDOR_EMPTY.Text());
    if (!anyCharged)
        h.ChargedVendorID = 0;
    if (h.ExpensesOfBillID > 0 && FExpenses.empty()) {
        h.ExpensesOfBillID = 0;
        h.ExpensesOfBillNo.clear();
    }
    if (h.ExpensesOfBillID > 0) {
        if (h.ExpensesOfBillAccount.isEmpty())
            throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_PI_DIFF_EXPENSE_ACCOUNT.Text()}));
        // Held again now, and read again: another bill may have named it and been committed.
        if (!FPoster.LockRecord(*FSQL, h.ExpensesOfBillID, true)) {
            FSQL->Close();
            throw Exception(Format(MSG_PI_INVOICE_BEING_EDITED.Text(), {h.ExpensesOfBillNo}));
        }
        FSQL->Close();
        if (SelectExists(*FSQL, QStringLiteral("select 1 from APINV where EXPENSESOFBILLID = ? and APINVOICEID <> ?"),
                         {h.ExpensesOfBillID, h.APInvoiceID}))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(),
                                   {strInvoiceNo.Text() + QStringLiteral(" '") + h.ExpensesOfBillNo + QLatin1Char('\'')}));
    }
    // The total the clerk was shown is the total the invoice is saved with: worked again from
    // its lines, it must not have moved meanwhile (the company's tax rounding changed, say).
    const Currency shownTotal = h.InvoiceAmount;
    Recompute();
    if (h.IsInvoice && shownTotal != h.InvoiceAmount)
        RefuseUnallocatedTotal(shownTotal);
    if (h.CashDiscount.Raw() != 0 && h.CashDiscount > h.ItemAmount + h.ExpenseAmount)
        throw Exception(MSG_PI_DISCOUNT_OVER_ITEMS.Text());
    if (h.IsInvoice && h.Freight.Raw() != 0 && h.FreightAccount.isEmpty())
        throw Exception(MSG_PO_FREIGHT_ACCOUNT_EMPTY.Text());
    const Currency paid = PaymentInInvoiceTerms();
    if (h.IsInvoice && !h.PaidFrom.isEmpty() && paid > h.InvoiceAmount)
        throw Exception(Format(MSG_PAYMENT_MORE_THAN_INVOICE.Text(), {STR_PAYMENT.Text()}));
    if (!FDownPayments.empty())
        CheckDownPaymentUseAllowed();
    const Currency takenByDownPayments = h.DPPayment + h.Tax1DocDP + h.Tax2DocDP;
    if (takenByDownPayments.Raw() != 0 && takenByDownPayments + paid > h.InvoiceAmount)
        throw Exception(Format(MSG_PAYMENT_MORE_THAN_INVOICE.Text(), {STR_DPUSED.Text()}));
    // Held now: no other invoice can take what is left of a down payment meanwhile; a use
    // beyond it is asked about unless the clerk agreed to it against no less left.
    for (TAPDownPaymentUse& d : FDownPayments) {
        LockDownPayment(d.DPID, d.InvoiceNo);
        CheckDownPaymentOverUse(d, d.Amount, DownPaymentRowLeft(d));
    }
    CheckDownPaymentLines();
    CheckProjectLines();
    CheckTransactionPeriod(*FSQL, STR_DATE.Text(), nullptr, h.InvoiceDate, false);
}

// What the lines total and how far the invoice's total is from it, the clerk put on the grid
// that holds the difference.
void TdmAPInvoice::RefuseUnallocatedTotal(Currency shownTotal)
{
    const TAPInvoiceHeader& h = FHeader;
    const auto amount = [](Currency v) {
        return FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), v.Raw(), FormatSettings());
    };
    FTotalMoved = true;
    if (OnFocusActiveGrid)
        OnFocusActiveGrid();
    throw Exception(Format(MSG_PI_TOTAL_IS.Text(), {STR_ITEM.Text(), amount(h.ItemAmount)}) + QLatin1Char('\r') +
                    Format(MSG_PI_TOTAL_IS.Text(), {STR_EXPENSE.Text(), amount(h.ExpenseAmount)}) +
                    QLatin1Char('\r') + Format(MSG_PI_YET_ALLOCATED.Text(), {amount(shownTotal - h.InvoiceAmount)}));
}

// The part of the cash discount the costs and expenses carry. Prices that include the taxes
// hold the taxes of the lines before the discount; the invoice owes its taxes after it (and
// rounded once for the invoice), so what the lines' taxes exceed the invoice's is a part of the
// discount that comes off the taxes, not off the costs. Without it the costs would be short of
// what the vendor is owed before tax by the taxes the discount took away.
Currency TdmAPInvoice::CostDiscount() const
{
    const TAPInvoiceHeader& h = FHeader;
    if (!h.IsInvoice || !h.InclusiveTax)
        return h.CashDiscount;
    Currency contained;
    for (const TAPInvoiceLine& l : FLines)
        if (!l.TaxCodes.isEmpty()) {
            const bool t1 = !h.Tax1Code.isEmpty() && l.TaxCodes.contains(h.Tax1Code);
            contained += l.ExtAmount - (t1 ? l.TaxableAmount1 : l.TaxableAmount2);
        }
    return h.CashDiscount - (contained - (h.Tax1DocAmount + h.Tax2DocAmount));
}

// The cost of each line: its amount net of the taxes it includes, less its share of the cash
// discount, plus its share of the expenses applied as cost; the discount is shared over the
// lines and expenses by amount, the applied expenses (net of their discount share) over the
// stock lines by amount. Every share adds up exactly, so the costs and the expenses left in
// the journal add up to what the vendor is owed before tax.
void TdmAPInvoice::CostLines()
{
    TAPInvoiceHeader& h = FHeader;
    std::vector<Currency> net, weights;
    for (const TAPInvoiceLine& l : FLines) {
        Currency n = l.ExtAmount;
        if (h.IsInvoice && h.InclusiveTax && !l.TaxCodes.isEmpty()) {
            const bool t1 = !h.Tax1Code.isEmpty() && l.TaxCodes.contains(h.Tax1Code);
            n = t1 ? l.TaxableAmount1 : l.TaxableAmount2;
        }
        net.push_back(n);
        weights.push_back(n);
    }
    // An expense charged on to another vendor is that vendor's to discount, not this one's.
    for (const TAPExpenseLine& e : FExpenses)
        weights.push_back(e.ChargeToVendor ? Currency() : e.Amount);
    const std::vector<Currency> discount = PurchaseAmounts::Shares(CostDiscount(), weights);
    Currency applied;
    for (size_t j = 0; j < FExpenses.size(); ++j)
        if (FExpenses[j].AllocToItemCost)
            applied += FExpenses[j].Amount - discount[FLines.size() + j];
    std::vector<Currency> stockWeights;
    bool anyStock = false;
    for (size_t i = 0; i < FLines.size(); ++i) {
        const bool stock = FLines[i].ItemType == 0 && FLines[i].RIID <= 0 && net[i].Raw() > 0;
        stockWeights.push_back(stock ? net[i] : Currency());
        anyStock = anyStock || stock;
    }
    if (applied.Raw() != 0 && !anyStock)
        throw Exception(MSG_PI_EXPENSE_AS_COST.Text());
    const std::vector<Currency> allocated = PurchaseAmounts::Shares(applied, stockWeights);
    const bool foreign = VendorForeign();
    for (size_t i = 0; i < FLines.size(); ++i) {
        TAPInvoiceLine& l = FLines[i];
        const Currency value = net[i] - discount[i] + allocated[i];
        l.HomeValue = foreign ? PurchaseAmounts::ToHome(value, h.Rate, h.RateType) : value;
        l.ItemCost = PurchaseAmounts::PerUnit(value, l.Quantity);
        l.ItemCostBase = PurchaseAmounts::PerUnit(l.HomeValue, l.Quantity);
        // Once, from the line's unit to the item's base unit.
        l.BaseUnitCost = PurchaseAmounts::PerUnit(l.HomeValue, l.Quantity * l.UnitRatio);
    }
}

void TdmAPInvoice::WriteHeader(bool insert)
{
    const TAPInvoiceHeader& h = FHeader;
    const TInvoiceSide& side = TInvoiceSide::Purchase();
    // PAYMENT holds the cash paid, or what the down payments used pay without their taxes; the
    // taxes the down-payment invoices claimed on them are ROUNDEDTAX1DP and ROUNDEDTAX2DP (the
    // owing takes off both).
    const Currency payment = (h.PaidFrom.isEmpty() ? Currency() : h.Payment) + h.DPPayment;
    TDocumentRow row = InvoiceHeaderColumns(side, h, PurchaseHeaderFields);
    row(QStringLiteral("SEQUENCENO"), h.SequenceNo)
       (QStringLiteral("INVOICENO"), TextOrNull(h.InvoiceNo))
       (QStringLiteral("POSTED"), h.IsInvoice ? 1 : 0)
       (QStringLiteral("PAYMENT"), Cur(payment))
       (QStringLiteral("TAXDATE"), Day(h.TaxDate))
       (QStringLiteral("ITEMAMOUNT"), Cur(h.ItemAmount))
       (QStringLiteral("EXPENSEAMOUNT"), Cur(h.ExpenseAmount))
       (QStringLiteral("ISDPPO"), h.IsDownPayment ? 1 : 0)
       (QStringLiteral("GETFROMPO"), h.GetFromPO ? 1 : 0)
       (QStringLiteral("SHIPVENDID"), IdOrNull(h.ChargedVendorID))
       (QStringLiteral("EXPENSESOFBILLID"), IdOrNull(h.ExpensesOfBillID))
       (QStringLiteral("EXPENSESOFBILLACCNT"), TextOrNull(h.ExpensesOfBillAccount))
       (QStringLiteral("EXPENSESJOURNALDATETYPE"), h.ExpensesJournalDateType)
       (QStringLiteral("UPDATEBYBILLTYPE"), h.IsInvoice ? QVariant() : QVariant(h.UpdateByBillType))
       (QStringLiteral("TAX1AMOUNTDP"), Cur(h.Tax1AmountDP))
       (QStringLiteral("ROUNDEDTAX1DP"), Cur(h.RoundedTax1DP))
       (QStringLiteral("TAX2AMOUNTDP"), Cur(h.Tax2AmountDP))
       (QStringLiteral("ROUNDEDTAX2DP"), Cur(h.RoundedTax2DP))
       (QStringLiteral("SHIPDATE"), h.ShipDate.Value() == 0 ? QVariant() : Day(h.ShipDate))
       (QStringLiteral("INVTAXNO1"), TextOrNull(h.InvTaxNo1))
       (QStringLiteral("INVTAXNO2"), TextOrNull(h.InvTaxNo2))
       (QStringLiteral("CHEQUEDATE"), h.PaidFrom.isEmpty() ? QVariant() : Day(h.ChequeDate))
       (QStringLiteral("SSPDATE"), Day(h.SSPDate))
       (QStringLiteral("FREIGHT"), Cur(h.IsInvoice ? h.Freight : Currency()))
       (QStringLiteral("FREIGHTACCNT"), TextOrNull(h.IsInvoice ? h.FreightAccount : QString()));
    WriteDocumentRow(*FSQL, side.Header, side.HeaderKey, h.APInvoiceID, insert, row, {},
                     {QStringLiteral("BILL"), QStringLiteral("PAIDAMOUNT"), QStringLiteral("RETURNAMOUNT"),
                      QStringLiteral("OWING"), QStringLiteral("OWINGDC")});
    FSQL->Close();
}

void TdmAPInvoice::WriteNumberedHeader()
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
            // The vendor's bill number stored by another clerk since the check, committed or not.
            if (const auto* db = dynamic_cast<const EIBError*>(&e);
                db && (db->HasGDSCode(IBErrorCodes::UniqueKeyViolation) || db->HasGDSCode(IBErrorCodes::NoDup)) &&
                e.Message().contains(QStringLiteral("\"XAK1APINV\"")))
                throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {strInvoiceNo.Text()}));
            if (!FNew || !FNumbering->IsUniqueKeyError(e.Message()) || tries >= TActivityNumber::MaxRenumberTries)
                throw;
            QString number = FHeader.SequenceNo;
            FNumbering->ResolveNumberConflict(FSQL.get(), remembered, number, e.Message(), true, false);
            FHeader.SequenceNo = number;
        }
    }
}

void TdmAPInvoice::WriteLines()
{
    const int id = FHeader.APInvoiceID;
    ExecSQLValues(Statement("line delete"), QStringLiteral("delete from APITMDET where APINVOICEID = ?"), {id});
    ExecSQLValues(Statement("expense delete"), QStringLiteral("delete from APINVDET where APINVOICEID = ?"), {id});
    const int wanted = int(std::count_if(FLines.begin(), FLines.end(), [](const TAPInvoiceLine& l) {
        return l.ItemType == 0 && l.RIID <= 0 && l.ItemHistID <= 0;
    }));
    int next = 0;
    if (wanted > 0)
        next = SelectInteger(Statement("history ids"),
                             QStringLiteral("select gen_id(ITEMHIST_GEN, %1) from RDB$DATABASE").arg(wanted)) - wanted + 1;
    TIBSQL& q = Statement("line insert");
    for (TAPInvoiceLine& l : FLines) {
        if (l.ItemType == 0 && l.RIID <= 0 && l.ItemHistID <= 0)
            l.ItemHistID = next++;
        TDocumentRow row;
        row(QStringLiteral("APINVOICEID"), id);
        AddInvoiceLineColumns(l, l.ItemType == 0 ? LineWarehouse(l) : -1, row);
        row(QStringLiteral("ITEMCOST"), Cur(l.ItemCost))
           (QStringLiteral("ITEMCOSTBASE"), Cur(l.ItemCostBase))
           (QStringLiteral("RIID"), IdOrNull(l.RIID))
           (QStringLiteral("RISEQ"), l.RIID > 0 ? QVariant(l.RISeq) : QVariant())
           (QStringLiteral("POID"), IdOrNull(l.POID))
           (QStringLiteral("POSEQ"), l.POID > 0 && !IsDownPaymentLine(l) ? QVariant(l.POSeq) : QVariant())
           (QStringLiteral("JOBID"), IdOrNull(l.JobID))
           (QStringLiteral("QTYUSED"), Cur(l.QtyUsed));
        InsertDocumentRow(q, QStringLiteral("APITMDET"), row);
    }
    q.Close();
    TIBSQL& e = Statement("expense insert");
    for (const TAPExpenseLine& x : FExpenses)
        ExecSQLValues(e,
                      QStringLiteral("insert into APINVDET (APINVOICEID, SEQ, GLACCOUNT, GLAMOUNT, DEPTID, PROJECTID, "
                                     "DESCRIPTION, ALLOCTOITEMCOST, CHARGETOVENDOR) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {id, x.Seq, x.GLAccount, Cur(x.Amount), IdOrNull(x.DeptID), IdOrNull(x.ProjectID),
                       TextOrNull(x.Description.left(80)), x.AllocToItemCost ? 1 : 0, x.ChargeToVendor ? 1 : 0});
    e.Close();
}

// Serial numbers come in with their lines: each number of an item is received once; a line of
// an item kept by number holds at most as many numbers as units (all of them when the item
// forces it).
void TdmAPInvoice::WriteSerialNumbers()
{
    TIBSQL& q = Statement("serial history");
    QList<TTakenSerial> taken;
    for (const TAPInvoiceLine& s : FStoredLines)
        if (s.ItemHistID > 0)
            taken += HoldNumbersBroughtIn(Statement("serial taken"), QStringLiteral("?"), {s.ItemHistID});
    // The numbers the stored lines brought in as stored, also those the entry has taken off
    // their rows in this transaction already.
    for (const TAPInvoiceLine& s : FStoredLines)
        for (const QString& number : s.Serials) {
            TIBSQL& f = Statement("serial find");
            ExecSQLValues(f, QStringLiteral("select SNID from SERIALNUMBERS where ITEMNO = ? and SERIALNUMBER = ?"),
                          {s.ItemNo, number});
            const int snid = f.Eof() ? 0 : f.Fields(0).AsInteger();
            f.Close();
            if (snid <= 0 || std::any_of(taken.cbegin(), taken.cend(), [&](const TTakenSerial& t) { return t.SNID == snid; }))
                continue;
            HoldSerialNumber(Statement("serial hold"), snid, number);
            taken.append({snid, number});
        }
    for (const TAPInvoiceLine& s : FStoredLines)
        if (s.ItemHistID > 0)
            ExecSQLValues(q, QStringLiteral("delete from SNHISTORY where ITEMHISTID = ?"), {s.ItemHistID});
    // Rows the entry wrote for lines deleted since.
    for (const int histID : FSerialEntryHistIDs)
        ExecSQLValues(q, QStringLiteral("delete from SNHISTORY where ITEMHISTID = ?"), {histID});
    for (const TAPInvoiceLine& l : FLines) {
        if (l.ItemHistID <= 0)
            continue;
        ExecSQLValues(q, QStringLiteral("delete from SNHISTORY where ITEMHISTID = ?"), {l.ItemHistID});
        if (!l.ManageSN) {
            if (!l.Serials.isEmpty())
                throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
            continue;
        }
        const Currency required = l.Quantity * l.UnitRatio;
        Currency entered;
        for (const QString& number : l.Serials) {
            const Currency quantity = SerialQuantityOf(l, number);
            if (quantity.Raw() <= 0)
                throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
            entered = entered + quantity;
        }
        if (entered > required)
            throw Exception(STR_SNMORETHANQTY.Text());
        if (l.ForceSN && entered != required)
            throw Exception(Format(MSG_SNHASNOTCOMPLETELYENTERED.Text(), {l.ItemNo}));
        const int kind = l.Serials.isEmpty() ? 1 : SerialKindOfItem(Statement("serial kind"), l.ItemNo);
        for (const QString& number : l.Serials) {
            TIBSQL& f = Statement("serial find");
            ExecSQLValues(f, QStringLiteral("select SNID, SNTYPE from SERIALNUMBERS where ITEMNO = ? and SERIALNUMBER = ?"),
                          {l.ItemNo, number});
            int snid = f.Eof() ? 0 : f.Fields(0).AsInteger();
            const bool batch = f.Eof() ? kind == 2 : (f.Fields(1).IsNull() ? kind == 2 : f.Fields(1).AsInteger() == 2);
            f.Close();
            // Held until the commit, an existing number or one made here: two clerks receiving
            // one number at the same moment never both store it, two numbers of one item both.
            if (snid > 0)
                HoldSerialNumber(Statement("serial hold"), snid, number);
            if (snid > 0) {
                // A unique number in stock already (received by another document and not gone
                // out) is refused; a batch takes more of the same number.
                const Currency inStock = SelectCurrency(
                    Statement("serial stock"),
                    QStringLiteral("select coalesce(sum(QUANTITY * SNSIGN), 0) from SNHISTORY where SNID = ?"), {snid});
                if (!batch && inStock.Raw() > 0)
                    throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {number}));
            } else {
                snid = CreateSerialNumber(Statement("serial insert"), l.ItemNo, number, kind);
            }
            ExecSQLValues(q, QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (?, ?, ?, 1)"),
                          {l.ItemHistID, snid, Cur(SerialQuantityOf(l, number))});
        }
    }
    q.Close();
    CheckNumbersNotGone(Statement("serial stock"), taken);
}

// One record per line and per stored line that is gone. The record carries the stock quantity
// in the item's base unit and the home cost of one base unit: the line's unit was taken out
// once, when the cost was worked out, so the record's ratio is 1 and the posting divides by
// nothing more.
TItemList TdmAPInvoice::BuildItemRecords()
{
    TItemList items;
    auto stored = [this](const TAPInvoiceLine& l) -> const TAPInvoiceLine* {
        for (const TAPInvoiceLine& s : FStoredLines)
            if (s.Seq == l.Seq && s.ItemNo == l.ItemNo)
                return &s;
        return nullptr;
    };
    auto fill = [&](TItemRecord& r, const TAPInvoiceLine& l) {
        r.LineSeq = l.Seq;
        r.ItemNo = l.ItemNo;
        r.ItemHistID = l.ItemHistID;
        r.InventoryAccount = ProjectLineAccount(l);
        r.TransitAccount = l.TransitAccount;
        r.ItemType = l.ItemType;
        r.UnitRatio = Currency(1);
        r.DeptID = l.DeptID;
        r.ProjectID = l.ProjectID;
        r.TxType = QStringLiteral("P");
        r.OrderID = FHeader.APInvoiceID;
        r.OldOrderID = FHeader.APInvoiceID;
    };
    for (const TAPInvoiceLine& l : FLines) {
        TItemRecord r;
        fill(r, l);
        r.NewQty = l.Quantity * l.UnitRatio;
        r.NewValue = l.BaseUnitCost;
        r.LineCost = l.BaseUnitCost;
        if (l.RIID > 0) {
            // Billed goods came in with their receipt: the bill takes them off unbilled goods at
            // the received cost; what its own cost differs goes to the difference account.
            r.LinkKind = 1;
            r.NewValue = l.ReceivedBaseCost;
            r.OrderID = l.RIID;
            r.OldOrderID = l.RIID;
        }
        r.TaxableAmount1 = l.TaxableAmount1;
        r.TaxableAmount2 = l.TaxableAmount2;
        r.NewWarehouseID = LineWarehouse(l);
        if (const TAPInvoiceLine* s = stored(l)) {
            r.OldQty = s->Quantity * s->UnitRatio;
            r.OldValue = s->BaseUnitCost;
            r.OldWarehouseID = LineWarehouse(*s);
        } else {
            r.OldWarehouseID = -1;
        }
        r.EnteredValue = r.NewValue;
        items.push_back(r);
    }
    for (const TAPInvoiceLine& s : FStoredLines) {
        const bool kept = std::any_of(FLines.begin(), FLines.end(),
                                      [&](const TAPInvoiceLine& l) { return l.Seq == s.Seq && l.ItemNo == s.ItemNo; });
        if (kept)
            continue;
        TItemRecord r;
        fill(r, s);
        r.OldQty = s.Quantity * s.UnitRatio;
        r.OldValue = s.BaseUnitCost;
        r.OldWarehouseID = LineWarehouse(s);
        r.NewWarehouseID = r.OldWarehouseID;
        items.push_back(r);
    }
    return items;
}

void TdmAPInvoice::BuildPosting(const TItemList& items)
{
    const TAPInvoiceHeader& h = FHeader;
    TIBSQL& q = *FSQL;
    TPurchaseInvoicePosting& p = FPosting;
    p = TPurchaseInvoicePosting();
    p.InvoiceID = h.APInvoiceID;
    p.InvoiceNo = h.SequenceNo;
    p.GLHistID = h.GLHistID;
    p.InvoiceDate = h.InvoiceDate;
    p.VendorID = h.VendorID;
    p.UserID = FUserID;
    p.IsInvoice = h.IsInvoice;
    p.Description = h.Description.left(80);
    p.CurrencyID = h.CurrencyID;
    p.VendorForeign = VendorForeign();
    p.Rate = h.Rate;
    p.RateType = h.RateType;
    p.APAccount = h.APAccount;
    p.Total = h.ItemAmount - h.CashDiscount + h.ExpenseAmount - h.ChargedExpenses + (h.IsInvoice ? h.Freight : Currency());
    // A receipt of goods owes no taxes: its bill does.
    p.Deduction = h.IsInvoice && h.InclusiveTax ? h.Tax1DocAmount + h.Tax2DocAmount : Currency();
    // The taxes the invoice owes less those the down payments it uses claimed already.
    p.Tax1 = h.IsInvoice ? h.RoundedTax1Amount - h.RoundedTax1DP : Currency();
    p.Tax2 = h.IsInvoice ? h.RoundedTax2Amount - h.RoundedTax2DP : Currency();
    p.Tax1Account = h.Tax1Account;
    p.Tax2Account = h.Tax2Account;
    // A foreign-currency bill owes its taxes in the home currency, on the home currency's
    // payable: its own payable holds its own currency only, and a revaluation of it never
    // touches them.
    if (h.IsInvoice && p.VendorForeign && (p.Tax1.Raw() != 0 || p.Tax2.Raw() != 0))
        p.TaxAPAccount = TAPInvoice::GetTaxAPAccount(q, h.CurrencyID, h.APAccount, FHomeCurrency);
    for (const TItemRecord& r : items)
        if (r.NewQty.Raw() != 0)
            p.Items.push_back(r);
    // The expenses the items do not carry, each less its share of the cash discount.
    std::vector<Currency> weights;
    for (const TAPInvoiceLine& l : FLines) {
        Currency n = l.ExtAmount;
        if (h.IsInvoice && h.InclusiveTax && !l.TaxCodes.isEmpty())
            n = !h.Tax1Code.isEmpty() && l.TaxCodes.contains(h.Tax1Code) ? l.TaxableAmount1 : l.TaxableAmount2;
        weights.push_back(n);
    }
    for (const TAPExpenseLine& e : FExpenses)
        weights.push_back(e.ChargeToVendor ? Currency() : e.Amount);
    const std::vector<Currency> discount = PurchaseAmounts::Shares(CostDiscount(), weights);
    for (size_t j = 0; j < FExpenses.size(); ++j) {
        const TAPExpenseLine& e = FExpenses[j];
        if (e.ChargeToVendor) {
            // In the stock lines' cost; the expense account holds it until the charged vendor's
            // bill of it clears it.
            TJurnalLineRec l = JournalLine(e.GLAccount, -e.Amount, Currency(), e.ProjectID, e.DeptID);
            l.Description = e.Description.left(80);
            p.ExpenseLines.push_back(l);
            continue;
        }
        if (e.AllocToItemCost)
            continue;
        TJurnalLineRec l = JournalLine(e.GLAccount, e.Amount - discount[FLines.size() + j], Currency(), e.ProjectID,
                                       e.DeptID);
        l.Description = e.Description.left(80);
        p.ExpenseLines.push_back(l);
    }
    // The freight on its own account, whole: the cash discount does not reach it.
    if (h.IsInvoice && h.Freight.Raw() != 0) {
        TJurnalLineRec l = JournalLine(h.FreightAccount, h.Freight, Currency(), 0, 0);
        l.Description = h.Description.left(80);
        p.ExpenseLines.push_back(l);
    }
    // The down payments come off their account without the taxes their invoices charged: those
    // were claimed there and are not claimed again here. With each goes what other invoices
    // used of the same down payment before, net of those taxes as their rows keep it (their
    // committed uses: the down-payment invoice is held for this save).
    for (const TAPDownPaymentUse& d : FDownPayments) {
        const Currency before = SelectCurrency(
            q, QStringLiteral("select coalesce(sum(coalesce(UNITPRICE, BRUTOUNITPRICE)), 0) from APDPDET where DPID = ? "
                              "and DPSEQ = ? and APINVOICEID <> ?"),
            {d.DPID, d.DPSeq > 0 ? d.DPSeq : 1, h.APInvoiceID});
        p.DownPayments.push_back({d.DPSeq > 0 ? d.UnitPrice : d.Amount - d.TaxInCurrency, d.DPAccount, d.Rate,
                                  d.InvoiceDate, before});
    }
    p.DownPaymentTotal = h.DPPayment;
    p.PaidFrom = h.PaidFrom;
    p.Payment = h.PaidFrom.isEmpty() ? Currency() : h.Payment;
    p.ChequeDate = h.ChequeDate;
    if (!h.PaidFrom.isEmpty()) {
        ExecSQLValues(q, QStringLiteral("select coalesce(a.CURRENCYID, 0), coalesce(c.EXCHANGERATETYPE, 0), "
                                        "coalesce(c.EXCHANGERATE, 0) from GLACCNT a left join CURRENCY c on "
                                        "c.CURRENCYID = a.CURRENCYID where a.GLACCOUNT = ?"),
                      {h.PaidFrom});
        if (q.Eof()) {
            q.Close();
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_BANK.Text() + QStringLiteral(" '") + h.PaidFrom + QLatin1Char('\'')}));
        }
        const int currency = IntOf(q, 0);
        p.BankForeign = currency > 0 && currency != FHomeCurrency;
        p.BankRateType = IntOf(q, 1);
        // Cash in the bank's currency for a home-currency invoice is paid at that currency's
        // rate, as the check of the amount took it.
        if (p.BankForeign && !p.VendorForeign)
            p.BankRate = q.Fields(2).IsNull() || q.Fields(2).AsCurrency().Raw() == 0 ? Currency(1) : q.Fields(2).AsCurrency();
        q.Close();
    }
}

void TdmAPInvoice::Post()
{
    TIBSQL& q = *FSQL;
    TItemList items = BuildItemRecords();
    BuildPosting(items);
    // What the conversions of the lines one by one leave against the payable, in the home
    // currency, is taken on the journal's first line.
    TJurnalLineList lines;
    TPurchaseInvoicePoster(FPoster).BuildJournal(q, FPosting, lines);
    // Billed receipts: the bill's cost against the received cost. Unbilled goods are cleared of
    // what the receipt put there for the billed units, worked out as the receipt's journal
    // worked it (its units at its cost of one of them), not at the rounded cost of one base
    // unit, so that a receipt billed in full leaves nothing there.
    Currency billedDifference;
    for (const TAPInvoiceLine& l : FLines) {
        if (l.RIID <= 0)
            continue;
        const Currency baseQty = l.Quantity * l.UnitRatio;
        const Currency received = baseQty / CurrOrOne(l.ReceivedRatio) * l.ReceivedUnitCost;
        billedDifference += l.HomeValue - received;
    }
    if (billedDifference.Raw() != 0) {
        const TPreferenceData* prefs = GetPreferenceData();
        QString account = prefs ? prefs->DiffUnbilledAccount : QString();
        if (account.isEmpty())
            account = SelectText(q, QStringLiteral("select first 1 GLACCOUNT from DEFACCNT where NAME like 'DIFFUNBILLED%'"));
        if (account.isEmpty())
            throw Exception(MSG_PI_DIFF_UNBILLED.Text());
        FPoster.AddOrMergeLine(lines, JournalLine(account, billedDifference, billedDifference));
    }
    AddExpensesOfBillLines(lines);
    const Currency difference = SumJournalLines(lines);
    const Currency tolerance = Currency::FromRaw(100 * int64_t(FLines.size() + FExpenses.size() + 1));
    if (difference.Raw() != 0 && (difference > tolerance || difference < -tolerance))
        throw Exception(MSG_ERROR_DE.Text());
    if (difference.Raw() != 0 && !lines.empty()) {
        // The goods are worth what their history holds (a unit cost of four decimals times the
        // quantity) and the vendor is owed the bill: what the rounding of the unit costs (and, on
        // a foreign bill, of its conversion) leaves goes to the first of the bill's own expense
        // lines, or else to the realized difference account. Never to the stock or the payable,
        // nor to an account that holds what another document clears or claims: the taxes, the
        // down payments used, the expenses charged on to another vendor or billed by this bill,
        // the down payment a down-payment invoice bills.
        QSet<QString> ordinary, kept;
        if (FHeader.ExpensesOfBillID <= 0 && !FHeader.IsDownPayment)
            for (const TAPExpenseLine& e : FExpenses)
                if (!e.ChargeToVendor && !e.AllocToItemCost)
                    ordinary << e.GLAccount;
        for (const TAPExpenseLine& e : FExpenses)
            if (e.ChargeToVendor)
                kept << e.GLAccount;
        kept << FHeader.APAccount << FHeader.PaidFrom << FHeader.Tax1Account << FHeader.Tax2Account;
        for (const TAPDownPaymentUse& d : FDownPayments)
            kept << d.DPAccount;
        for (const TItemRecord& r : items)
            kept << r.InventoryAccount << r.TransitAccount;
        TJurnalLineRec* target = nullptr;
        for (TJurnalLineRec& l : lines)
            if (ordinary.contains(l.GLAccount) && !kept.contains(l.GLAccount)) {
                target = &l;
                break;
            }
        // A foreign bill's expense line keeps its amount in the bill's currency; the realized
        // difference is a home amount on either bill.
        bool primeToo = !VendorForeign();
        if (!target) {
            const QString realized = GetDefAccntByNumberName(q, FHeader.CurrencyID, QStringLiteral("Realize Gain or Loss"));
            if (!realized.isEmpty()) {
                lines.push_back(JournalLine(realized, Currency(), Currency()));
                target = &lines.back();
                primeToo = true;
            }
        }
        if (!target)
            target = &lines.front();
        target->BaseAmount -= difference;
        if (primeToo)
            target->PrimeAmount -= difference;
    }
    TJurnalRec journal(FPosting.GLHistID, QString(), QString(), FPosting.Description, FPosting.InvoiceDate,
                       QVariant(FPosting.VendorID), FPosting.InvoiceID, FPosting.UserID);
    FPoster.Post(q, journal, FPosting.InvoiceNo, FPosting.IsInvoice ? 1 : 2, lines, JournalBalance::DocumentRounding);
    FItemPoster.PostInvoice(q, FHeader.APInvoiceID, FHeader.InvoiceDate, FHeader.WarehouseID, FHeader.SequenceNo,
                            FHeader.Rate, items);
}

void TdmAPInvoice::RecalculateOwing()
{
    const QString owingSql = QStringLiteral("select coalesce(OWING, 0) from APINV where APINVOICEID = ?");
    // What it owed before this save: a return of goods already paid for leaves it owing the
    // vendor's credit, which a change that takes nothing off it keeps.
    const Currency before = FNew ? Currency() : SelectCurrency(*FSQL, owingSql, {FHeader.APInvoiceID});
    RecalculateAPInvoiceOwing(*FSQL, FHeader.APInvoiceID);
    if (!FHeader.IsInvoice)
        ExecSQLValues(*FSQL, QStringLiteral("update APINV set OWING = 0, OWINGDC = 0 where APINVOICEID = ?"),
                      {FHeader.APInvoiceID});
    // An invoice changed below what its payments settled would owe less than nothing (a new one
    // has no payments yet).
    else if (!FNew) {
        const Currency after = SelectCurrency(*FSQL, owingSql, {FHeader.APInvoiceID});
        if (after.Raw() < 0 && after < before &&
            SelectExists(*FSQL, QStringLiteral("select 1 from APINVCHQ where APINVOICEID = ?"), {FHeader.APInvoiceID}))
            throw Exception(MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    }
    FSQL->Close();
}

bool TdmAPInvoice::SaveInvoice()
{
    const QScopedValueRollback<bool> saving(FSaving, true);
    if (FNew)
        CheckCreateRight();
    const QString entered = EnteredSequenceNo.trimmed();
    if (!FModified && !FNew && entered == FHeader.SequenceNo)
        return false;
    if (!FNew && !FEditing)
        BeginEdit();

    const TAPInvoiceHeader header = FHeader;
    const std::vector<TAPInvoiceLine> lines = FLines;
    const std::vector<TAPExpenseLine> expenses = FExpenses;
    const std::vector<TAPDownPaymentUse> downPayments = FDownPayments;
    const TAPInvoiceSavedState before{FNew,        FHeader, FStoredLines, FStoredDownPayments, FOpenedFingerprint,
                                      FProposedNo, entered, NumberFromRecurring};
    try {
        CheckBeforeSave();
        CostLines();
        RunInSavepoint(*FSQL, [&] {
            FHeader.SequenceNo = NumberToSave(entered, STR_FORMNO.Text());
            // A new document's row in the transaction history: 80 a purchase invoice, 135 a receipt.
            StampSavedDocument(*FSQL, FHeader.IsInvoice ? 80 : 135, FHeader.GLHistID, FHeader.BranchCodeID,
                               FHeader.TransactionID);
            LockReceipts();
            LockOrdersAndCheckReceived();
            WriteNumberedHeader();
            if (FNew)
                WriteRecurringLink();
            WriteLines();
            // What the documents of the kind took of the projects' items, this one's lines as
            // written included, against their budgets.
            FProjectJob->CheckDocumentBudget(Statement("project budget"));
            {
                QSet<int> orders = OrdersOfLines();
                for (const TAPInvoiceLine& l : FStoredLines)
                    if (l.POID > 0)
                        orders.insert(l.POID);
                UpdateOrdersReceived(Statement("orders received"), orders);
            }
            WriteDownPayments();
            RecalculateOrderDownPayments(DownPaymentOrders());
            WriteSerialNumbers();
            UpdateReceiptsFromBill();
            Post();
            RecalculateOwing();
            // A number a recurring schedule gave is the schedule's, not the series'.
            if (FNew && !IsReposting && !NumberFromRecurring && !FNextNumberLeftToCaller)
                FNextNumber.Store(*FNumbering, FSQL.get(), FHeader.SequenceNo);
            AdvanceDefaultPeriodUnlessHeld(FDatabase, FTransaction, *FSQL, FHeader.InvoiceDate);
        });
    } catch (...) {
        FSQL->Close();
        FHeader = header;
        FLines = lines;
        FExpenses = expenses;
        FDownPayments = downPayments;
        FNextNumber.PutBack(*FNumbering, FSQL.get());
        // Refused for a total that moved, the document shows the total it has now.
        if (std::exchange(FTotalMoved, false))
            Recompute();
        throw;
    }
    FNextNumber.Saved();
    FRecurringMarkUndone = false;
    if (FNew)
        PurchaseVendorMemory::RememberVendor(*FSQL, FDatabase,
                                             FReceiveItem ? PurchaseVendorMemory::ReceiveItemModule
                                                          : PurchaseVendorMemory::PurchaseInvoiceModule,
                                             FHeader.VendorID);
    FUncommitted.Keep(before);
    KeepAsStored(FHeader.SequenceNo, EnteredSequenceNo);
    NumberFromRecurring = false;
    FStoredLines = FLines;
    FStoredDownPayments = FDownPayments;
    FOpenedFingerprint = Fingerprint(FHeader.APInvoiceID);
    FLoadedAPAccount = FHeader.APAccount;
    if (OnSetCaptionForm)
        OnSetCaptionForm((FReceiveItem ? QStringLiteral("Receive Item ") : QStringLiteral("Purchase Invoice ")) +
                         FHeader.SequenceNo);
    return true;
}

void TdmAPInvoice::SaveAndCommit()
{
    // A document saved earlier in the transaction is committed even when nothing changed since.
    SaveAndCommitNumbered([this] { return SaveInvoice(); }, [] { return true; }, OnBeforeCommit);
    FSerialEntryHistIDs.clear();
    FEditing = false;
}

// The save was rolled back: the document as entered stays, counted as not saved, so that the
// next save stores it whole (a new document again as new, with new journal and history keys).
void TdmAPInvoice::RestoreUncommittedSave(const TAPInvoiceSavedState* kept)
{
    if (kept) {
        const TAPInvoiceSavedState& u = *kept;
        // A new bill proposes again the number its save chose or the one it proposed before (see
        // RestoreProposedNumber); a number a recurring schedule gave stays the schedule's.
        RestoreProposedNumber(u.New && !u.NumberFromRecurring, u.ProposedNo, u.EnteredNo, u.Header.SequenceNo,
                              FHeader.SequenceNo, FProposedNo, EnteredSequenceNo);
        RestoreStoredKeys(u.New, u.Header, FHeader);
        FStoredLines = u.StoredLines;
        FStoredDownPayments = u.StoredDownPayments;
        FOpenedFingerprint = u.Fingerprint;
        FLoadedAPAccount = u.New ? QString() : u.Header.APAccount;
        NumberFromRecurring = u.NumberFromRecurring;
        // The scheduled row's mark, written when the bill was filled from it, went too.
        if (u.New && FHeader.RecurringID > 0)
            FRecurringMarkUndone = true;
    }
    FNextNumber.Forget();
    // The row locks went with the transaction, and so did the rows of the serial-number entry.
    FSerialEntryHistIDs.clear();
    FEditing = false;
    // Only a save undone leaves something to store again: a commit that carried none leaves the
    // document as unchanged as it was.
    if (kept)
        FModified = true;
}

void TdmAPInvoice::Cancel()
{
    const int id = FNew ? -1 : FHeader.APInvoiceID;
    if (FOwnTransaction && FTransaction->InTransaction())
        FTransaction->Rollback();
    FSerialEntryHistIDs.clear();
    StartTransaction();
    OpenInvoice(id);
}

// ---- billing receipts of goods

// What of a receipt line no bill has billed, without this invoice's line `self`, in base units.
Currency TdmAPInvoice::ReceiptLineLeft(const TAPInvoiceLine& l, int self)
{
    TIBSQL& q = Statement("receipt left");
    // What the receipt took in, less what other bills billed and what went back to the vendor.
    ExecSQLValues(q, QStringLiteral("select coalesce(r.QUANTITY * r.UNITRATIO, 0), (select coalesce(sum(b.QUANTITY * "
                                    "b.UNITRATIO), 0) from APITMDET b where b.RIID = r.APINVOICEID and b.RISEQ = r.SEQ and "
                                    "b.APINVOICEID <> ?), (select coalesce(sum(cast(d.QUANTITY * iif(coalesce(d.UNITRATIO, "
                                    "0) = 0, 1, d.UNITRATIO) as numeric(18, 4))), 0) from APRETDET d where d.INVRI = "
                                    "r.APINVOICEID and d.INVOICESEQ = r.SEQ) from APITMDET r where r.APINVOICEID = ? and "
                                    "r.SEQ = ?"),
                  {FHeader.APInvoiceID, l.RIID, l.RISeq});
    Currency left;
    if (!q.Eof())
        left = CurOf(q, 0) - CurOf(q, 1) - CurOf(q, 2);
    q.Close();
    for (int j = 0; j < int(FLines.size()); ++j) {
        const TAPInvoiceLine& other = FLines[size_t(j)];
        if (j != self && other.RIID == l.RIID && other.RISeq == l.RISeq)
            left -= other.Quantity * other.UnitRatio;
    }
    return left;
}

// The receipts the bill bills are held, and what each of their lines has left is read again
// now that no other bill can take it meanwhile.
void TdmAPInvoice::LockReceipts()
{
    QSet<int> held;
    for (const TAPInvoiceLine& l : FLines) {
        if (l.RIID <= 0 || held.contains(l.RIID))
            continue;
        held.insert(l.RIID);
        TIBSQL& q = Statement("receipt lock");
        if (!FPoster.LockRecord(q, l.RIID, true))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        q.Close();
    }
    for (int i = 0; i < int(FLines.size()); ++i) {
        const TAPInvoiceLine& l = FLines[size_t(i)];
        if (l.RIID <= 0)
            continue;
        const Currency left = ReceiptLineLeft(l, i);
        if (l.Quantity * l.UnitRatio > left)
            throw Exception(Format(MSG_QTYALLOWINWOE.Text(),
                                   {FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"),
                                                    (left / CurrOrOne(l.UnitRatio)).Raw(), FormatSettings()) +
                                    QLatin1Char(' ') + l.ItemUnit}));
    }
}

void TdmAPInvoice::CopyReceiveItem(int riID)
{
    if (!FHeader.IsInvoice || FHeader.IsDownPayment)
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {STR_ITEM.Text()}));
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select VENDORID, SEQUENCENO, coalesce(INCLUSIVETAX, 0) from APINV where APINVOICEID = ? "
                                    "and POSTED = 0"),
                  {riID});
    const int vendor = q.Eof() ? 0 : IntOf(q, 0);
    const QString number = q.Eof() ? QString() : q.Fields(1).AsString();
    const bool inclusive = !q.Eof() && IntOf(q, 2) == 1;
    q.Close();
    if (vendor <= 0)
        throw Exception(MSG_DATAHASDELETE.Text());
    if (FHeader.VendorID <= 0)
        SetVendorID(vendor);
    else if (vendor != FHeader.VendorID)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_VENDOR.Text()}));
    BeginEdit();
    if (!FPoster.LockRecord(q, riID, true)) {
        q.Close();
        throw Exception(Format(MSG_PI_INVOICE_BEING_EDITED.Text(), {number}));
    }
    q.Close();
    ExecSQLValues(q, QStringLiteral("select r.SEQ, r.ITEMNO, r.ITEMOVDESC, r.ITEMUNIT, r.UNITRATIO, r.BRUTOUNITPRICE, "
                                    "r.ITEMDISCPC, r.TAXCODES, r.WAREHOUSEID, r.DEPTID, r.PROJECTID, r.ITEMCOSTBASE, r.POID, "
                                    "r.POSEQ, r.JOBID, (select h.COST from ITEMHIST h where h.ITEMHISTID = r.ITEMHISTID) "
                                    "from APITMDET r where r.APINVOICEID = ? order by r.SEQ"),
                  {riID});
    std::vector<TAPInvoiceLine> taken;
    for (; !q.Eof(); q.Next()) {
        TAPInvoiceLine l;
        l.Seq = 0; // not new: the item's proposals are not taken
        l.RISeq = q.Fields(0).AsInteger();
        l.ItemNo = q.Fields(1).AsString();
        l.Description = q.Fields(2).AsString();
        l.ItemUnit = q.Fields(3).AsString();
        l.UnitRatio = RateOf(q, 4);
        l.BrutoUnitPrice = CurOf(q, 5);
        l.ItemDiscPC = q.Fields(6).AsString();
        l.TaxCodes = q.Fields(7).AsString().trimmed();
        l.WarehouseID = DocumentFields::WarehouseOf(q, 8);
        l.DeptID = IntOf(q, 9);
        l.ProjectID = IntOf(q, 10);
        l.ReceivedUnitCost = CurOf(q, 11);
        l.ReceivedRatio = l.UnitRatio;
        l.ReceivedBaseCost = ReceivedPieceCost(q.Fields(15), l.ReceivedUnitCost, l.UnitRatio);
        l.RIID = riID;
        // The order line the goods were ordered on: the bill bills it too (it takes no goods in).
        l.POID = IntOf(q, 12);
        l.POSeq = IntOf(q, 13);
        l.JobID = IntOf(q, 14);
        taken.push_back(l);
    }
    q.Close();
    for (TAPInvoiceLine& l : taken) {
        const Currency ratio = l.UnitRatio;
        LoadItem(l);
        l.UnitRatio = ratio;
        const Currency left = ReceiptLineLeft(l, -1);
        if (left.Raw() <= 0)
            continue;
        l.Quantity = left / CurrOrOne(l.UnitRatio);
        l.Seq = FNextSeq++;
        PriceLine(l);
        FLines.push_back(l);
    }
    // The down payments of the orders met that the bill does not use yet.
    QList<int> orders;
    for (const TAPInvoiceLine& l : taken)
        if (l.POID > 0 && !orders.contains(l.POID))
            orders << l.POID;
    for (int poID : orders)
        AddUnusedDownPaymentsOfPO(poID, true);
    // Prices the receipt took with their taxes in are billed with them in: the bill is tax
    // inclusive too, and every line is split again.
    if (inclusive && FHeader.InvoiceIsTaxable && !FHeader.InclusiveTax) {
        FHeader.InclusiveTax = true;
        for (TAPInvoiceLine& l : FLines)
            PriceLine(l);
    }
    Recompute();
}

// ---- expenses charged to another vendor

void TdmAPInvoice::SetExpenseChargeToVendor(int i, bool charge)
{
    if (i < 0 || i >= int(FExpenses.size()))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_EXPENSE.Text()}));
    if (charge && (!FHeader.IsInvoice || FHeader.ExpensesOfBillID > 0))
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {STR_EXPENSE.Text()}));
    BeginEdit();
    TAPExpenseLine& e = FExpenses[size_t(i)];
    e.ChargeToVendor = charge;
    if (charge)
        e.AllocToItemCost = true;
    Recompute();
}

void TdmAPInvoice::SetFreight(Currency amount, const QString& account)
{
    const QString a = account.trimmed();
    if (amount.Raw() != 0 && !FHeader.IsInvoice)
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {T_FREIGHT.Text()}));
    if (!a.isEmpty() &&
        !SelectExists(*FSQL, QStringLiteral("select 1 from GLACCNT g where g.GLACCOUNT = ? and g.ACCOUNTTYPE not in (7, 8, 13) and "
                                            "coalesce(g.SUSPENDED, 0) = 0 and not exists (select 1 from GLACCNT c where c.PARENTACCOUNT = "
                                            "g.GLACCOUNT) and (g.CURRENCYID is null or g.CURRENCYID = ?)"),
                      {a, FHomeCurrency}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {T_FREIGHTACCOUNT.Text() + QStringLiteral(" '") + a + QLatin1Char('\'')}));
    BeginEdit();
    FHeader.Freight = amount;
    FHeader.FreightAccount = amount.Raw() == 0 && a.isEmpty() ? QString() : a;
    Recompute();
}

void TdmAPInvoice::SetTemplateID(int templateID)
{
    if (templateID > 0 && !SelectExists(*FSQL, QStringLiteral("select 1 from TEMPLATE where TEMPLATEID = ? and TEMPLATETYPE = ?"),
                                        {templateID, FHeader.IsInvoice ? 4 : 5}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {Str_Template.Text()}));
    BeginEdit();
    FHeader.TemplateID = templateID > 0 ? templateID : FDefaultTemplate;
}

void TdmAPInvoice::SetChargedVendorID(int vendorID)
{
    if (vendorID > 0) {
        if (!FHeader.IsInvoice)
            throw Exception(Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {STR_VENDOR.Text()}));
        TIBSQL& q = *FSQL;
        ExecSQLValues(q, QStringLiteral("select coalesce(SUSPENDED, 0), NAME from PERSONDATA where ID = ? and PERSONTYPE = 1"),
                      {vendorID});
        const bool found = !q.Eof();
        const bool suspended = found && IntOf(q, 0) == 1;
        const QString name = found ? q.Fields(1).AsString() : QString();
        q.Close();
        // The bill's own vendor is owed the bill; it is not charged on to itself.
        if (!found || vendorID == FHeader.VendorID)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_VENDOR.Text()}));
        if (suspended)
            throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {STR_VENDOR.Text() + QLatin1Char(' ') + name}));
    }
    BeginEdit();
    FHeader.ChargedVendorID = std::max(vendorID, 0);
}

void TdmAPInvoice::SetExpensesOfBill(const QString& billNo, const QString& differenceAccount)
{
    const QString number = billNo.trimmed();
    if (number.contains(QLatin1Char('\'')))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {strInvoiceNo.Text()}));
    if (!number.isEmpty() && (!FHeader.IsInvoice || FHeader.VendorID <= 0))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_VENDOR.Text()}));
    TIBSQL& q = *FSQL;
    const QString account = differenceAccount.trimmed();
    if (!account.isEmpty()) {
        if (!SelectExists(q, QStringLiteral("select 1 from GLACCNT where GLACCOUNT = ? and coalesce(ACCOUNTTYPE, 0) not "
                                            "in (7, 8, 13)"),
                          {account}))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {STR_ACCOUNT.Text() + QStringLiteral(" '") + account +
                                                                         QLatin1Char('\'')}));
        FPoster.CheckAccountNotParent(q, account);
    }
    BeginEdit();
    if (number.isEmpty()) {
        FHeader.ExpensesOfBillID = 0;
        FHeader.ExpensesOfBillNo.clear();
        FHeader.ExpensesOfBillAccount = account;
        Recompute();
        return;
    }
    // A purchase invoice that charged its expenses to this vendor, and that no other bill of it
    // names yet (one stored by another clerk and not committed waits on the hold below).
    ExecSQLValues(q, QStringLiteral("select a.APINVOICEID, a.SEQUENCENO from APINV a where a.POSTED = 1 and a.INVOICENO = ? "
                                    "and a.SHIPVENDID = ? and a.APINVOICEID <> ? and not exists (select 1 from APINV o "
                                    "where o.EXPENSESOFBILLID = a.APINVOICEID and o.APINVOICEID <> ?)"),
                  {number, FHeader.VendorID, FHeader.APInvoiceID, FHeader.APInvoiceID});
    const int id = q.Eof() ? 0 : IntOf(q, 0);
    const QString sequence = q.Eof() ? QString() : q.Fields(1).AsString();
    q.Close();
    if (id <= 0)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(),
                               {strInvoiceNo.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')}));
    if (!FPoster.LockRecord(q, id, true)) {
        q.Close();
        throw Exception(Format(MSG_PI_INVOICE_BEING_EDITED.Text(), {sequence}));
    }
    q.Close();
    FHeader.ExpensesOfBillID = id;
    FHeader.ExpensesOfBillNo = number;
    FHeader.ExpensesOfBillAccount = account;
    // This bill's expenses are the charged ones billed: none of them goes into stock again.
    for (TAPExpenseLine& e : FExpenses)
        e.AllocToItemCost = e.ChargeToVendor = false;
    FHeader.ChargedVendorID = 0;
    Recompute();
}

void TdmAPInvoice::SetExpensesJournalDateType(int type)
{
    BeginEdit();
    FHeader.ExpensesJournalDateType = type == 0 ? 0 : 1;
}

// What the bill of charged expenses bills differs, per account, from what the charged bill
// charged: the accounts are cleared of it against the difference account.
void TdmAPInvoice::AddExpensesOfBillLines(TJurnalLineList& lines)
{
    const TAPInvoiceHeader& h = FHeader;
    if (h.ExpensesOfBillID <= 0 || !h.IsInvoice)
        return;
    TIBSQL& q = Statement("charged bill");
    std::map<QString, Currency> difference;
    ExecSQLValues(q, QStringLiteral("select e.GLACCOUNT, e.GLAMOUNT, a.RATE, coalesce(a.RATETYPE, 0), coalesce(p.CURRENCYID, "
                                    "0) from APINVDET e join APINV a on a.APINVOICEID = e.APINVOICEID left join PERSONDATA p "
                                    "on p.ID = a.VENDORID where e.APINVOICEID = ? and e.CHARGETOVENDOR = 1"),
                  {h.ExpensesOfBillID});
    for (; !q.Eof(); q.Next()) {
        const Currency amount = CurOf(q, 1);
        const int currency = IntOf(q, 4);
        const bool foreign = currency > 0 && FHomeCurrency > 0 && currency != FHomeCurrency;
        difference[q.Fields(0).AsString()] += foreign ? ConvertAmount(amount, RateOf(q, 2), IntOf(q, 3)) : amount;
    }
    q.Close();
    ExecSQLValues(q, QStringLiteral("select INVOICEDATE from APINV where APINVOICEID = ?"), {h.ExpensesOfBillID});
    const TDateTime billDate = q.Eof() || q.Fields(0).IsNull() ? h.InvoiceDate : q.Fields(0).AsDateTime();
    q.Close();
    for (const TAPExpenseLine& e : FExpenses)
        difference[e.GLAccount] -= VendorForeign() ? ConvertAmount(e.Amount, h.Rate, h.RateType) : e.Amount;
    Currency total;
    for (const auto& [account, amount] : difference)
        total += amount;
    auto dated = [&](TJurnalLineRec l) {
        if (h.ExpensesJournalDateType == 0)
            l.TransDate = billDate;
        return l;
    };
    if (total.Raw() != 0)
        FPoster.AddOrMergeLine(lines, dated(JournalLine(h.ExpensesOfBillAccount, -total, -total)));
    for (const auto& [account, amount] : difference)
        if (amount.Raw() != 0)
            FPoster.AddOrMergeLine(lines, dated(JournalLine(account, amount, amount)));
}

// ---- receipts of goods re-priced by their bill

void TdmAPInvoice::SetUpdateByBillType(int type)
{
    if (FHeader.IsInvoice || type < 0 || type > 2)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    BeginEdit();
    FHeader.UpdateByBillType = type;
}

// A receipt that this bill alone bills and that is to follow its bill (type 0, or type 2 billed
// in the receipt's own month) takes the billed costs as its prices and is posted again at them
// in this transaction; the bill then takes the goods off unbilled goods at that cost and posts
// no difference. Another receipt stays as received and the bill posts the difference.
void TdmAPInvoice::UpdateReceiptsFromBill()
{
    if (!FHeader.IsInvoice)
        return;
    QList<int> receipts;
    for (const TAPInvoiceLine& l : FLines)
        if (l.RIID > 0 && !receipts.contains(l.RIID))
            receipts << l.RIID;
    for (const int riID : receipts) {
        TIBSQL& q = Statement("receipt to follow");
        ExecSQLValues(q, QStringLiteral("select coalesce(UPDATEBYBILLTYPE, 1), INVOICEDATE from APINV where APINVOICEID = ?"),
                      {riID});
        const int type = q.Eof() ? 1 : IntOf(q, 0);
        const TDateTime received = q.Eof() ? FHeader.InvoiceDate : q.Fields(1).AsDateTime();
        q.Close();
        const bool sameMonth = YearOfDate(received) == YearOfDate(FHeader.InvoiceDate) &&
                               MonthOfDate(received) == MonthOfDate(FHeader.InvoiceDate);
        if (type == 1 || (type == 2 && !sameMonth))
            continue;
        if (SelectExists(q, QStringLiteral("select 1 from APITMDET where RIID = ? and APINVOICEID <> ?"),
                         {riID, FHeader.APInvoiceID}))
            continue;
        TdmAPInvoice receipt(nullptr, true, FUserID, FTransaction, FDatabase);
        receipt.IsInternalUpdate = true;
        // Posted again as it is stored: its lines keep their ratios.
        receipt.SetIsUpdateRatio(false);
        receipt.IsRegisterEvent = false;
        receipt.ConnectDatabase();
        receipt.OpenInvoice(riID);
        bool changed = false;
        for (const TAPInvoiceLine& l : FLines) {
            if (l.RIID != riID)
                continue;
            for (int i = 0; i < receipt.LineCount(); ++i) {
                const TAPInvoiceLine& r = receipt.Line(i);
                if (r.Seq != l.RISeq)
                    continue;
                // The billed cost of one of the receipt line's units, in the document currency.
                const Currency cost = l.ItemCost * r.UnitRatio / CurrOrOne(l.UnitRatio);
                if (cost != r.BrutoUnitPrice || !r.ItemDiscPC.isEmpty() || !r.TaxCodes.isEmpty()) {
                    receipt.SetLineDiscount(i, QString());
                    receipt.SetLineTaxCodes(i, QString());
                    receipt.SetLinePrice(i, cost);
                    changed = true;
                }
            }
        }
        if (VendorForeign() && receipt.Header().Rate != FHeader.Rate) {
            receipt.SetRate(FHeader.Rate);
            changed = true;
        }
        if (!changed)
            continue;
        receipt.SaveInvoice();
        // The goods come off unbilled goods at the receipt's new cost.
        TIBSQL& c = Statement("receipt cost");
        for (TAPInvoiceLine& l : FLines) {
            if (l.RIID != riID)
                continue;
            ExecSQLValues(c, QStringLiteral("select r.ITEMCOSTBASE, r.UNITRATIO, (select h.COST from ITEMHIST h where "
                                            "h.ITEMHISTID = r.ITEMHISTID) from APITMDET r where r.APINVOICEID = ? and "
                                            "r.SEQ = ?"),
                          {riID, l.RISeq});
            if (!c.Eof()) {
                l.ReceivedUnitCost = CurOf(c, 0);
                l.ReceivedRatio = RateOf(c, 1);
                l.ReceivedBaseCost = ReceivedPieceCost(c.Fields(2), l.ReceivedUnitCost, l.ReceivedRatio);
            }
            c.Close();
        }
    }
}

// ---- lines from purchase orders

void UpdateOrdersReceived(TIBSQL& q, const QSet<int>& poIDs)
{
    for (const int poID : poIDs) {
        if (poID <= 0)
            continue;
        try {
            ExecSQLValues(q, QStringLiteral("update PODET p set p.QTYRECV = (select cast(coalesce(sum(d.QUANTITY * "
                                            "d.UNITRATIO), 0) as numeric(18, 4)) from APITMDET d where d.POID = p.POID and "
                                            "d.POSEQ = p.SEQ and d.RIID is null) / coalesce(nullif(p.UNITRATIO, 0), 1) where "
                                            "p.POID = ?"),
                          {poID});
        } catch (const std::exception& e) {
            q.Close();
            // What comes in moves the items' quantities on order: an item another clerk's order is
            // moving right now, not yet committed, holds this save back.
            if (IsRowLockConflict(e))
                throw Exception(FormatEditedByOtherMsg(STR_ITEM.Text(), QString()));
            throw;
        }
        q.Close();
    }
}

// The order is held (row lock, no wait) until the transaction ends: whoever else takes goods in
// on it waits for this document's commit, and then reads what it received.
void TdmAPInvoice::LockOrder(int poID, const QString& number)
{
    TIBSQL& q = Statement("order lock");
    if (!SelectExists(q, QStringLiteral("select 1 from PO where POID = ?"), {poID}))
        throw Exception(MSG_DATAHASDELETE.Text());
    try {
        ExecSQLValues(q, QStringLiteral("update PO set POID = POID where POID = ?"), {poID});
        q.Close();
    } catch (const std::exception& e) {
        q.Close();
        if (IsRowLockConflict(e) || IsLockConflictError(e))
            throw Exception(Format(MSG_PI_ORDER_BEING_EDITED.Text(), {number}));
        throw;
    }
}

QSet<int> TdmAPInvoice::OrdersOfLines() const
{
    QSet<int> orders;
    for (const TAPInvoiceLine& l : FLines)
        if (l.POID > 0 && l.RIID <= 0)
            orders.insert(l.POID);
    return orders;
}

// Every order the document takes goods in on, or took them in on when it was opened, is held;
// then no line may receive more than its order line has left after what the other documents
// received on it (committed: the others that are not wait on the hold).
void TdmAPInvoice::LockOrdersAndCheckReceived()
{
    QSet<int> orders = OrdersOfLines();
    for (const TAPInvoiceLine& l : FStoredLines)
        if (l.POID > 0 && l.RIID <= 0)
            orders.insert(l.POID);
    // The orders whose down payments the invoice bills or uses, now or as stored.
    orders.unite(DownPaymentOrders());
    QList<int> sorted = orders.values();
    std::sort(sorted.begin(), sorted.end());
    for (const int poID : sorted)
        LockOrder(poID, SelectText(Statement("order number"), QStringLiteral("select PONO from PO where POID = ?"), {poID}));
    QSet<QPair<int, int>> checked;
    for (const TAPInvoiceLine& l : FLines) {
        if (l.POID <= 0 || l.RIID > 0 || IsDownPaymentLine(l) || checked.contains({l.POID, l.POSeq}))
            continue;
        checked.insert({l.POID, l.POSeq});
        TIBSQL& q = Statement("order line left");
        ExecSQLValues(q, QStringLiteral("select p.QUANTITY * coalesce(nullif(p.UNITRATIO, 0), 1), coalesce(nullif("
                                        "p.UNITRATIO, 0), 1), p.ITEMUNIT, (select coalesce(sum(d.QUANTITY * d.UNITRATIO), 0) "
                                        "from APITMDET d where d.POID = p.POID and d.POSEQ = p.SEQ and d.RIID is null and "
                                        "d.APINVOICEID <> ?) from PODET p where p.POID = ? and p.SEQ = ?"),
                      {FHeader.APInvoiceID, l.POID, l.POSeq});
        if (q.Eof()) {
            q.Close();
            throw Exception(MSG_DATAHASDELETE.Text());
        }
        const Currency ordered = CurOf(q, 0);
        const Currency ratio = CurOf(q, 1);
        const QString unit = q.Fields(2).AsString();
        const Currency others = CurOf(q, 3);
        q.Close();
        Currency mine;
        for (const TAPInvoiceLine& m : FLines)
            if (m.POID == l.POID && m.POSeq == l.POSeq && m.RIID <= 0)
                mine += m.Quantity * m.UnitRatio;
        const Currency left = ordered - others;
        if (mine > left)
            throw Exception(Format(MSG_QTYALLOWINWOE.Text(),
                                   {FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), (left / ratio).Raw(),
                                                    FormatSettings()) +
                                    QLatin1Char(' ') + unit}));
    }
}

void TdmAPInvoice::AddProjectLines(const std::function<void()>& add)
{
    if (FHeader.IsDownPayment)
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {strDownPayment.Text()}));
    BeginEdit();
    AddLinesOrRestore(FLines, FNextSeq, add, [this] { Recompute(); });
}

void TdmAPInvoice::GetFromProjectJob(const QStringList& jobs)
{
    if (!jobs.isEmpty())
        AddProjectLines([&] { FProjectJob->AddJobItems(Statement("project lines"), jobs); });
}

void TdmAPInvoice::GetFromProjectBudget(const QStringList& budgetItems)
{
    if (!budgetItems.isEmpty())
        AddProjectLines([&] { FProjectJob->AddBudgetItems(Statement("project lines"), budgetItems); });
}

void TdmAPInvoice::GetFromPOs(const QStringList& poNumbers)
{
    if (FHeader.IsDownPayment)
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {strDownPayment.Text()}));
    if (FHeader.VendorID <= 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_VENDOR.Text()}));
    BeginEdit();
    const bool foreign = VendorForeign();
    // Refused on the way (an order held by another clerk), the invoice stays as it was.
    const TAPInvoiceHeader header = FHeader;
    const std::vector<TAPInvoiceLine> linesBefore = FLines;
    const std::vector<TAPExpenseLine> expensesBefore = FExpenses;
    const std::vector<TAPDownPaymentUse> downPaymentsBefore = FDownPayments;
    const int nextSeq = FNextSeq, nextExpenseSeq = FNextExpenseSeq;
    try {
        for (const QString& raw : poNumbers) {
            const QString number = raw.trimmed();
            if (number.isEmpty())
                continue;
            TIBSQL& q = *FSQL;
            ExecSQLValues(q, QStringLiteral("select POID, DESCRIPTION, coalesce(INCLUSIVETAX, 0), RATE, coalesce(FREIGHT, 0), "
                                            "FREIGHTACCNT, TERMID, SHIPVIA, FOB from PO where PONO = ? and VENDORID = ?"),
                          {number, FHeader.VendorID});
            if (q.Eof()) {
                q.Close();
                throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_PO.Text() + QStringLiteral(" '") + number +
                                                                             QLatin1Char('\'')}));
            }
            const int poID = IntOf(q, 0);
            const QString description = q.Fields(1).AsString();
            const bool inclusive = IntOf(q, 2) == 1;
            const Currency rate = CurOf(q, 3);
            const Currency freight = CurOf(q, 4);
            const QString freightAccount = q.Fields(5).AsString();
            const int terms = IntOf(q, 6), shipVia = IntOf(q, 7);
            const QString fob = q.Fields(8).AsString();
            q.Close();
            LockOrder(poID, number);
            // The first order's terms and shipment stand for the bill.
            if (!FHeader.GetFromPO) {
                if (terms > 0)
                    FHeader.TermsID = terms;
                if (shipVia > 0)
                    FHeader.ShipVia = shipVia;
                if (!fob.isEmpty())
                    FHeader.FOB = fob.left(20);
            }
            TIBSQL& d = Statement("order lines");
            ExecSQLValues(d, QStringLiteral("select p.SEQ, p.ITEMNO, p.ITEMOVDESC, p.QUANTITY * coalesce(nullif(p.UNITRATIO, "
                                            "0), 1), p.ITEMUNIT, coalesce(nullif(p.UNITRATIO, 0), 1), p.BRUTOUNITPRICE, "
                                            "p.ITEMDISCPC, p.TAXCODES, p.DEPTID, p.PROJECTID, (select coalesce(sum(a.QUANTITY * "
                                            "a.UNITRATIO), 0) from APITMDET a where a.POID = p.POID and a.POSEQ = p.SEQ and "
                                            "a.RIID is null and a.APINVOICEID <> ?), p.JOBID from PODET p where p.POID = ? "
                                            "and coalesce(p.CLOSED, 0) = 0 order by p.SEQ"),
                          {FHeader.APInvoiceID, poID});
            std::vector<TAPInvoiceLine> taken;
            for (; !d.Eof(); d.Next()) {
                TAPInvoiceLine l;
                l.Seq = 0; // not new: the order's price and units stand, not the item card's
                l.POID = poID;
                l.POSeq = d.Fields(0).AsInteger();
                l.ItemNo = d.Fields(1).AsString();
                l.Description = d.Fields(2).AsString();
                Currency left = CurOf(d, 3) - CurOf(d, 11);
                l.ItemUnit = d.Fields(4).AsString();
                l.UnitRatio = CurOf(d, 5);
                l.BrutoUnitPrice = CurOf(d, 6);
                l.ItemDiscPC = d.Fields(7).AsString();
                l.TaxCodes = d.Fields(8).AsString().trimmed();
                l.DeptID = IntOf(d, 9);
                l.ProjectID = IntOf(d, 10);
                l.JobID = IntOf(d, 12);
                for (const TAPInvoiceLine& m : FLines)
                    if (m.POID == poID && m.POSeq == l.POSeq && m.RIID <= 0)
                        left -= m.Quantity * m.UnitRatio;
                if (left.Raw() <= 0)
                    continue;
                l.Quantity = left / l.UnitRatio;
                taken.push_back(l);
            }
            d.Close();
            for (TAPInvoiceLine& l : taken) {
                const Currency ratio = l.UnitRatio;
                LoadItem(l);
                l.UnitRatio = ratio;
                l.Seq = FNextSeq++;
                FLines.push_back(l);
            }
            if (!FHeader.GetFromPO || FHeader.PurchaseOrderNo.isEmpty())
                FHeader.PurchaseOrderNo = number;
            FHeader.GetFromPO = true;
            if (FHeader.Description.isEmpty())
                FHeader.Description = description.left(2000);
            if (FHeader.IsInvoice && inclusive && FHeader.InvoiceIsTaxable)
                FHeader.InclusiveTax = true;
            if (foreign && rate.Raw() > 0)
                FHeader.Rate = rate;
            if (FHeader.IsInvoice && freight.Raw() != 0 && !freightAccount.isEmpty())
                AppendExpense(freightAccount, freight);
            // What the order's down-payment invoices billed and no invoice used yet.
            AddUnusedDownPaymentsOfPO(poID, false);
        }
    } catch (...) {
        FHeader = header;
        FLines = linesBefore;
        FExpenses = expensesBefore;
        FDownPayments = downPaymentsBefore;
        FNextSeq = nextSeq;
        FNextExpenseSeq = nextExpenseSeq;
        Recompute();
        throw;
    }
    for (TAPInvoiceLine& l : FLines)
        PriceLine(l);
    Recompute();
}

void TdmAPInvoice::DeletePOLines()
{
    BeginEdit();
    FLines.erase(std::remove_if(FLines.begin(), FLines.end(),
                                [](const TAPInvoiceLine& l) { return l.POID > 0 && l.RIID <= 0; }),
                 FLines.end());
    FHeader.GetFromPO = false;
    FHeader.CashDiscPC.clear();
    FHeader.CashDiscount = Currency();
    Recompute();
}

// ------------------------------------------------------------------ TdmPIinVendor

TdmPIinVendor::TdmPIinVendor(QObject* owner, TIBDatabase* database, int userID, int invoiceID,
                             TIBTransaction* transaction)
    : TdmAPInvoice(owner, false, userID, transaction, database), FInitialID(invoiceID)
{
    SetTransaction(transaction);
}

void TdmPIinVendor::SetTransaction(TIBTransaction* transaction)
{
    if (!transaction)
        return;
    FTransaction = transaction;
    FStatements.SetTransaction(transaction);
}

// ------------------------------------------------------------------ TdmAPInvoices

TdmAPInvoices::TdmAPInvoices(QObject* owner, bool receiveItem, int userID, TIBTransaction* transaction,
                             TIBDatabase* database)
    : TDocumentSession(owner, userID, transaction, database), FReceiveItem(receiveItem)
{
}

TdmAPInvoices::~TdmAPInvoices() = default;

void TdmAPInvoices::ConnectDatabase()
{
    ConnectSession();
}

void TdmAPInvoices::DeleteInvoice(int apInvoiceID)
{
    DeleteInSession(FReceiveItem ? QStringLiteral("select 1 from USERS where USERID = ? and RECEIVEITEMD = 1")
                                 : QStringLiteral("select 1 from USERS where USERID = ? and PURCHASED = 1"),
                    MSG_NOTALLOW_DELETE.Text(), [&](TIBSQL& q) {
        if (!FPoster.LockRecord(q, apInvoiceID, true))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        ExecSQLValues(q, QStringLiteral("select INVOICEDATE, SEQUENCENO, TRANSACTIONID, BRANCHCODEID, POSTED, INVOICENO "
                                        "from APINV where APINVOICEID = ?"),
                      {apInvoiceID});
        const TDateTime date = q.Fields(0).AsDateTime();
        const QString number = q.Fields(1).AsString();
        const int transactionID = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
        const int branchCodeID = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
        const bool purchaseInvoice = !q.Fields(4).IsNull() && q.Fields(4).AsInteger() == 1;
        const QString invoiceNo = q.Fields(5).AsString();
        q.Close();
        // An accountant deletes only what he entered himself.
        CheckOwnTransaction(q, transactionID);
        // A vendor's opening balance goes with its card (clearing the balance there), never
        // as a purchase invoice: the card would be left naming a bill that is gone.
        if (purchaseInvoice && TAPInvoice::IsVendorOpeningBalance(apInvoiceID, q))
            throw Exception(Format(MSG_PI_OPENING_BALANCE.Text(), {STR_VENDOR.Text()}));
        if (!DeleteFromPR &&
            SelectExists(q, QStringLiteral("select 1 from APINV where APINVOICEID = ? and INVFROMPR = 1"), {apInvoiceID}))
            throw Exception(DebitMemoText::RETURNED_INVOICE_LOCKED.Text());
        // The documents that would be left without it, in this order, each told with the
        // document's own bill number: its payments, its returns, the bills of a receipt, the
        // invoices that used a down payment, the bill whose expenses it charged.
        if (SelectExists(q, QStringLiteral("select 1 from APINVCHQ where APINVOICEID = ?"), {apInvoiceID}))
            throw Exception(Format(MSG_INVOICE_PAYMENT_EXISTS.Text(), {invoiceNo}));
        if (SelectExists(q, QStringLiteral("select 1 from APRETURN where APINVOICEID = ?"), {apInvoiceID}))
            throw Exception(Format(MSG_PI_RETURN_EXISTS.Text(), {invoiceNo}));
        if (SelectExists(q, QStringLiteral("select 1 from APITMDET where RIID = ?"), {apInvoiceID}))
            throw Exception(Format(MSG_PI_BILLS_EXIST.Text(), {invoiceNo}));
        if (SelectExists(q, QStringLiteral("select 1 from APDPDET where DPID = ?"), {apInvoiceID}))
            throw Exception(Format(MSG_DO_INVOICE_EXISTS.Text(), {strDownPayment.Text() + QLatin1Char(' ') + invoiceNo}));
        ExecSQLValues(q, QStringLiteral("select first 1 INVOICENO from APINV where EXPENSESOFBILLID = ?"), {apInvoiceID});
        const bool charged = !q.Eof();
        const QString chargedAt = charged ? q.Fields(0).AsString() : QString();
        q.Close();
        if (charged)
            throw Exception(Format(MSG_PI_EXPENSES_USED_IN.Text(), {invoiceNo, chargedAt}));
        CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, date, false);
        // The orders it took goods in on get back what it received: held first, so that no
        // other document counts on them meanwhile.
        QSet<int> orders;
        // ... and so do the orders whose down payments it billed or used.
        ExecSQLValues(q, QStringLiteral("select p.POID, p.PONO from PO p where p.POID in (select d.POID from APITMDET d "
                                        "where d.APINVOICEID = ? and d.RIID is null) or p.POID in (select u.POID from "
                                        "APDPDET u where u.APINVOICEID = ?) order by p.POID"),
                      {apInvoiceID, apInvoiceID});
        QList<QPair<int, QString>> held;
        for (; !q.Eof(); q.Next())
            held.append({q.Fields(0).AsInteger(), q.Fields(1).AsString()});
        q.Close();
        for (const auto& [poID, poNo] : held) {
            try {
                ExecSQLValues(q, QStringLiteral("update PO set POID = POID where POID = ?"), {poID});
                q.Close();
            } catch (const std::exception& e) {
                q.Close();
                if (IsRowLockConflict(e) || IsLockConflictError(e))
                    throw Exception(Format(MSG_PI_ORDER_BEING_EDITED.Text(), {poNo}));
                throw;
            }
            orders.insert(poID);
        }
        // The recurring template it was made from is held too: the template's schedule gets the
        // invoice back as not made. A template deleted meanwhile holds nothing back.
        if (const int recurringID =
                SelectInteger(q, QStringLiteral("select coalesce(RECURRINGID, 0) from APINV where APINVOICEID = ?"),
                              {apInvoiceID});
            recurringID != 0) {
            TPost_Recurring recurring;
            if (!recurring.LockRecord(q, recurringID, false))
                throw Exception(MSG_CANNOT_LOCKED.Text());
        }
        // The receipts of goods it billed that follow their bills: those that always do (type 0),
        // and those that follow the bills of their own month (type 2) when this bill is of the
        // receipt's month and no bill of another month is left on it, whose difference was
        // posted against the receipt's price as it stands.
        QList<int> receipts;
        ExecSQLValues(q, QStringLiteral("select distinct d.RIID, coalesce(r.UPDATEBYBILLTYPE, 1), r.INVOICEDATE from "
                                        "APITMDET d join APINV r on r.APINVOICEID = d.RIID where d.APINVOICEID = ? and "
                                        "d.RIID is not null and coalesce(r.UPDATEBYBILLTYPE, 1) in (0, 2) order by d.RIID"),
                      {apInvoiceID});
        QList<int> byPeriod;
        for (; !q.Eof(); q.Next()) {
            const TDateTime received = q.Fields(2).AsDateTime();
            if (q.Fields(1).AsInteger() == 0)
                receipts << q.Fields(0).AsInteger();
            else if (YearOfDate(received) == YearOfDate(date) && MonthOfDate(received) == MonthOfDate(date))
                byPeriod << q.Fields(0).AsInteger();
        }
        q.Close();
        for (const int riID : byPeriod)
            if (!SelectExists(q, QStringLiteral("select 1 from APITMDET d join APINV b on b.APINVOICEID = d.APINVOICEID "
                                                "join APINV r on r.APINVOICEID = d.RIID where d.RIID = ? and "
                                                "d.APINVOICEID <> ? and (extract(year from b.INVOICEDATE) <> "
                                                "extract(year from r.INVOICEDATE) or extract(month from b.INVOICEDATE) "
                                                "<> extract(month from r.INVOICEDATE))"),
                              {riID, apInvoiceID}))
                receipts << riID;
        RunInSavepoint(q, [&] {
            const QList<TTakenSerial> taken = HoldNumbersBroughtIn(
                q, QStringLiteral("select ITEMHISTID from APITMDET where APINVOICEID = ? and ITEMHISTID is not null"),
                {apInvoiceID});
            ExecSQLValues(q, QStringLiteral("delete from SNHISTORY where ITEMHISTID in (select ITEMHISTID from APITMDET "
                                            "where APINVOICEID = ? and ITEMHISTID is not null)"),
                          {apInvoiceID});
            CheckNumbersNotGone(q, taken);
            // The deletion goes into the document's history.
            AddDeleteHistory(q, purchaseInvoice ? 80 : 135, branchCodeID, number, FUserID, transactionID);
            TItemList withdrawn;
            FPoster.DeleteInvoice(q, apInvoiceID, FUserID, withdrawn);
            RepriceBilledReceiveItems(q, receipts);
            UpdateOrdersReceived(q, orders);
            TRecalculateDP recalc(FTransaction, FDatabase, true);
            for (int poID : orders)
                recalc.AddOrder(poID);
            recalc.Execute();
        });
        return true;
    });
}

// A receipt of goods that follows its bills takes the cost its remaining bills billed (a receipt
// no bill bills any more stays as it is), and is posted again at it. Its remaining bills are then
// posted again as well: each takes its goods off unbilled goods at the receipt's new cost, so
// that unbilled goods, the item history and the ledger still agree.
void TdmAPInvoices::RepriceBilledReceiveItems(TIBSQL& q, const QList<int>& receipts)
{
    for (const int riID : receipts) {
        TdmAPInvoice receipt(nullptr, true, FUserID, FTransaction, FDatabase);
        receipt.IsInternalUpdate = true;
        // Posted again as it is stored: its lines keep their ratios.
        receipt.SetIsUpdateRatio(false);
        receipt.IsRegisterEvent = false;
        receipt.ConnectDatabase();
        receipt.OpenInvoice(riID);
        bool changed = false;
        for (int i = 0; i < receipt.LineCount(); ++i) {
            const Currency cost = GetReceiveItemBilledCost(q, riID, receipt.Line(i).Seq);
            if (!CurrDiffers(cost, receipt.Line(i).BrutoUnitPrice))
                continue;
            receipt.SetLineDiscount(i, QString());
            receipt.SetLineTaxCodes(i, QString());
            receipt.SetLinePrice(i, cost);
            changed = true;
        }
        if (!changed)
            continue;
        receipt.SaveInvoice();
        QList<int> bills;
        ExecSQLValues(q, QStringLiteral("select distinct APINVOICEID from APITMDET where RIID = ? order by APINVOICEID"),
                      {riID});
        for (; !q.Eof(); q.Next())
            bills << q.Fields(0).AsInteger();
        q.Close();
        for (const int billID : bills) {
            TdmAPInvoice bill(nullptr, false, FUserID, FTransaction, FDatabase);
            bill.IsInternalUpdate = true;
            bill.IsReposting = true;
            bill.IsRegisterEvent = false;
            bill.ConnectDatabase();
            bill.OpenInvoice(billID);
            for (int i = 0; i < bill.LineCount(); ++i)
                if (bill.Line(i).RIID == riID) {
                    bill.SetLinePrice(i, bill.Line(i).BrutoUnitPrice);
                    break;
                }
            bill.SaveInvoice();
        }
    }
}

// ---- lines of contractor projects

// A project's sub-contract item is bought only for one of the project's jobs given to vendors
// (a bill of a receipt bills what the receipt took in).
void TdmAPInvoice::CheckProjectLines()
{
    if (FIsCutOff)
        return;
    TIBSQL& q = Statement("project item vendor");
    for (const TAPInvoiceLine& l : FLines) {
        if (l.ProjectID <= 0 || l.JobID > 0 || l.RIID > 0 || IsDownPaymentLine(l))
            continue;
        if (TProjectJobActivities::GetItemVendor(q, l.ProjectID) == l.ItemNo)
            throw Exception(PurchaseDocumentText::SUBCON_ITEM_MANUAL.Text());
    }
}

// The account a line's goods are posted to: the item's, except that a line of a project job, or
// a line of a non-inventory item for a contractor project, goes to the project's work in
// process.
QString TdmAPInvoice::ProjectLineAccount(const TAPInvoiceLine& l)
{
    if (l.ProjectID <= 0 || IsDownPaymentLine(l) || l.RIID > 0)
        return l.InventoryAccount;
    TIBSQL& q = Statement("project account");
    if (l.JobID <= 0) {
        if (l.ItemType != 1 ||
            SelectInteger(q, QStringLiteral("select coalesce(TYPEOFPROJECT, 0) from PROJECT where PROJECTID = ?"),
                          {l.ProjectID}) != 1)
            return l.InventoryAccount;
    }
    const QString account = TProjectJobActivities::GetPDPAccount(q, l.ProjectID);
    if (account.isEmpty())
        throw Exception(Format(MSG_DEFAULT_ACCNT_NOT_FOUND.Text(), {STR_ACCOUNT.Text(), STR_PROJ.Text()}));
    return account;
}
