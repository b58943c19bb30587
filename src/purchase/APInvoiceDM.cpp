#include "APInvoiceDM.h"
#include "APInvoiceDMInternal.h"
#include "core/ItemCons.h"

#include "PurchaseAmounts.h"
#include "PurchaseItemKind.h"
#include "core/PurchaseText.h"
#include "PurchaseVendorMemory.h"
#include "purchase/DebitMemoText.h"
#include "purchase/PurchaseOrderText.h"

#include "core/DocumentColumns.h"
#include "core/LockConflictUnit.h"
#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityDialog.h"
#include "core/UtilityEvents.h"
#include "core/UtilityItem.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySerialNumber.h"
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

#include <QtCore/QSet>

using namespace ProjectResourceString;
using namespace SalesAmounts;

namespace {

// The names the purchase invoice module always listens to.
QStringList PurchaseInvoiceEventNames()
{
    return {QStringLiteral("DEPARTMENT"),  QStringLiteral("GL_ACCOUNT"),  QStringLiteral("GLACCOUNTCHANGE"),
            QStringLiteral("ITEM"),        QStringLiteral("ITEMNOCHANGE"), QStringLiteral("PERSON_DATA"),
            QStringLiteral("PROJECTDATA"), QStringLiteral("SHIPMENT"),    QStringLiteral("TEMPLATE"),
            QStringLiteral("TERMS_OF_PMT"), QStringLiteral("WAREHOUSES")};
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
    WriteAPInvoicePaymentDates(q, apInvoiceID);
}

namespace {

// The bill's latest payment date and the down payments it carries. Cash paid with the bill from
// an account of another currency counts in the vendor's currency at the bill's rate; the
// down-payment amount holds that cash with the down payments' taxes for a vendor of the home
// currency, the taxes apart (in the home currency) for another.
struct TPaidWithBill {
    Currency Rate, Payment, TaxDP;
    bool PersonHasCurrency = false, AccountHasCurrency = false;
    int PersonCurrency = 0, AccountCurrency = 0, Home = 0, Vendor = 0;
    QString PaidFrom;
    TDateTime ChequeDate;
};

TDateTime DateOf(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? TDateTime() : q.Fields(i).AsDateTime(); }

void TakeLater(TDateTime& latest, TDateTime candidate)
{
    if (candidate.Value() > 0 && candidate.Value() > latest.Value())
        latest = candidate;
}

} // namespace

void WriteAPInvoicePaymentDates(TIBSQL& q, int apInvoiceID)
{
    // One read: the bill's cash and currencies, the latest payment of the down-payment bills it
    // uses and the latest of its vendor's own payments of it.
    if (!ReadOneRow(q, QStringLiteral("select a.RATE, a.VENDORID, a.PAYMENT, p.CURRENCYID, g.CURRENCYID, "
                                      "a.ROUNDEDTAX1DP, a.ROUNDEDTAX2DP, a.PAIDFROM, a.CHEQUEDATE, (select first 1 h.EXIST "
                                      "from IS_DEF_CURRENCY_EXIST h), (select max(M.CHEQUEDATE) from APCHEQ M inner join "
                                      "APINVCHQ D on M.CHEQUEID = D.CHEQUEID inner join APDPDET S on S.DPID = D.APINVOICEID "
                                      "where S.APINVOICEID = a.APINVOICEID), (select max(M.CHEQUEDATE) from APCHEQ M inner "
                                      "join APINVCHQ C on C.CHEQUEID = M.CHEQUEID and C.APINVOICEID = a.APINVOICEID where "
                                      "M.VENDORID = a.VENDORID) from APINV a inner join PERSONDATA p on p.ID = a.VENDORID "
                                      "left outer join GLACCNT g on g.GLACCOUNT = a.PAIDFROM where a.APINVOICEID = ?"),
                    {apInvoiceID})) {
        q.Close();
        return;
    }
    auto cur = [&q](int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); };
    auto num = [&q](int i) { return q.Fields(i).IsNull() ? 0 : q.Fields(i).AsInteger(); };
    TPaidWithBill b;
    b.Rate = cur(0).Raw() == 0 ? Currency(1) : cur(0);
    b.Vendor = num(1);
    b.Payment = cur(2);
    b.PersonHasCurrency = !q.Fields(3).IsNull();
    b.PersonCurrency = num(3);
    b.AccountHasCurrency = !q.Fields(4).IsNull();
    b.AccountCurrency = num(4);
    b.TaxDP = cur(5) + cur(6);
    b.PaidFrom = q.Fields(7).AsString().trimmed();
    b.ChequeDate = DateOf(q, 8);
    b.Home = num(9);
    const TDateTime downPaymentsPaid = DateOf(q, 10), vendorPaid = DateOf(q, 11);
    q.Close();
    const bool homePerson = b.PersonHasCurrency && b.PersonCurrency == b.Home;
    TDateTime latest;
    Currency p = b.Payment;
    if (p.Raw() != 0 && !b.PaidFrom.isEmpty() && b.ChequeDate.Value() > 0) {
        latest = b.ChequeDate;
        if (b.PersonHasCurrency != b.AccountHasCurrency || b.PersonCurrency != b.AccountCurrency)
            p = homePerson ? SalesAmounts::RawRatio({p.Raw(), b.Rate.Raw()}, {Currency::Scale},
                                                    SalesAmounts::TRounding::HalfEven)
                           : SalesAmounts::RawRatio({p.Raw(), Currency::Scale}, {b.Rate.Raw()},
                                                    SalesAmounts::TRounding::HalfEven);
    }
    // The down payments' payments count only for a bill that carries down payments or cash.
    if (p.Raw() != 0 || b.TaxDP.Raw() != 0)
        TakeLater(latest, downPaymentsPaid);
    TakeLater(latest, vendorPaid);
    const Currency dpAmount = homePerson ? p + b.TaxDP : p;
    const Currency dpTax = homePerson ? Currency() : b.TaxDP;
    ExecSQLValues(q, QStringLiteral("update APINV set MAXCHEQUEDATE = ?, DPAMOUNT = ?, DPTAX = ? where APINVOICEID = ?"),
                  {latest.Value() > 0 ? QVariant::fromValue(latest.ToQDate()) : QVariant(),
                   QVariant::fromValue(dpAmount), QVariant::fromValue(dpTax), apInvoiceID});
    q.Close();
}

QString PurchaseVendorAddress(TIBSQL& q, int vendorID)
{
    QStringList parts;
    if (vendorID <= 0)
        return QString();
    ExecSQLValues(q, QStringLiteral("select ADDRESSLINE1, ADDRESSLINE2, CITY, STATEPROV, ZIPCODE, COUNTRY from PERSONDATA "
                                    "where ID = ?"),
                  {vendorID});
    for (int k = 0; !q.Eof() && k < 6; ++k)
        if (const QString part = q.Fields(k).AsString().trimmed(); !part.isEmpty())
            parts << part;
    q.Close();
    return parts.join(QStringLiteral(", "));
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
    FNumbering->OnFocusNumber = [this](void*) {
        if (OnSeqNoConflict)
            OnSeqNoConflict();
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
        // The lines keep the currency they were priced in (as with the vendor taken off by hand):
        // only a vendor of that currency takes them.
        if (v.Gone(h.VendorID, vendor)) {
            h.VendorID = 0;
            if (FLines.empty())
                h.CurrencyID = 0;
            v.SetCleared();
        }
        v.Check(h.ChargedVendorID, 0, vendor);
    } else if (eventName == QLatin1String("DEPARTMENT")) {
        // A line's or an expense's department or project deleted or suspended since is emptied.
        static const char* const department = "select 1 from DEPARTMENT where DEPTID = ? and coalesce(SUSPENDED, 0) = 0";
        for (TAPInvoiceLine& l : FLines)
            v.Check(l.DeptID, 0, department);
        for (TAPExpenseLine& e : FExpenses)
            v.Check(e.DeptID, 0, department);
    } else if (eventName == QLatin1String("PROJECTDATA")) {
        static const char* const project = "select 1 from PROJECT where PROJECTID = ? and coalesce(SUSPENDED, 0) = 0";
        for (TAPInvoiceLine& l : FLines)
            v.Check(l.ProjectID, 0, project);
        for (TAPExpenseLine& e : FExpenses)
            v.Check(e.ProjectID, 0, project);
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
    FItemStamps.clear();
    FAccountStamps.clear();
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
        SetRelationID(QString::number(FHeader.APInvoiceID));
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
        ShowDiscountEnabled();
        ShowExpenseSwitches();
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
    ShowDiscountEnabled();
    SetRelationID(QString::number(FHeader.APInvoiceID));
    RegisterInvoiceEvents();
    if (OnSetCaptionForm)
        OnSetCaptionForm((FReceiveItem ? QStringLiteral("Receive Item ") : QStringLiteral("Purchase Invoice ")) +
                         FHeader.SequenceNo);
}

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
    for (const TAPExpenseLine& x : FExpenses)
        NoteAccountStamp(x.GLAccount);
}

// The columns of an item its lines depend on: kind, use, units, accounts, serial numbers, taxes.
QString TdmAPInvoice::ItemStamp(const QString& itemNo)
{
    return RowFingerprint(Statement("item stamp"),
                          QStringLiteral("select ITEMTYPE, SUSPENDED, ISROOT, UNIT1, UNIT2, UNIT3, RATIO2, RATIO3, "
                                         "INVENTORYGLACCNT, COGSGLACCNT, UNBILLEDACCOUNT, MANAGESN, FORCESN, SERIALNUMBERTYPE, "
                                         "COSTMETHOD, PTAXCODES from ITEM where ITEMNO = ?"),
                          {itemNo});
}

// The columns of an account an expense line depends on: kind, use, currency, and whether it is
// still a leaf.
QString TdmAPInvoice::AccountStamp(const QString& account)
{
    return RowFingerprint(Statement("account stamp"),
                          QStringLiteral("select g.ACCOUNTTYPE, g.SUSPENDED, g.CURRENCYID, (select count(*) from GLACCNT c where "
                                         "c.PARENTACCOUNT = g.GLACCOUNT) from GLACCNT g where g.GLACCOUNT = ?"),
                          {account});
}

void TdmAPInvoice::NoteAccountStamp(const QString& account)
{
    if (!account.isEmpty() && !FAccountStamps.contains(account))
        FAccountStamps.insert(account, AccountStamp(account));
}

bool TdmAPInvoice::ItemsChangedByOthers()
{
    QSet<QString> seen;
    for (const TAPInvoiceLine& l : FLines) {
        if (l.ItemNo.isEmpty() || seen.contains(l.ItemNo))
            continue;
        seen.insert(l.ItemNo);
        const auto read = FItemStamps.constFind(l.ItemNo);
        if (read != FItemStamps.cend() && ItemStamp(l.ItemNo) != read.value())
            return true;
    }
    return false;
}

bool TdmAPInvoice::AccountsChangedByOthers()
{
    for (const TAPExpenseLine& x : FExpenses) {
        const auto read = FAccountStamps.constFind(x.GLAccount);
        if (read != FAccountStamps.cend() && AccountStamp(x.GLAccount) != read.value())
            return true;
    }
    return false;
}

void TdmAPInvoice::LoadTax(int taxID, QString& code, Currency& rate, QString& account)
{
    ReadInvoiceTax(Statement("tax"), TInvoiceSide::Purchase(), taxID, code, rate, account);
}

void TdmAPInvoice::LoadItem(TAPInvoiceLine& l)
{
    if (!l.ItemNo.isEmpty() && !FItemStamps.contains(l.ItemNo))
        FItemStamps.insert(l.ItemNo, ItemStamp(l.ItemNo));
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
            throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {STR_ITEM.Text() + QStringLiteral(" '") + l.ItemNo + QLatin1Char('\'')}));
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

void TdmAPInvoice::CheckNotLocked()
{
    if (FNew)
        return;
    TIBSQL& q = *FSQL;
    bool held = false;
    try {
        held = FPoster.LockRecord(q, FHeader.APInvoiceID, true);
    } catch (...) {
        q.Close();
        throw;
    }
    q.Close();
    if (!held)
        throw Exception(Format(MSG_PI_INVOICE_BEING_EDITED.Text(), {FHeader.SequenceNo}));
    if (FTransaction && FTransaction->InTransaction())
        FTransaction->RollbackRetaining();
}

bool TdmAPInvoice::DiscountAllowed() const
{
    return FHeader.ItemAmount.Raw() != 0 || FLines.empty();
}

void TdmAPInvoice::ShowDiscountEnabled()
{
    FDiscountAllowedTold = DiscountAllowed();
    if (OnEnabledDiscount)
        OnEnabledDiscount(FDiscountAllowedTold);
}

void TdmAPInvoice::ShowExpenseSwitches()
{
    bool allocated = false, charged = false;
    for (const TAPExpenseLine& e : FExpenses) {
        allocated = allocated || e.AllocToItemCost;
        charged = charged || e.ChargeToVendor;
    }
    if (OnShowApplyCostChargeVendor)
        OnShowApplyCostChargeVendor(FHeader.ExpensesOfBillID <= 0);
    if (OnVisibleChargeToVendor)
        OnVisibleChargeToVendor(charged);
    // Only a purchase invoice bills another's charged expenses.
    if (OnEnabledExpenseAsBill)
        OnEnabledExpenseAsBill(FHeader.IsInvoice && !FExpenses.empty() && !allocated);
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
    const bool itemsMoved = h.ItemAmount != items;
    h.ItemAmount = items;
    h.ExpenseAmount = expenses;
    // Item lines that come to nothing take no cash discount.
    const bool discountAllowed = DiscountAllowed();
    if (itemsMoved && !discountAllowed) {
        h.CashDiscPC.clear();
        h.CashDiscount = Currency();
    }
    // Told when the items' amount moves, and when the last line goes (or the first comes) with
    // the amount staying at nothing.
    if (itemsMoved || discountAllowed != FDiscountAllowedTold)
        ShowDiscountEnabled();
    ShowExpenseSwitches();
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

// ------------------------------------------------------------------ TdmPIinVendor

TdmPIinVendor::TdmPIinVendor(QObject* owner, TIBDatabase* database, int userID, int invoiceID,
                             TIBTransaction* transaction)
    : TdmAPInvoice(owner, false, userID, transaction, database), FInitialID(invoiceID)
{
    SetTransaction(transaction);
}

void TdmPIinVendor::ConnectDatabase()
{
    TdmAPInvoice::ConnectDatabase();
    OpenInvoice(FInitialID);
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
