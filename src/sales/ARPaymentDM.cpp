#include "ARPaymentDM.h"

#include "core/ARInvoiceAmounts.h"
#include "ReceiptText.h"
#include "UpdateOwingInvoice.h"

#include "core/ActivityNumber.h"
#include "core/CompanyData.h"
#include "core/PreferenceData.h"
#include "core/UtilityMasterRecord.h"
#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityDialog.h"
#include "core/UtilityEvents.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "posting/ItemUpdateUnit.h"
#include "core/DocumentText.h"
#include "core/PurchaseText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"
#include "vcl/Controls.h"

#include <QtCore/QDate>
#include <QtCore/QDebug>
#include <QtCore/QVariant>
#include <algorithm>
#include <map>


using namespace ProjectResourceString;
using namespace DocumentFields;

namespace {

QVariant CrCur(Currency v) { return QVariant::fromValue(v); }
QVariant CrDay(TDateTime d) { return QVariant::fromValue(d); }
QVariant CrIdOrNull(int id) { return id > 0 ? QVariant(id) : QVariant(); }
QVariant CrTextOrNull(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s); }

// x at rate r: multiplied for a currency quoted directly (rate type 0), else divided; four
// decimals, half away from zero.
Currency CrConv(Currency x, Currency r, int rateType)
{
    if (r.Raw() == 0)
        r = Currency(1);
    return ConvertAmount(x, r, rateType);
}

// The reverse of Conv: a home-currency amount in the currency.
Currency CrConvBack(Currency x, Currency r, int rateType)
{
    if (r.Raw() == 0)
        r = Currency(1);
    return ConvertAmountBack(x, r, rateType);
}

template <typename T> void CrAddOnce(std::vector<T>& list, T v)
{
    if (std::find(list.begin(), list.end(), v) == list.end())
        list.push_back(v);
}

} // namespace

TdmARPayment::TdmARPayment(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int paymentID, int userID)
    : TOpenDocumentSession(owner, userID, transaction, database, true), FOpenMode(paymentID),
      FNumbering(std::make_unique<TActivityNumber_CustomerReceipt>())
{
    AskBeforeRenumbering(*FNumbering, OnConfirmNumberChange);
}

TdmARPayment::~TdmARPayment()
{
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
    ForgetEditPoint();
    CloseStatements();
    FOwing.reset();
    const bool rolledBack = FOwnTransaction && FOwnTransaction->InTransaction();
    RollBackOwnTransaction(FOwnTransaction.get());
    if (rolledBack)
        PutBackNextNumber();
}

// The receipt's work was rolled back before its commit: a next number written apart goes back,
// one noted for the commit is dropped.
void TdmARPayment::PutBackNextNumber() noexcept
{
    FNextNumber.PutBack(*FNumbering, FSQL.get());
    FNextNumber.Forget();
}

// In the module's own transaction a savepoint is taken right before the first record the work
// at hand holds (the receipt, an invoice, an order): a save that fails goes back to it and holds
// again what it held, and its writes then change records held within the same savepoint, which
// costs the server far less than changing them in a savepoint of their own.
void TdmARPayment::MarkEditPoint()
{
    if (!FOwnTransaction || EditPointCovers())
        return;
    StartTransaction();
    FEditPoint = std::make_unique<TIBSavepoint>(FDatabase, FTransaction);
    FEditPointGeneration = FTransaction->Generation();
}

bool TdmARPayment::EditPointCovers() const
{
    return FEditPoint && FEditPoint->Armed() && FTransaction->InTransaction() &&
           FTransaction->Generation() == FEditPointGeneration;
}

// The transaction ended (committed or rolled back): its savepoint went with it.
void TdmARPayment::ForgetEditPoint() noexcept
{
    if (!FEditPoint)
        return;
    try {
        // Armed in a transaction still running: kept, the guard only goes.
        if (EditPointCovers())
            FEditPoint->Release();
    } catch (...) {
    }
    FEditPoint.reset();
}

// A save failed after the edit point: everything since it is undone, the holds included, and
// the receipt, its invoices and orders are held again at once. Should another clerk take one
// meanwhile, the next change of it reads it again and says so.
void TdmARPayment::UndoToEditPoint() noexcept
{
    bool undone = false;
    try {
        if (EditPointCovers()) {
            FEditPoint->RollbackAndRetake();
            undone = true;
        }
    } catch (...) {
    }
    if (!undone) {
        // The savepoint went with the failure: the whole transaction goes, an earlier save not
        // yet committed with it.
        FEditPoint.reset();
        try {
            if (FTransaction->InTransaction())
                FTransaction->Rollback();
            FUncommitted.RolledBack([this](const TSavedState* kept) { ForgetUncommittedSave(kept); });
        } catch (...) {
        }
        return;
    }
    FHeldInvoices.clear();
    FMaxPayable.clear();
    FHeldOrders.clear();
    const bool editing = FEditing;
    FEditing = false;
    HoldAll(!FNew && editing);
}

// Holds again what the receipt holds while it is changed: the stored receipt itself (receipt),
// the invoices it pays or paid and the orders it pays. What another clerk took meanwhile is
// left; the next change of it reads it again.
void TdmARPayment::HoldAll(bool receipt) noexcept
{
    try {
        TIBSQL& q = *FSQL;
        if (receipt) {
            MarkEditPoint();
            const bool held = FPoster.LockRecord(q, FHeader.PaymentID, true);
            q.Close();
            if (!held)
                return;
        }
        for (int invoice : FTouchedInvoices)
            LockInvoice(invoice);
        for (const TARInvoicePayment& a : FAllocations)
            LockInvoice(a.ARInvoiceID);
        for (const TAROrderPayment& o : FOrders)
            LockOrder(o.SOID);
        if (receipt)
            FEditing = true;
    } catch (...) {
        FSQL->Close();
        FHeldInvoices.clear();
        FMaxPayable.clear();
        FHeldOrders.clear();
    }
}

void TdmARPayment::ConnectDatabase()
{
    ConnectSession();
    TIBSQL& q = *FSQL;
    FHomeCurrency = HomeCurrency(q);
    FDefaultTemplate = FPoster.GetDefaultTemplateID(q);
    ReadDocumentRights(QStringLiteral("select CASHRECEIVEC, CASHRECEIVEE, CASHRECEIVED, CASHRECEIVEV from USERS where "
                                      "USERID = ?"),
                       {&FRightDelete, &FRightView});
    if (!FOwing)
        FOwing = std::make_unique<TRecalculateOwing>(FTransaction, FDatabase);
    // A receipt moves what its invoices are paid, never what they amount to.
    FOwing->InvoiceAmountsUnchanged = true;
    if (IsRegisterEvent && !FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->SetDatabase(FDatabase);
        FEvents->SetEvents({QStringLiteral("AR_PAYMENT"), QStringLiteral("DEPARTMENT"), QStringLiteral("GL_ACCOUNT"),
                            QStringLiteral("PERSON_DATA"), QStringLiteral("PROJECTDATA"), QStringLiteral("TEMPLATE")});
        FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) {
            RunGuarded([&] { EventAlert(name); });
        };
        FEvents->RegisterEvents();
    }
}

void TdmARPayment::OpenData()
{
    ConnectDatabase();
    OpenPayment(FOpenMode);
}

// The listener follows the open receipt by its own name as well.
void TdmARPayment::RegisterReceiptEvent()
{
    FChangedByOther = false;
    if (!FEvents)
        return;
    UnregisterRecordEvents(FEvents, QStringLiteral("AR_PAYMENT"));
    QStringList names = FEvents->Events();
    if (!FNew && FHeader.PaymentID > 0)
        names << QStringLiteral("AR_PAYMENT%1").arg(FHeader.PaymentID);
    FEvents->SetEvents(names);
    if (!FEvents->Registered())
        FEvents->RegisterEvents();
}

// Events come between the clerk's actions (a dialog's loop among them): each look-up reads on a
// statement of its own.
void TdmARPayment::EventAlert(const QString& eventName)
{
    const QString name = eventName.toUpper();
    // A value that is no longer offered is let go of only while the receipt is being changed.
    const bool changing = FNew || FEditing;
    if (name == QLatin1String("PERSON_DATA")) {
        if (changing && FHeader.CustomerID > 0 && FAllocations.empty() && FOrders.empty() &&
            !SelectExists(Statement("customer offered"), QStringLiteral("select 1 from PERSONDATA where ID = ? and PERSONTYPE = 0"),
                          {FHeader.CustomerID})) {
            FHeader.CustomerID = 0;
            FHeader.CustomerCurrencyID = 0;
            FHeader.CustomerRateType = 0;
            FCredit = Currency();
        }
    } else if (name == QLatin1String("GL_ACCOUNT")) {
        // No longer one the customer may pay into (gone, filed under another, another kind): the
        // save would refuse it.
        if (changing && !FHeader.BankAccount.isEmpty() &&
            !SelectExists(Statement("bank offered"), QStringLiteral("select 1 from QUERYBANK(?) where GLACCOUNT = ?"),
                          {FHeader.CustomerID, FHeader.BankAccount})) {
            FHeader.BankAccount.clear();
            FHeader.BankCurrencyID = 0;
            FHeader.BankRateType = 0;
        }
    } else if (name == QLatin1String("TEMPLATE")) {
        if (changing && FHeader.TemplateID > 0) {
            const std::vector<TReceiptLookupRow> templates = Templates();
            if (std::none_of(templates.begin(), templates.end(),
                             [&](const TReceiptLookupRow& t) { return t.ID == FHeader.TemplateID; })) {
                TIBSQL& q = Statement("default template");
                FDefaultTemplate = FPoster.GetDefaultTemplateID(q);
                q.Close();
                FHeader.TemplateID = FDefaultTemplate;
            }
        }
    } else if (name != QLatin1String("DEPARTMENT") && name != QLatin1String("PROJECTDATA")) {
        if (!FNew && FHeader.PaymentID > 0 && name == QStringLiteral("AR_PAYMENT%1").arg(FHeader.PaymentID))
            FChangedByOther = true;
        return;
    }
    if (OnLookupChanged)
        OnLookupChanged(name);
}

std::vector<TReceiptCustomer> TdmARPayment::Customers()
{
    std::vector<TReceiptCustomer> rows;
    TIBSQL& q = Statement("customers");
    ExecSQLValues(q, QStringLiteral("select p.ID, p.PERSONNO, p.NAME, c.CURRENCYNAME, p.ADDRESSLINE1, p.ADDRESSLINE2, p.CITY, "
                                    "p.STATEPROV, p.ZIPCODE, p.COUNTRY from PERSONDATA p left join CURRENCY c on "
                                    "c.CURRENCYID = p.CURRENCYID where p.PERSONTYPE = 0 and (coalesce(p.SUSPENDED, 0) = 0 or "
                                    "p.ID = ?) order by p.NAME"),
                  {FHeader.CustomerID});
    for (; !q.Eof(); q.Next()) {
        TReceiptCustomer c{q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsString(), q.Fields(3).AsString(),
                           QString()};
        // The address lines, city, state, zip code and country, the empty ones left out.
        QStringList parts;
        for (int i = 4; i <= 9; ++i)
            if (const QString part = q.Fields(i).AsString().trimmed(); !part.isEmpty())
                parts << part;
        c.Address = parts.join(QStringLiteral(", "));
        rows.push_back(c);
    }
    q.Close();
    return rows;
}

std::vector<TReceiptBank> TdmARPayment::Banks()
{
    std::vector<TReceiptBank> rows;
    // What the customer may pay into, and the receipt's own account whatever became of it.
    TIBSQL& q = Statement("banks");
    ExecSQLValues(q, QStringLiteral("select b.GLACCOUNT, b.ACCOUNTNAME, b.CURRENCYID, c.CURRENCYNAME, b.SUSPENDED from "
                                    "QUERYBANK(?) b left join CURRENCY c on c.CURRENCYID = b.CURRENCYID union select "
                                    "g.GLACCOUNT, g.ACCOUNTNAME, g.CURRENCYID, c.CURRENCYNAME, coalesce(g.SUSPENDED, 0) from "
                                    "GLACCNT g left join CURRENCY c on c.CURRENCYID = g.CURRENCYID where g.GLACCOUNT = ? and "
                                    "g.ACCOUNTTYPE = 7 order by 2"),
                  {FHeader.CustomerID, FHeader.BankAccount});
    for (; !q.Eof(); q.Next())
        rows.push_back({q.Fields(0).AsString(), q.Fields(1).AsString(), IntOf(q, 2), q.Fields(3).AsString(), IntOf(q, 4) != 0});
    q.Close();
    return rows;
}

// Rows of id, code and name of a look-up statement.
static std::vector<TReceiptLookupRow> CrLookupRows(TIBSQL& q, const QString& sql, const QVariantList& values)
{
    std::vector<TReceiptLookupRow> rows;
    ExecSQLValues(q, sql, values);
    for (; !q.Eof(); q.Next())
        rows.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsString()});
    q.Close();
    return rows;
}

std::vector<TReceiptLookupRow> TdmARPayment::Templates()
{
    return CrLookupRows(Statement("templates"),
                        QStringLiteral("select TEMPLATEID, NAME, NAME from TEMPLATE where TEMPLATETYPE = 11 order by "
                                       "TEMPLATEID"),
                        {});
}

std::vector<TReceiptLookupRow> TdmARPayment::Departments()
{
    return PaymentDepartments(Statement("departments"), FHeader.DeptID);
}

std::vector<TReceiptLookupRow> TdmARPayment::Projects()
{
    return PaymentProjects(Statement("projects"), FHeader.ProjectID);
}

void TdmARPayment::OpenPayment(int paymentID)
{
    StartTransaction();
    FUncommitted.Forget();
    FHeader = TARPaymentHeader();
    FAllocations.clear();
    FOrders.clear();
    FTouchedInvoices.clear();
    FHeldInvoices.clear();
    FMaxPayable.clear();
    FHeldOrders.clear();
    FJournal.clear();
    FBankAtOpen.clear();
    FEditing = false;
    FModified = false;
    FConversion = false;
    if (FOwing)
        FOwing->Clear();
    if (paymentID < 0) {
        ::CheckCreateRight(FRightCreate);
        FNew = true;
        FNumbering->ResetRenumbering();
        FHeader.PaymentID = SelectInteger(*FSQL, QStringLiteral("select ARPmtID from GetARPmtID"));
        FStoredSettled.clear();
        FCreditUsed.clear();
        FCredit = Currency();
        FNumberSeries.StartNew(*FNumbering, *FSQL, FDefaultTemplate, FHeader, FProposedNo, EnteredSequenceNo);
        FNextSeq = 1;
        FOpenMode = FHeader.PaymentID;
        RecallLastCustomer();
        Opened();
        return;
    }
    FNew = false;
    FNumberSeries.FromBank = false;
    LoadPayment(paymentID);
    FBankAtOpen = FHeader.BankAccount;
    FOpenMode = paymentID;
    EnteredSequenceNo = FHeader.SequenceNo;
    FProposedNo = FHeader.SequenceNo;
    Opened();
}

// What follows every open: the receipt's own event, its key, the window told what it shows.
void TdmARPayment::Opened()
{
    RegisterReceiptEvent();
    SetRelationID(QString::number(FHeader.PaymentID));
    if (OnShowDept)
        OnShowDept(false);
    if (OnShowProject)
        OnShowProject(false);
    DoSetCaptionForm(FNew ? QStringLiteral("New Receipt") : QStringLiteral("Sales Receipt ") + FHeader.SequenceNo);
}

// A new receipt of a window takes the customer last used on a receipt when the workstation
// remembers it: without a rate question, and without counting as typed work.
void TdmARPayment::RecallLastCustomer()
{
    if (!RememberCustomer || !TPreferenceData::GetRememberCustomer())
        return;
    const int last = GetLastPersonID(*FSQL, LastCustomerModule);
    FSQL->Close();
    if (last <= 0)
        return;
    FInitialising = true;
    try {
        SetCustomerID(last);
    } catch (const Exception&) {
        // Suspended or gone since: the clerk chooses one.
        FHeader.CustomerID = 0;
    }
    FInitialising = false;
    FModified = false;
}

// The customer of a new receipt becomes the last one used on a receipt: only a hint for the next
// new receipt, so a clerk saving at the same moment (holding the row) leaves it as it is. The
// row is written only when it names another customer (a failed statement undoes itself).
void TdmARPayment::RememberLastCustomer()
{
    if (FHeader.CustomerID <= 0)
        return;
    TIBSQL& q = Statement("last customer");
    try {
        ExecSQLValues(q, QStringLiteral("update LastPerson set LastPersonID = ? where ModuleID = ? and LastPersonID is "
                                        "distinct from ?"),
                      {FHeader.CustomerID, LastCustomerModule, FHeader.CustomerID});
        const bool written = q.RowsAffected() > 0;
        q.Close();
        if (!written) {
            TIBSQL& n = Statement("first customer");
            ExecSQLValues(n, QStringLiteral("insert into LastPerson (ModuleID, LastPersonID) select ?, ? from RDB$DATABASE "
                                            "where not exists (select 1 from LastPerson where ModuleID = ?)"),
                          {LastCustomerModule, FHeader.CustomerID, LastCustomerModule});
            n.Close();
        }
    } catch (const std::exception& e) {
        q.Close();
        if (!IsRowHeldError(e) && !IsUniqueKeyError(e))
            throw;
    }
}

void TdmARPayment::CheckAccessRight() const
{
    CheckMenuAccessRight(FRightCreate || FRightEdit);
}

void TdmARPayment::AskRate(int currencyID)
{
    if (FInitialising || !OnSetExRate || currencyID <= 0)
        return;
    const QString name = GetCurrencyName(*FSQL, currencyID);
    FSQL->Close();
    OnSetExRate(name);
}

void TdmARPayment::LoadPayment(int id)
{
    TIBSQL& q = *FSQL;
    TARPaymentHeader& h = FHeader;
    const TPaymentParty customer =
        ReadPaymentHeader(q, Side(), id,
                          QStringLiteral(", m.OVERPAY, m.AROVERPAY, m.DISCOUNTAMOUNT, m.APPLYFROMCREDIT, m.RETURNCREDIT, "
                                         "m.POSTED"),
                          h);
    h.PaymentID = id;
    h.CustomerID = customer.ID;
    h.CustomerCurrencyID = customer.CurrencyID;
    h.CustomerRateType = customer.RateType;
    h.OverPay = DocumentColumns::CurByName(q, QStringLiteral("OVERPAY"));
    h.AROverPay = q.FieldByName(QStringLiteral("AROVERPAY")).AsString();
    h.DiscountAmount = DocumentColumns::CurByName(q, QStringLiteral("DISCOUNTAMOUNT"));
    h.ApplyFromCredit = DocumentColumns::FlagByName(q, QStringLiteral("APPLYFROMCREDIT"));
    h.ReturnCredit = DocumentColumns::FlagByName(q, QStringLiteral("RETURNCREDIT"));
    h.Posted = DocumentColumns::FlagByName(q, QStringLiteral("POSTED"));
    q.Close();
    TIBSQL& d = Statement("discounts");
    FAllocations = ReadPaymentAllocations(q, d, Side(), id, AllocationKeys);
    FNextSeq = NextPaymentSeq(1, FAllocations);
    for (const TARInvoicePayment& a : FAllocations)
        CrAddOnce(FTouchedInvoices, a.ARInvoiceID);
    FOrders.clear();
    ExecSQLValues(q, QStringLiteral("select r.SOID, r.SEQ, r.SOPMTID, r.PAYMENTAMOUNT, s.SONO, s.DPACCOUNT from ARSOPMT r "
                                    "join SO s on s.SOID = r.SOID where r.PAYMENTID = ? order by r.SEQ"),
                  {id});
    for (; !q.Eof(); q.Next()) {
        TAROrderPayment o;
        o.SOID = q.Fields(0).AsInteger();
        o.Seq = IntOf(q, 1);
        o.SOPmtID = IntOf(q, 2);
        o.PaymentAmount = CurOf(q, 3);
        o.StoredAmount = o.PaymentAmount;
        o.SONo = q.Fields(4).AsString();
        o.DPAccount = q.Fields(5).AsString();
        FNextSeq = std::max(FNextSeq, o.Seq + 1);
        FOrders.push_back(o);
    }
    q.Close();
    for (TAROrderPayment& o : FOrders) {
        ExecSQLValues(d, QStringLiteral("select t.PARENTSOPMTID, t.SETLMENTAMOUNT, coalesce(m.RATE, 1) from ARSOPMT_DET t "
                                        "join ARSOPMT p on p.SOPMTID = t.PARENTSOPMTID join ARPMT m on m.PAYMENTID = "
                                        "p.PAYMENTID where t.SOPMTID = ? order by m.PAYMENTDATE, m.PAYMENTID"),
                      {o.SOPmtID});
        for (; !d.Eof(); d.Next())
            o.Settlements.push_back({d.Fields(0).AsInteger(), CurOf(d, 1), RateOf(d, 2)});
        d.Close();
    }
    RememberStored();
    LoadCreditUsed();
    RefreshCredit();
}

void TdmARPayment::LockInvoice(int arInvoiceID, TARInvoicePayment* facts)
{
    if (std::find(FHeldInvoices.begin(), FHeldInvoices.end(), arInvoiceID) != FHeldInvoices.end())
        return;
    MarkEditPoint();
    // Held and read in one: the owing read is what every other clerk committed, and none can
    // change it until this transaction ends.
    TIBSQL& q = Statement("hold invoice");
    Currency owing;
    bool found = false;
    try {
        ExecSQLValues(q, QStringLiteral("select coalesce(a.OWING, 0), coalesce(a.OWINGDC, 0), a.INVOICENO, a.INVOICEDATE, "
                                        "a.RATE, a.ARACCOUNT, a.FISCALRATE, ") + Side().AmountBeforeTax +
                             QStringLiteral(", a.CUSTOMERID, coalesce(a.DELIVERYORDER, 0) from ARINV a where "
                                            "a.ARINVOICEID = ? with lock"),
                      {arInvoiceID});
        found = !q.Eof();
        if (found) {
            owing = FHeader.FiscalPayment ? CurOf(q, 1) : CurOf(q, 0);
            if (facts) {
                facts->InvoiceNo = q.Fields(2).AsString();
                facts->InvoiceDate = q.Fields(3).AsDateTime();
                facts->InvoiceRate = RateOf(q, 4);
                facts->ARAccount = q.Fields(5).AsString();
                facts->FiscalRate = RateOf(q, 6);
                facts->AmountBeforeTax = CurOf(q, 7);
                // Not an invoice of this customer: none to allocate.
                found = IntOf(q, 8) == FHeader.CustomerID && IntOf(q, 9) == 0;
            }
        }
        q.Close();
    } catch (const std::exception& e) {
        q.Close();
        if (!IsRowHeldError(e))
            throw;
        const QString number =
            SelectText(*FSQL, QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = ?"), {arInvoiceID});
        throw Exception(Format(MSG_PI_INVOICE_BEING_EDITED.Text(), {number}));
    }
    if (!found)
        throw Exception(MSG_DATAHASDELETE.Text());
    // What this receipt stored counts again only for a receipt of the same kind.
    if (FStoredFiscal == FHeader.FiscalPayment) {
        auto it = FStoredSettled.find(arInvoiceID);
        if (it != FStoredSettled.end())
            owing += it->second;
    }
    FMaxPayable[arInvoiceID] = owing;
    FHeldInvoices.push_back(arInvoiceID);
}

void TdmARPayment::RememberStored()
{
    FStoredSettled.clear();
    FStoredPaid.clear();
    FStoredFiscal = FHeader.FiscalPayment;
    if (FHeader.PaymentID <= 0)
        return;
    TIBSQL& q = Statement("stored");
    ExecSQLValues(q, QStringLiteral("select d.ARINVOICEID, sum(coalesce(d.PAYMENTAMOUNT, 0) + coalesce(d.DISCTAKENAMOUNT, 0) + "
                                    "coalesce(d.PPH23AMOUNT, 0)), max(coalesce(m.FISCALPMT, 0)), sum(coalesce(d.PAYMENTAMOUNT, "
                                    "0) + coalesce(d.DISCTAKENAMOUNT, 0)) from ARINVPMT d join ARPMT m on m.PAYMENTID = "
                                    "d.PAYMENTID where d.PAYMENTID = ? group by d.ARINVOICEID"),
                  {FHeader.PaymentID});
    for (; !q.Eof(); q.Next()) {
        FStoredSettled[q.Fields(0).AsInteger()] = CurOf(q, 1);
        FStoredFiscal = IntOf(q, 2) == 1;
        FStoredPaid[q.Fields(0).AsInteger()] = CurOf(q, 3);
    }
    q.Close();
}

void TdmARPayment::LockOrder(int soID)
{
    if (std::find(FHeldOrders.begin(), FHeldOrders.end(), soID) != FHeldOrders.end())
        return;
    MarkEditPoint();
    TIBSQL& q = *FSQL;
    HoldPaymentDocument(q, FHeldOrders, soID, [&] { return FOrderPoster.LockRecord(q, soID, true); },
                        QStringLiteral("select SONO from SO where SOID = ?"), ReceiptText::ORDER_BEING_EDITED.Text());
}

void TdmARPayment::BeginEdit()
{
    if (MarkChangeOfHeld())
        return;
    TIBSQL& q = *FSQL;
    const int id = FHeader.PaymentID;
    HoldStoredDocument(QStringLiteral("select 1 from ARPMT where PAYMENTID = ?"), id, [&](TIBSQL& s) {
        MarkEditPoint();
        return FPoster.LockRecord(s, id, true);
    });
    // What another clerk committed since the receipt was opened is read back first: a receipt
    // that differs from the one shown is shown as it stands now, and the change starts again.
    ReloadAsStored();
    try {
        for (const TARInvoicePayment& a : FAllocations)
            LockInvoice(a.ARInvoiceID);
        for (const TAROrderPayment& o : FOrders)
            LockOrder(o.SOID);
    } catch (...) {
        FHeldInvoices.clear();
        FMaxPayable.clear();
        FHeldOrders.clear();
        throw;
    }
    CheckTransactionPeriod(q, STR_CHEQUEDATE.Text(), nullptr, FHeader.ChequeDate, false);
    FEditing = true;
    FModified = true;
}

// Reads the receipt back as another clerk may have committed it since it was shown. One that
// differs from what the window shows is shown as it stands now and the change or deletion
// stops: with a window, after the clerk was told so; otherwise with the message.
void TdmARPayment::ReloadAsStored()
{
    const QString shown = StoredState();
    LoadPayment(FHeader.PaymentID);
    FChangedByOther = false;
    if (StoredState() == shown)
        return;
    FHeldInvoices.clear();
    FMaxPayable.clear();
    FHeldOrders.clear();
    FBankAtOpen = FHeader.BankAccount;
    EnteredSequenceNo = FProposedNo = FHeader.SequenceNo;
    DoSetCaptionForm(QStringLiteral("Sales Receipt ") + FHeader.SequenceNo);
    if (InformRefreshToUser) {
        ShowTransactionChangedMsg(parent());
        Abort();
    }
    throw Exception(MSG_TRANSACTIONHASCAHANGED.Text());
}

// What the receipt holds of everything its save stores, as text: two states differ exactly when
// the stored receipt was changed.
QString TdmARPayment::StoredState() const
{
    const TARPaymentHeader& h = FHeader;
    QStringList parts = PaymentHeaderState(h);
    parts << QString::number(h.CustomerID) << QString::number(h.OverPay.Raw()) << h.AROverPay << QString::number(h.Posted)
          << QString::number(h.ApplyFromCredit) << QString::number(h.ReturnCredit);
    QStringList invoices, orders, credit;
    for (const TARInvoicePayment& a : FAllocations)
        invoices << PaymentAllocationState(a.ARInvoiceID, a);
    for (const TAROrderPayment& o : FOrders)
        orders << PaymentOrderState(o.SOID, o.PaymentAmount, o.DPAccount, o.Settlements, &TARSettlement::ParentSOPmtID);
    for (const TCreditUse& c : FCreditUsed)
        credit << QString::number(c.ParentPaymentID) + QLatin1Char('|') + QString::number(c.Amount.Raw());
    AppendPaymentStateRows(parts, invoices);
    AppendPaymentStateRows(parts, orders);
    AppendPaymentStateRows(parts, credit);
    return parts.join(QChar(0x1F));
}

bool TdmARPayment::CustomerForeign() const
{
    return FHeader.CustomerCurrencyID > 0 && FHomeCurrency > 0 && FHeader.CustomerCurrencyID != FHomeCurrency;
}

Currency TdmARPayment::CustomerCurrencyRate(Currency own)
{
    if (!CustomerForeign())
        return Currency(1);
    const Currency last = GetLastCurrencyRate(*FSQL, FHeader.CustomerCurrencyID);
    if (last.Raw() != 0)
        return last;
    return own.Raw() == 0 ? Currency(1) : own;
}

bool TdmARPayment::BankForeign() const
{
    return FHeader.BankCurrencyID > 0 && FHomeCurrency > 0 && FHeader.BankCurrencyID != FHomeCurrency;
}

int TdmARPayment::ReceiptCurrency() const
{
    return FHeader.FiscalPayment ? FHomeCurrency : FHeader.CustomerCurrencyID;
}

int TdmARPayment::ReceiptRateType() const
{
    return FHeader.FiscalPayment ? 0 : FHeader.CustomerRateType;
}

void TdmARPayment::SetCustomerID(int customerID)
{
    if ((!FAllocations.empty() || !FOrders.empty()) && customerID != FHeader.CustomerID)
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_INVOICES.Text(), {ReceiptText::BILL_TO.Text()}));
    TIBSQL& q = *FSQL;
    const TPaymentPerson person = ReadPaymentPerson(q, customerID, 0, STR_CUSTOMER.Text(), FHomeCurrency);
    BeginEdit();
    FHeader.CustomerID = customerID;
    FHeader.CustomerCurrencyID = person.CurrencyID;
    FHeader.CustomerRateType = person.RateType;
    FHeader.Rate = person.Rate;
    const int currency = person.CurrencyID;
    FHeader.FiscalPayment = false;
    // The first account, by name, that the customer may pay into in its own currency.
    const QString bank = SelectText(q, QStringLiteral("select first 1 GLACCOUNT from QUERYBANK(?) where SUSPENDED = 0 and "
                                                      "CURRENCYID = ?"),
                                    {customerID, currency});
    if (bank.isEmpty()) {
        FHeader.BankAccount.clear();
        FHeader.BankCurrencyID = 0;
        FHeader.BankRateType = 0;
    } else {
        SetBankAccount(bank);
    }
    FHeader.Void = false;
    FHeader.ApplyFromCredit = false;
    RefreshCredit();
    // A customer in a foreign currency: the clerk may state today's rate.
    if (CustomerForeign())
        AskRate(FHeader.CustomerCurrencyID);
}

void TdmARPayment::SetBankAccount(const QString& account)
{
    const QString a = account.trimmed();
    if (a.isEmpty()) {
        BeginEdit();
        SetPaymentBank(FHeader, QString(), 0, 0);
        // Without an account the receipt is at the customer's rate again, unless the clerk
        // stated one of the customer's currency above 1.
        if (FHeader.CustomerID > 0) {
            TIBSQL& q = *FSQL;
            const Currency own = SelectCurrency(q, QStringLiteral("select coalesce(EXCHANGERATE, 0) from CURRENCY where "
                                                                  "CURRENCYID = ?"),
                                                {FHeader.CustomerCurrencyID});
            if (own.Raw() == 0 || own == Currency(1) || FHeader.Rate <= Currency(1))
                FHeader.Rate = CustomerCurrencyRate(own);
        }
        // A new receipt numbered from the account's series goes back to the receipts' series.
        ChooseNumberSeries();
        return;
    }
    TIBSQL& q = *FSQL;
    // An account the customer may pay into, not suspended (unless the stored receipt has it).
    ExecSQLValues(q, QStringLiteral("select b.CURRENCYID, coalesce(c.EXCHANGERATETYPE, 0), coalesce(c.EXCHANGERATE, 1) from "
                                    "QUERYBANK(?) b left join CURRENCY c on c.CURRENCYID = b.CURRENCYID where b.GLACCOUNT = "
                                    "? and (b.SUSPENDED = 0 or b.GLACCOUNT = ?)"),
                  {FHeader.CustomerID, a, FBankAtOpen});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_BANK.Text() + QLatin1Char('\'') + a + QLatin1Char('\'')}));
    }
    const int currency = IntOf(q, 0);
    const int rateType = IntOf(q, 1);
    const Currency bankRate = RateOf(q, 2);
    q.Close();
    BeginEdit();
    const int before = FHeader.BankCurrencyID;
    SetPaymentBank(FHeader, a, currency, rateType);
    // A home-currency customer paying into a foreign account pays at that account's rate; a
    // fiscal receipt into a home-currency account is at rate 1.
    bool askRate = false;
    if (FHeader.FiscalPayment && !BankForeign()) {
        FHeader.Rate = Currency(1);
    } else if (!CustomerForeign() && BankForeign() && currency != before) {
        FHeader.Rate = bankRate;
        askRate = bankRate != Currency(1);
    } else if (!CustomerForeign() && !BankForeign()) {
        FHeader.Rate = Currency(1);
    }
    ChooseNumberSeries();
    if (askRate)
        AskRate(currency);
}

// A new receipt numbered from its bank account's own series while the account has one, else
// from the receipts' series; a number the clerk typed stays.
void TdmARPayment::ChooseNumberSeries()
{
    FNumberSeries.Choose(FNew && UseBankNumbering, *FNumbering, *FSQL, FHeader.BankAccount, FProposedNo,
                         EnteredSequenceNo);
}

void TdmARPayment::SetFiscalPayment(bool fiscal)
{
    if (fiscal == FHeader.FiscalPayment)
        return;
    if (!FAllocations.empty() || !FOrders.empty())
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_INVOICES.Text(), {STR_PI_FISCAL_PAYMENT.Text()}));
    if (fiscal && !CustomerForeign())
        return;
    BeginEdit();
    FHeader.FiscalPayment = fiscal;
    // What the held invoices may take is read again in the other kind of owing.
    FHeldInvoices.clear();
    FMaxPayable.clear();
    RefreshCredit();
    if (fiscal && !BankForeign())
        FHeader.Rate = Currency(1);
}

void TdmARPayment::SetChequeAmount(Currency amount)
{
    if (FHeader.ReturnCredit && amount.Raw() != 0)
        throw Exception(ReceiptText::RETURN_NO_CHEQUE.Text());
    BeginEdit();
    FHeader.ChequeAmount = amount;
}

void TdmARPayment::SetChequeNo(const QString& number)
{
    CheckRejectedChars(number, Str_Number.Text());
    BeginEdit();
    FHeader.ChequeNo = number.trimmed().left(30);
}

void TdmARPayment::SetDeptID(int deptID)
{
    BeginEdit();
    FHeader.DeptID = deptID;
}

void TdmARPayment::SetProjectID(int projectID)
{
    BeginEdit();
    FHeader.ProjectID = projectID;
}

void TdmARPayment::SetVoid(bool voidReceipt)
{
    if (voidReceipt == FHeader.Void)
        return;
    if (voidReceipt && (!FAllocations.empty() || !FOrders.empty()) && OnConfirmVoid &&
        !OnConfirmVoid(Format(DocumentText::CONFIRM_VOID.Text(), {STR_CUSTOMER.Text()})))
        Abort();
    BeginEdit();
    if (voidReceipt) {
        TIBSQL& q = *FSQL;
        ExecSQLValues(q, QStringLiteral("select p.PERSONNO, p.NAME, c.CURRENCYNAME from PERSONDATA p left join CURRENCY c "
                                        "on c.CURRENCYID = ? where p.ID = ?"),
                      {ReceiptCurrency(), FHeader.CustomerID});
        QString memo = QStringLiteral("Customer No.") + (q.Eof() ? QString() : q.Fields(0).AsString()) +
                       QStringLiteral(" - ") + (q.Eof() ? QString() : q.Fields(1).AsString());
        const QString currency = q.Eof() ? QString() : q.Fields(2).AsString();
        q.Close();
        bool first = true;
        for (auto it = FAllocations.rbegin(); it != FAllocations.rend(); ++it) {
            if (it->PaymentAmount.Raw() == 0)
                continue;
            memo += QLatin1Char(',');
            if (first)
                memo += QStringLiteral("Paid Invoice No.");
            first = false;
            memo += QLatin1Char('"') + it->InvoiceNo + QStringLiteral("\"=") + currency + QLatin1Char(' ') +
                    FormatCurrUnits(QStringLiteral("#,###.####"), it->PaymentAmount.Raw(), FormatSettings());
        }
        FHeader.Description = (FHeader.Description.trimmed().isEmpty() ? memo : FHeader.Description + QStringLiteral("  ") + memo)
                                  .left(2000);
        FAllocations.clear();
        FOrders.clear();
        FHeader.ChequeAmount = Currency();
    }
    FHeader.Void = voidReceipt;
    if (voidReceipt) {
        FHeader.ApplyFromCredit = false;
        FHeader.ReturnCredit = false;
    }
}

// ---- amounts

Currency TdmARPayment::EquivalentAmount() const
{
    const TARPaymentHeader& h = FHeader;
    const int c = ReceiptCurrency();
    const Currency r = h.Rate.Raw() == 0 ? Currency(1) : h.Rate;
    if (c == h.BankCurrencyID || h.BankCurrencyID <= 0)
        return h.ChequeAmount;
    if (c == FHomeCurrency)
        // Into a foreign account: the account's own rate type says how its amount becomes home.
        return CrConv(h.ChequeAmount, r, h.BankRateType);
    // A foreign customer paying into a home-currency account: back from home at the rate.
    return CrConvBack(h.ChequeAmount, r, ReceiptRateType());
}

Currency TdmARPayment::TotalAllocated() const
{
    Currency t;
    for (const TARInvoicePayment& a : FAllocations)
        t += a.PaymentAmount;
    for (const TAROrderPayment& o : FOrders)
        t += FHeader.FiscalPayment ? CrConv(o.PaymentAmount, FHeader.Rate, 0) : o.PaymentAmount;
    return t;
}

void TdmARPayment::SetApplyFromCredit(bool apply)
{
    if (apply == FHeader.ApplyFromCredit)
        return;
    BeginEdit();
    FHeader.ApplyFromCredit = apply;
    if (!apply)
        FHeader.ReturnCredit = false;
    RefreshCredit();
}

bool TdmARPayment::ReturnCreditAllowed() const
{
    return FHeader.ApplyFromCredit && FAllocations.empty() && FOrders.empty() && !FHeader.Void;
}

void TdmARPayment::SetReturnCredit(bool returnCredit)
{
    if (returnCredit == FHeader.ReturnCredit)
        return;
    if (returnCredit && !ReturnCreditAllowed())
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_INVOICES.Text(), {QStringLiteral("Return Overpay")}));
    BeginEdit();
    FHeader.ReturnCredit = returnCredit;
    if (returnCredit) {
        FHeader.ChequeAmount = Currency();
        FHeader.ChequeNo.clear();
    }
}

Currency TdmARPayment::AmountToDistribute() const
{
    return EquivalentAmount() + (FHeader.ApplyFromCredit ? FCredit : Currency());
}

void TdmARPayment::RefreshCredit()
{
    FCredit = Currency();
    if (FHeader.CustomerID <= 0)
        return;
    TIBSQL& q = Statement("credit");
    ExecSQLValues(q, QStringLiteral("select coalesce(sum(OVERPAY - coalesce(OVERPAYUSED, 0)), 0) + coalesce((select "
                                    "sum(AMOUNT) from ARPMT_USECREDIT where PAYMENTID = ?), 0) from ARPMT where BILLTOID = ? "
                                    "and OVERPAY > 0 and PAYMENTID <> ? and coalesce(FISCALPMT, 0) = ?"),
                  {FHeader.PaymentID, FHeader.CustomerID, FHeader.PaymentID, FHeader.FiscalPayment ? 1 : 0});
    FCredit = CurOf(q, 0);
    q.Close();
}

void TdmARPayment::LoadCreditUsed()
{
    FCreditUsed.clear();
    TIBSQL& q = Statement("credit used");
    ExecSQLValues(q, QStringLiteral("select u.PARENTPAYMENTID, u.AMOUNT, p.AROVERPAY, coalesce(p.RATE, 1) from ARPMT_USECREDIT "
                                    "u join ARPMT p on p.PAYMENTID = u.PARENTPAYMENTID where u.PAYMENTID = ? order by "
                                    "p.PAYMENTDATE, p.CHEQUENO, p.PAYMENTID"),
                  {FHeader.PaymentID});
    for (; !q.Eof(); q.Next())
        FCreditUsed.push_back({q.Fields(0).AsInteger(), CurOf(q, 1), q.Fields(2).AsString(), RateOf(q, 3)});
    q.Close();
}

// The database keeps on each earlier receipt what later ones use of its overpayment: deleting
// the rows gives it back (each earlier receipt held first).
void TdmARPayment::ReleaseCredit()
{
    TIBSQL& q = Statement("release credit");
    for (const TCreditUse& c : FCreditUsed)
        if (!FPoster.LockRecord(q, c.ParentPaymentID, false))
            throw Exception(MSG_CANNOT_LOCKED.Text());
    // A receipt never stored has no credit rows to take back.
    if (!FNew || !FCreditUsed.empty())
        ExecSQLValues(q, QStringLiteral("delete from ARPMT_USECREDIT where PAYMENTID = ?"), {FHeader.PaymentID});
    q.Close();
    FCreditUsed.clear();
}

void TdmARPayment::ApplyCredit()
{
    ReleaseCredit();
    if (!FHeader.ApplyFromCredit || FHeader.Void)
        return;
    // A return of credit takes all of it.
    Currency needed = FHeader.ReturnCredit ? FCredit : TotalAllocated() - EquivalentAmount();
    if (needed.Raw() <= 0)
        return;
    // The oldest overpayments first; each earlier receipt is held while this one uses it.
    struct TOpen {
        int ID;
        Currency Left;
        QString Account;
        Currency Rate;
    };
    std::vector<TOpen> open;
    TIBSQL& q = Statement("open credit");
    ExecSQLValues(q, QStringLiteral("select PAYMENTID, OVERPAY - coalesce(OVERPAYUSED, 0), AROVERPAY, coalesce(RATE, 1) from "
                                    "ARPMT where BILLTOID = ? and OVERPAY > coalesce(OVERPAYUSED, 0) and PAYMENTID <> ? and "
                                    "coalesce(FISCALPMT, 0) = ? order by PAYMENTDATE, CHEQUENO, PAYMENTID"),
                  {FHeader.CustomerID, FHeader.PaymentID, FHeader.FiscalPayment ? 1 : 0});
    for (; !q.Eof(); q.Next())
        open.push_back({q.Fields(0).AsInteger(), CurOf(q, 1), q.Fields(2).AsString(), RateOf(q, 3)});
    q.Close();
    TIBSQL& w = Statement("release credit");
    for (const TOpen& o : open) {
        if (needed.Raw() <= 0)
            break;
        if (!FPoster.LockRecord(w, o.ID, false))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        // Read again now that it is held: what another clerk used meanwhile counts.
        ExecSQLValues(w, QStringLiteral("select OVERPAY - coalesce(OVERPAYUSED, 0) from ARPMT where PAYMENTID = ?"), {o.ID});
        const Currency left = w.Eof() ? Currency() : CurOf(w, 0);
        w.Close();
        if (left.Raw() <= 0)
            continue;
        const Currency take = std::min(left, needed);
        ExecSQLValues(w, QStringLiteral("insert into ARPMT_USECREDIT (PAYMENTID, PARENTPAYMENTID, AMOUNT) values (?, ?, ?)"),
                      {FHeader.PaymentID, o.ID, CrCur(take)});
        FCreditUsed.push_back({o.ID, take, o.Account, o.Rate});
        needed -= take;
    }
    w.Close();
    if ((needed.Raw()) > Currency::Scale / 1000)
        throw Exception(ReceiptText::TOTAL_OVER_DISTRIBUTE.Text());
}

Currency TdmARPayment::ChequeAmountNeeded() const
{
    const TARPaymentHeader& h = FHeader;
    // What the credit used does not pay.
    const Currency d = TotalAllocated() - (h.ApplyFromCredit ? FCredit : Currency());
    // Nothing is owed back by the bank: what the allocations need is never below 0, whatever
    // the currencies.
    if (d.Raw() <= 0)
        return Currency();
    const int c = ReceiptCurrency();
    if (c == h.BankCurrencyID || h.BankCurrencyID <= 0)
        return d;
    const Currency r = h.Rate.Raw() == 0 ? Currency(1) : h.Rate;
    // The smallest four-decimal amount of the bank's currency whose equivalent covers d.
    auto equivalent = [&](Currency x) {
        if (c == FHomeCurrency)
            return CrConv(x, r, h.BankRateType);
        return CrConvBack(x, r, ReceiptRateType());
    };
    Currency x = c == FHomeCurrency ? CrConvBack(d, r, h.BankRateType) : CrConv(d, r, ReceiptRateType());
    const Currency step = Currency::FromRaw(1);
    while (equivalent(x) < d)
        x += step;
    return x;
}

Currency TdmARPayment::OverPay() const
{
    if (FHeader.Void || FHeader.CustomerID <= 0 || FHeader.ReturnCredit)
        return Currency();
    const Currency over = EquivalentAmount() - TotalAllocated();
    return over.Raw() > 0 ? over : Currency();
}

void TdmARPayment::SetChequeAmountToTotal()
{
    BeginEdit();
    FHeader.ChequeAmount = ChequeAmountNeeded();
}

// ---- invoice rows

std::vector<TAROpenInvoice> TdmARPayment::OpenInvoices()
{
    std::vector<TAROpenInvoice> rows;
    if (FHeader.CustomerID <= 0)
        return rows;
    TIBSQL& q = Statement(FilterByInvoiceNo ? "invoice of number" : "open invoices");
    if (FilterByInvoiceNo)
        // The customer's invoice of that number, whatever it owes, as the invoice itself has it:
        // a fiscal receipt takes it while its tax part is owed, another while it owes anything.
        ExecSQLValues(q, QStringLiteral("select a.ARINVOICEID, a.INVOICENO, a.INVOICEDATE, a.INVOICEAMOUNT, o.OWING, o.OWINGDC, "
                                        "iif(coalesce(t.DISCPC, '') not in ('', '0'), dateadd(coalesce(t.DISCDAYS, 0) day to "
                                        "a.INVOICEDATE), null), dateadd(coalesce(t.NETDAYS, 0) day to a.INVOICEDATE), "
                                        "a.DESCRIPTION from ARINV a left join TERMOPMT t on t.TERMID = a.TERMSID left join "
                                        "GET_OWING_SI(a.ARINVOICEID) o on 1 = 1 where a.CUSTOMERID = ? and a.INVOICENO = ? and "
                                        "coalesce(a.DELIVERYORDER, 0) = 0 and (o.OWINGDC <> 0 or (? = 0 and o.OWING <> 0))"),
                      {FHeader.CustomerID, InvoiceNoFilter, FHeader.FiscalPayment ? 1 : 0});
    else
        // The invoices VIEW_ARPMT lists (the customer's open invoices and those the receipt pays),
        // read straight from the invoices: the module keeps the receipt's own rows itself, and the
        // procedure's rows cost about twice a select's with ten thousand open invoices.
        ExecSQLValues(q, QStringLiteral("select a.ARINVOICEID, a.INVOICENO, a.INVOICEDATE, a.INVOICEAMOUNT, a.OWING, a.OWINGDC, "
                                        "iif(coalesce(t.DISCPC, '') not in ('', '0'), dateadd(coalesce(t.DISCDAYS, 0) day to "
                                        "a.INVOICEDATE), null), dateadd(coalesce(t.NETDAYS, 0) day to a.INVOICEDATE), "
                                        "a.DESCRIPTION from ARINV a left join TERMOPMT t on t.TERMID = a.TERMSID where "
                                        "a.CUSTOMERID = ? and coalesce(a.DELIVERYORDER, 0) = 0 and (iif(? = 1, a.OWINGDC <> 0, "
                                        "a.OWING <> 0 or a.OWINGDC <> 0) or exists (select 1 from ARINVPMT d where "
                                        "d.PAYMENTID = ? and d.ARINVOICEID = a.ARINVOICEID)) order by a.INVOICENO"),
                      {FHeader.CustomerID, FHeader.FiscalPayment ? 1 : 0, FHeader.PaymentID});
    for (; !q.Eof(); q.Next())
        rows.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsDateTime(), CurOf(q, 3),
                        CurOf(q, 4), CurOf(q, 5), q.Fields(6).IsNull() ? TDateTime() : q.Fields(6).AsDateTime(),
                        q.Fields(7).IsNull() ? TDateTime() : q.Fields(7).AsDateTime(), q.Fields(8).AsString()});
    q.Close();
    for (TAROpenInvoice& o : rows) {
        o.OwingBefore = o.Owing;
        o.OwingDCBefore = o.OwingDC;
        const auto stored = FStoredSettled.find(o.ARInvoiceID);
        if (stored == FStoredSettled.end() || FStoredFiscal != FHeader.FiscalPayment)
            continue;
        (FHeader.FiscalPayment ? o.OwingDCBefore : o.OwingBefore) += stored->second;
    }
    return rows;
}

Currency TdmARPayment::GetMaxPayable(int arInvoiceID)
{
    auto it = FMaxPayable.find(arInvoiceID);
    if (it != FMaxPayable.end() &&
        std::find(FHeldInvoices.begin(), FHeldInvoices.end(), arInvoiceID) != FHeldInvoices.end())
        return it->second;
    // Not held yet: what the invoice owes as the documents saved so far left it, this
    // transaction's own included.
    TIBSQL& q = Statement("owing");
    ExecSQLValues(q, QStringLiteral("select BASEOWING, PRIMEOWING from GET_OWING_SI(?)"), {arInvoiceID});
    Currency owing = q.Eof() ? Currency() : CurOf(q, FHeader.FiscalPayment ? 0 : 1);
    q.Close();
    if (FStoredFiscal == FHeader.FiscalPayment) {
        auto stored = FStoredSettled.find(arInvoiceID);
        if (stored != FStoredSettled.end())
            owing += stored->second;
    }
    return owing;
}

TARInvoicePayment* TdmARPayment::FindAllocation(int arInvoiceID)
{
    return FindPaymentAllocation(FAllocations, AllocationKeys, arInvoiceID);
}

TARInvoicePayment& TdmARPayment::TakeAllocation(int arInvoiceID)
{
    CheckPaymentMayTakeInvoices(FHeader, FHeader.CustomerID, STR_CUSTOMER.Text());
    BeginEdit();
    // Paying invoices and paying credit back exclude each other.
    FHeader.ReturnCredit = false;
    if (TARInvoicePayment* a = FindAllocation(arInvoiceID)) {
        LockInvoice(arInvoiceID);
        return *a;
    }
    TARInvoicePayment a;
    a.ARInvoiceID = arInvoiceID;
    if (std::find(FHeldInvoices.begin(), FHeldInvoices.end(), arInvoiceID) == FHeldInvoices.end()) {
        LockInvoice(arInvoiceID, &a);
    } else {
        if (!ReadAllocationInvoice(Statement("invoice"), Side(), arInvoiceID, FHeader.CustomerID, a, a.ARAccount))
            throw Exception(MSG_DATAHASDELETE.Text());
    }
    FAllocations.push_back(a);
    CrAddOnce(FTouchedInvoices, arInvoiceID);
    return FAllocations.back();
}

void TdmARPayment::DropIfEmpty(int arInvoiceID)
{
    for (auto it = FAllocations.begin(); it != FAllocations.end(); ++it)
        if (it->ARInvoiceID == arInvoiceID) {
            if (it->PaymentAmount.Raw() == 0 && it->Discounts.empty() && it->PPh23Amount.Raw() == 0)
                FAllocations.erase(it);
            return;
        }
}

void TdmARPayment::SetInvoicePayment(int arInvoiceID, Currency amount)
{
    TARInvoicePayment& a = TakeAllocation(arInvoiceID);
    // Read now that the invoice is held: what other clerks committed counts, and no one else
    // can pay it until this receipt is committed or given up.
    const Currency max = GetMaxPayable(arInvoiceID);
    // The amount typed is the payment before withholding; the withholding is recomputed on it.
    const Currency withheld =
        a.TaxPPh23 > 0 ? SalesAmounts::RawRatio({a.AmountBeforeTax.Raw(), a.PPh23Rate.Raw()}, {100 * Currency::Scale},
                                                SalesAmounts::TRounding::HalfAway)
                       : Currency();
    // The withholding is inside the amount typed: with the discount it may not pass the owing.
    const Currency settled = amount + a.Discount();
    const bool refused = max.Raw() >= 0 ? settled > max || amount.Raw() < 0 : settled < max || amount.Raw() > 0;
    if (refused || (amount.Raw() != 0 && amount - withheld < Currency() && max.Raw() >= 0)) {
        DropIfEmpty(arInvoiceID);
        throw Exception(MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    }
    if (amount.Raw() == 0 && a.Discounts.empty()) {
        a.PaymentAmount = Currency();
        a.PPh23Amount = Currency();
        a.TaxPPh23 = 0;
    } else {
        a.PPh23Amount = withheld;
        a.PaymentAmount = amount - withheld;
    }
    DropIfEmpty(arInvoiceID);
}

void TdmARPayment::TogglePayment(int arInvoiceID)
{
    BeginEdit();
    if (TARInvoicePayment* a = FindAllocation(arInvoiceID)) {
        FAllocations.erase(FAllocations.begin() + (a - FAllocations.data()));
        return;
    }
    TARInvoicePayment& a = TakeAllocation(arInvoiceID);
    const Currency max = GetMaxPayable(arInvoiceID);
    if (max.Raw() == 0) {
        DropIfEmpty(arInvoiceID);
        return;
    }
    a.PaymentAmount = max;
}

void TdmARPayment::SetInvoiceDiscounts(int arInvoiceID, const std::vector<TARPaymentDiscount>& discounts)
{
    const Currency total = CheckPaymentDiscounts(*FSQL, discounts, FHomeCurrency, FHeader.CustomerCurrencyID,
                                                 [this](TIBSQL& q, const QString& a) { FPoster.CheckAccountNotParent(q, a); });
    TARInvoicePayment& a = TakeAllocation(arInvoiceID);
    // What the allocation settles stays; the discounts are taken from the payment.
    const Currency gross = a.Settled();
    const Currency payment = gross - a.PPh23Amount - total;
    if (payment.Raw() < 0 && total.Raw() > 0) {
        const Currency max = GetMaxPayable(arInvoiceID);
        // An allocation with no payment yet may take the discount alone, up to the owing.
        if (gross.Raw() != 0 || total + a.PPh23Amount > max) {
            DropIfEmpty(arInvoiceID);
            throw Exception(MSG_PI_DISCOUNT_OVER_OWING.Text());
        }
        a.Discounts = TrimmedDiscounts(discounts);
        a.PaymentAmount = Currency();
        DropIfEmpty(arInvoiceID);
        return;
    }
    a.Discounts = TrimmedDiscounts(discounts);
    a.PaymentAmount = payment;
    DropIfEmpty(arInvoiceID);
}

// The invoice as the discount dialog shows it, with the early-payment discount its terms give
// when the cheque is dated within them: the terms' formula on the invoice amount (before its
// cash discount), less what other receipts already discounted.
TARDiscountInfo TdmARPayment::DiscountInfo(int arInvoiceID)
{
    TARDiscountInfo info;
    TIBSQL& q = Statement("discount info");
    ExecSQLValues(q, QStringLiteral("select a.INVOICENO, coalesce(a.INVOICEAMOUNT, 0), coalesce(a.CASHDISCOUNT, 0), "
                                    "a.INVOICEDATE, a.TERMSID, t.TERMNAME, t.DISCPC, coalesce(t.DISCDAYS, 0), "
                                    "coalesce((select sum(d.DISCTAKENAMOUNT) from ARINVPMT d where d.ARINVOICEID = "
                                    "a.ARINVOICEID and d.PAYMENTID <> ?), 0) from ARINV a left join TERMOPMT t on t.TERMID "
                                    "= a.TERMSID where a.ARINVOICEID = ? and a.CUSTOMERID = ?"),
                  {FHeader.PaymentID, arInvoiceID, FHeader.CustomerID});
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    info.InvoiceNo = q.Fields(0).AsString();
    info.Amount = CurOf(q, 1);
    const Currency cash = CurOf(q, 2);
    const TDateTime invoiceDate = q.Fields(3).AsDateTime();
    const bool terms = !q.Fields(4).IsNull();
    info.TermName = q.Fields(5).AsString();
    const QString formula = q.Fields(6).AsString().trimmed();
    const int days = IntOf(q, 7);
    const Currency taken = CurOf(q, 8);
    q.Close();
    info.Owing = GetMaxPayable(arInvoiceID);
    if (terms && !formula.isEmpty() && formula != QLatin1String("0") &&
        FHeader.ChequeDate.Value() <= invoiceDate.Value() + days) {
        Currency suggested;
        try {
            suggested = ExactToCurrency(CalcDiscountFormula(formula, 4, info.Amount + cash)) - taken;
        } catch (const std::exception&) {
            // Terms whose formula cannot be worked out suggest nothing.
            suggested = Currency();
        }
        if (suggested.Raw() > 0)
            info.Suggested = suggested;
    }
    return info;
}

std::vector<std::pair<QString, QString>> TdmARPayment::DiscountAccounts()
{
    // Leaf accounts of every kind but cash and bank, receivables, payables and the current and
    // long-term assets and liabilities; of those kinds only the ones in the receipt's currency
    // (receivables and payables) or in it or the company's (the rest).
    std::vector<std::pair<QString, QString>> accounts;
    TIBSQL& q = Statement("discount accounts");
    ExecSQLValues(q, QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME from GLACCNT g where coalesce(g.SUSPENDED, 0) = 0 "
                                    "and not exists (select 1 from GLACCNT c where c.PARENTACCOUNT = g.GLACCOUNT) and "
                                    "(g.ACCOUNTTYPE not in (6, 7, 8, 10, 13, 14, 15) or (g.ACCOUNTTYPE = 13 and "
                                    "g.CURRENCYID = ?) or (g.ACCOUNTTYPE in (6, 10, 14, 15) and g.CURRENCYID in (?, ?))) "
                                    "order by g.ACCOUNTNAME"),
                  {ReceiptCurrency(), ReceiptCurrency(), FHomeCurrency});
    for (; !q.Eof(); q.Next())
        accounts.push_back({q.Fields(0).AsString(), q.Fields(1).AsString()});
    q.Close();
    return accounts;
}

void TdmARPayment::SetInvoicePPh23(int arInvoiceID, int taxID, const QString& certificateNo)
{
    const TPPh23Withholding tax = ReadPPh23Tax(*FSQL, taxID);
    TARInvoicePayment& a = TakeAllocation(arInvoiceID);
    if (taxID > 0) {
        const QString other = OtherPPh23Payment(*FSQL, Side(), arInvoiceID, FHeader.PaymentID);
        if (!other.isEmpty()) {
            const QString number = a.InvoiceNo;
            DropIfEmpty(arInvoiceID);
            throw Exception(Format(MSG_PI_PPH23_EXISTS.Text(), {number, other}));
        }
    }
    const Currency withheld = taxID > 0 ? PPh23Withheld(a, tax) : Currency();
    const Currency net = a.Settled() - withheld - a.Discount();
    if (net.Raw() < 0) {
        DropIfEmpty(arInvoiceID);
        throw Exception(MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    }
    ApplyPPh23(a, taxID, tax, withheld, certificateNo, net);
    DropIfEmpty(arInvoiceID);
}

void TdmARPayment::ClearAllocations()
{
    BeginEdit();
    FAllocations.clear();
}

void TdmARPayment::AutoApply()
{
    // What is allocated already is taken off first, wherever its invoice stands in the list:
    // the walk never allocates more than there is to distribute.
    Currency left = AmountToDistribute();
    for (const TARInvoicePayment& a : FAllocations)
        left -= a.PaymentAmount;
    for (const TAROpenInvoice& row : OpenInvoices()) {
        if (left.Raw() <= 0)
            break;
        if (FindAllocation(row.ARInvoiceID))
            continue;
        TARInvoicePayment& a = TakeAllocation(row.ARInvoiceID);
        const Currency max = GetMaxPayable(row.ARInvoiceID);
        if (max.Raw() <= 0) {
            DropIfEmpty(row.ARInvoiceID);
            continue;
        }
        // An invoice this receipt had paid gets its stored payment (and discount) back.
        Currency pay = max;
        if (FStoredFiscal == FHeader.FiscalPayment)
            if (auto stored = FStoredPaid.find(row.ARInvoiceID); stored != FStoredPaid.end() && stored->second.Raw() > 0)
                pay = std::min(stored->second, max);
        a.PaymentAmount = std::min(pay, left);
        left -= a.PaymentAmount;
    }
}

// ---- order rows

TAROrderPayment* TdmARPayment::FindOrder(int soID)
{
    for (TAROrderPayment& o : FOrders)
        if (o.SOID == soID)
            return &o;
    return nullptr;
}

TAROrderPayment& TdmARPayment::TakeOrder(int soID)
{
    CheckPaymentMayTakeInvoices(FHeader, FHeader.CustomerID, STR_CUSTOMER.Text());
    BeginEdit();
    FHeader.ReturnCredit = false;
    if (TAROrderPayment* o = FindOrder(soID)) {
        LockOrder(soID);
        return *o;
    }
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select SONO, DPACCOUNT from SO where SOID = ? and CUSTOMERID = ?"),
                  {soID, FHeader.CustomerID});
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    TAROrderPayment o;
    o.SOID = soID;
    o.SONo = q.Fields(0).AsString();
    o.DPAccount = q.Fields(1).AsString();
    q.Close();
    LockOrder(soID);
    FOrders.push_back(o);
    return FOrders.back();
}

void TdmARPayment::DropOrderIfEmpty(int soID)
{
    for (auto it = FOrders.begin(); it != FOrders.end(); ++it)
        if (it->SOID == soID) {
            if (it->PaymentAmount.Raw() == 0)
                FOrders.erase(it);
            return;
        }
}

// What other receipts use of the down payment an order row of this receipt received.
Currency TdmARPayment::UsedOfOrderRow(int soPmtID)
{
    if (soPmtID <= 0)
        return Currency();
    TIBSQL& q = Statement("used");
    ExecSQLValues(q, QStringLiteral("select coalesce(sum(t.SETLMENTAMOUNT), 0) from ARSOPMT_DET t join ARSOPMT r on "
                                    "r.SOPMTID = t.SOPMTID where t.PARENTSOPMTID = ? and r.PAYMENTID <> ?"),
                  {soPmtID, FHeader.PaymentID});
    const Currency used = CurOf(q, 0);
    q.Close();
    return used;
}

std::vector<TAROpenOrder> TdmARPayment::OpenOrders()
{
    if (FHeader.CustomerID <= 0)
        return {};
    // A conversion offers the orders whose down payment waits for a receipt.
    if (FConversion)
        return OrdersToConvert(FHeader.CustomerID);
    return ReadOpenOrders(QStringLiteral("select * from VIEW_SOPMT(?, ?, -1)"), {FHeader.PaymentID, FHeader.CustomerID});
}

// A down-payment account an order row may credit: one that exists and no other account is filed
// under; and, for an order another receipt already has a row for, no other than the order's.
void TdmARPayment::CheckDPAccount(int soID, const QString& account, const QString& current)
{
    TIBSQL& q = *FSQL;
    if (!SelectExists(q, QStringLiteral("select 1 from GLACCNT where GLACCOUNT = ?"), {account}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(),
                               {STR_ACCOUNT.Text() + QStringLiteral(" '") + account + QLatin1Char('\'')}));
    FPoster.CheckAccountNotParent(q, account);
    q.Close();
    if (!current.isEmpty() && account.compare(current, Qt::CaseInsensitive) != 0 &&
        SelectExists(q, QStringLiteral("select 1 from ARSOPMT where SOID = ? and PAYMENTID <> ?"), {soID, FHeader.PaymentID}))
        throw Exception(ReceiptText::DP_ACCOUNT_IN_USE.Text());
    q.Close();
}

void TdmARPayment::SetOrderPayment(int soID, Currency amount, const QString& dpAccount)
{
    if (amount.Raw() > 0 && FHeader.FiscalPayment)
        throw Exception(Format(ReceiptText::FISCAL_ONLY_SETTLEMENT.Text(), {ReceiptText::SALES_ORDER.Text()}));
    if (amount.Raw() < 0)
        throw Exception(MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    TAROrderPayment& o = TakeOrder(soID);
    try {
        const Currency used = UsedOfOrderRow(o.SOPmtID);
        if (used.Raw() != 0 && amount < used)
            throw Exception(
                Format(ReceiptText::LESS_THAN_USED.Text(), {FormatFloat(QStringLiteral("#,##0.####"), used.ToDouble())}));
        const QString account = dpAccount.trimmed().isEmpty() ? o.DPAccount : dpAccount.trimmed();
        if (amount.Raw() != 0 && account.isEmpty())
            throw Exception(ERR_DPACCOUNT_EMPTY.Text());
        if (amount.Raw() != 0)
            CheckDPAccount(soID, account, o.DPAccount);
        // A down payment received replaces what the row used before.
        o.Settlements.clear();
        o.PaymentAmount = amount;
        o.DPAccount = account;
    } catch (...) {
        FSQL->Close();
        DropOrderIfEmpty(soID);
        throw;
    }
    DropOrderIfEmpty(soID);
}

std::vector<std::pair<QString, QString>> TdmARPayment::DPAccounts(int soID)
{
    std::vector<std::pair<QString, QString>> accounts;
    QString current;
    if (const TAROrderPayment* o = FindOrder(soID))
        current = o->DPAccount;
    else
        current = SelectText(*FSQL, QStringLiteral("select DPACCOUNT from SO where SOID = ?"), {soID});
    FSQL->Close();
    // The leaf accounts of the down-payment kind in the customer's currency, not suspended; and
    // the order's own account, whatever its kind.
    TIBSQL& q = Statement("dp accounts");
    ExecSQLValues(q, QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME from GLACCNT g where ((g.ACCOUNTTYPE = 13 and "
                                    "g.CURRENCYID = ? and coalesce(g.SUSPENDED, 0) = 0 and not exists (select 1 from GLACCNT "
                                    "c where c.PARENTACCOUNT = g.GLACCOUNT)) or g.GLACCOUNT = ?) order by g.ACCOUNTNAME"),
                  {FHeader.CustomerCurrencyID, current});
    for (; !q.Eof(); q.Next())
        accounts.push_back({q.Fields(0).AsString(), q.Fields(1).AsString()});
    q.Close();
    return accounts;
}

void TdmARPayment::SetOrderDPAccount(int soID, const QString& dpAccount)
{
    const QString account = dpAccount.trimmed();
    LockOrder(soID);
    if (TAROrderPayment* o = FindOrder(soID)) {
        if (account.isEmpty()) {
            if (o->PaymentAmount.Raw() != 0)
                throw Exception(ERR_DPACCOUNT_EMPTY.Text());
        } else {
            CheckDPAccount(soID, account, o->DPAccount);
        }
        BeginEdit();
        o->DPAccount = account;
        return;
    }
    // An order the receipt does not pay takes the account at once, in the receipt's work.
    const QString current = SelectText(*FSQL, QStringLiteral("select DPACCOUNT from SO where SOID = ? and CUSTOMERID = ?"),
                                       {soID, FHeader.CustomerID});
    FSQL->Close();
    if (!account.isEmpty())
        CheckDPAccount(soID, account, current);
    BeginEdit();
    TIBSQL& q = Statement("order account");
    ExecSQLValues(q, QStringLiteral("update SO set DPACCOUNT = ? where SOID = ? and CUSTOMERID = ?"),
                  {account.isEmpty() ? QVariant() : QVariant(account), soID, FHeader.CustomerID});
    q.Close();
}

std::vector<TAROpenDownPayment> TdmARPayment::OpenDownPayments(int soID)
{
    std::vector<TAROpenDownPayment> rows;
    const TAROrderPayment* own = FindOrder(soID);
    TIBSQL& q = Statement("down payments");
    ExecSQLValues(q, QStringLiteral("select SOPMTID, PAYMENTID, FORMNO, PAYMENTAMOUNT, OWING, RATE, CHEQUEDATE, PAYMENTDATE "
                                    "from VIEW_SOPMTDET(?, ?, ?)"),
                  {soID, own && own->SOPmtID > 0 ? own->SOPmtID : -1, FHeader.PaymentID});
    for (; !q.Eof(); q.Next()) {
        TAROpenDownPayment d;
        d.SOPmtID = q.Fields(0).AsInteger();
        d.PaymentID = q.Fields(1).AsInteger();
        d.FormNo = q.Fields(2).AsString();
        d.Amount = CurOf(q, 3);
        d.Left = CurOf(q, 4);
        d.Rate = RateOf(q, 5);
        d.ChequeDate = q.Fields(6).IsNull() ? TDateTime() : q.Fields(6).AsDateTime();
        d.PaymentDate = q.Fields(7).IsNull() ? TDateTime() : q.Fields(7).AsDateTime();
        rows.push_back(d);
    }
    q.Close();
    return rows;
}

void TdmARPayment::SetOrderSettlements(int soID, const std::vector<std::pair<int, Currency>>& settlements)
{
    TAROrderPayment& o = TakeOrder(soID);
    // Read now that the order is held: no one else can use its down payments meanwhile.
    const std::vector<TAROpenDownPayment> open = OpenDownPayments(soID);
    std::vector<TARSettlement> chosen;
    Currency total;
    for (const auto& [parent, amount] : settlements) {
        if (amount.Raw() == 0)
            continue;
        auto it = std::find_if(open.begin(), open.end(), [&](const TAROpenDownPayment& d) { return d.SOPmtID == parent; });
        if (it == open.end()) {
            DropOrderIfEmpty(soID);
            throw Exception(MSG_DATAHASDELETE.Text());
        }
        if (amount.Raw() < 0 || amount > it->Left) {
            DropOrderIfEmpty(soID);
            throw Exception(ReceiptText::SETTLEMENT_OVER_DP.Text());
        }
        chosen.push_back({parent, amount, it->Rate});
        total += amount;
    }
    if (total.Raw() != 0 && o.DPAccount.isEmpty()) {
        DropOrderIfEmpty(soID);
        throw Exception(ERR_DPACCOUNT_EMPTY.Text());
    }
    const Currency used = UsedOfOrderRow(o.SOPmtID);
    if (used.Raw() != 0) {
        DropOrderIfEmpty(soID);
        throw Exception(Format(ReceiptText::LESS_THAN_USED.Text(), {FormatFloat(QStringLiteral("#,##0.####"), used.ToDouble())}));
    }
    o.Settlements = chosen;
    o.PaymentAmount = -total;
    DropOrderIfEmpty(soID);
}

// ---- saving

// The invoices that use, as down payments, invoices this receipt has stored allocations for.
std::vector<int> TdmARPayment::DownPaymentUsers()
{
    std::vector<int> users;
    TIBSQL& q = Statement("dp invoices");
    ExecSQLValues(q, QStringLiteral("select distinct d.ARINVOICEID from ARDPDET d join ARINVPMT p on p.ARINVOICEID = d.DPID "
                                    "where p.PAYMENTID = ?"),
                  {FHeader.PaymentID});
    for (; !q.Eof(); q.Next())
        users.push_back(q.Fields(0).AsInteger());
    q.Close();
    return users;
}

// The currency's default realized-difference account (realize) or receivable account, refused
// with the message of each when the currency has none.
QString TdmARPayment::CurrencyDefaultAccount(int currencyID, bool realize)
{
    TIBSQL& q = Statement("currency accounts");
    ExecSQLValues(q, QStringLiteral("select c.CURRENCYNAME, d.REALIZE, d.AR from CURRENCY c left join "
                                    "GET_CURRENCY_DEFAULT_ACC(c.CURRENCYNAME) d on 1 = 1 where c.CURRENCYID = ?"),
                  {currencyID});
    const QString name = q.Eof() ? QString() : q.Fields(0).AsString();
    const QString account = q.Eof() ? QString() : q.Fields(realize ? 1 : 2).AsString().trimmed();
    q.Close();
    if (account.isEmpty())
        throw Exception(realize ? Format(MSG_DEFAULT_ACCNT_NOT_FOUND.Text(), {STR_ACCOUNT.Text(), name})
                                : Format(ReceiptText::NO_DEFAULT_AR.Text(), {name}));
    return account;
}

void TdmARPayment::CheckBeforeSave()
{
    TARPaymentHeader& h = FHeader;
    TIBSQL& q = *FSQL;
    if (CheckSavedPaymentVoid(h, !FAllocations.empty() || !FOrders.empty()))
        return;
    if (h.CustomerID <= 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_CUSTOMER.Text()}));
    if (FAllocations.empty() && FOrders.empty() && !h.ReturnCredit)
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_INVOICE.Text()}));
    if (h.ReturnCredit && (!FAllocations.empty() || !FOrders.empty()))
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_INVOICES.Text(), {QStringLiteral("Return Overpay")}));
    if (h.ReturnCredit && h.ChequeAmount.Raw() != 0)
        throw Exception(ReceiptText::RETURN_NO_CHEQUE.Text());
    // Only an account the bank list offers: a cash or bank account the customer may pay into
    // that no other account is filed under, and not suspended unless the stored receipt has it.
    if (!SelectExists(q, QStringLiteral("select 1 from QUERYBANK(?) where GLACCOUNT = ? and (SUSPENDED = 0 or GLACCOUNT = ?)"),
                      {h.CustomerID, h.BankAccount, FBankAtOpen}))
        throw Exception(Format(MSG_PI_NO_LONGER_EXISTS.Text(), {STR_BANK.Text()}));
    if (h.PaymentDate.Value() == 0)
        throw Exception(MSG_PI_PAYMENTDATE_EMPTY.Text());
    if (h.Rate.Raw() <= 0)
        throw Exception(ERR_RATE_ZERO.Text());
    CheckTransactionPeriod(q, STR_CHEQUEDATE.Text(), nullptr, h.ChequeDate, false);
    // What is allocated may not exceed what was received (a thousandth of tolerance).
    if ((TotalAllocated() - AmountToDistribute()).Raw() > Currency::Scale / 1000)
        throw Exception(ReceiptText::TOTAL_OVER_DISTRIBUTE.Text());
    // Held now: each invoice still owes what is allocated to it, whatever other clerks committed.
    for (const TARInvoicePayment& a : FAllocations) {
        LockInvoice(a.ARInvoiceID);
        const Currency max = GetMaxPayable(a.ARInvoiceID);
        const Currency settled = a.Settled();
        if (max.Raw() >= 0 ? settled > max : settled < max)
            throw Exception(MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    }
    for (const TAROrderPayment& o : FOrders) {
        LockOrder(o.SOID);
        if (o.PaymentAmount.Raw() != 0 && o.DPAccount.isEmpty())
            throw Exception(ERR_DPACCOUNT_EMPTY.Text());
        for (const TARSettlement& s : o.Settlements)
            for (const TAROpenDownPayment& d : OpenDownPayments(o.SOID))
                if (d.SOPmtID == s.ParentSOPmtID && s.Amount > d.Left)
                    throw Exception(ReceiptText::SETTLEMENT_OVER_DP.Text());
    }
}

// The questions of a save: an overpayment confirmed (unless the user switched the question
// off), and credit that the cheque makes unnecessary switched off.
void TdmARPayment::AskBeforeSave()
{
    if (OverPay().Raw() != 0 && OnMessageWarnOvPay) {
        TRegIniFile ini(QStringLiteral("Software\\NVR\\KestrovaVer5"));
        if (ini.ReadBool(QStringLiteral("PREFERENCES"), QStringLiteral("Show_WarnOvPay"), true)) {
            bool dontShow = false;
            const bool goOn =
                OnMessageWarnOvPay(ReceiptText::WARN_OVERPAY.Text(), dontShow);
            if (dontShow)
                ini.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("Show_WarnOvPay"), false);
            if (!goOn)
                Abort();
        }
    }
    if (FHeader.ApplyFromCredit && !FHeader.ReturnCredit) {
        // What the invoices need without the credit, in the bank's currency.
        const bool apply = FHeader.ApplyFromCredit;
        FHeader.ApplyFromCredit = false;
        const Currency needed = ChequeAmountNeeded();
        FHeader.ApplyFromCredit = apply;
        if (FHeader.ChequeAmount >= needed) {
            if (OnMessageApplyCrNotReq)
                OnMessageApplyCrNotReq(ReceiptText::CREDIT_NOT_REQUIRED.Text());
            FHeader.ApplyFromCredit = false;
            RefreshCredit();
        }
    }
}

// The window never shows the receipt's department: with departments in use the clerk is warned
// at every save that none is named, and may stop the save there.
void TdmARPayment::CheckDepartment()
{
    CheckDepartmentFilled(QStringLiteral("lcDept"), FHeader.DeptID > 0);
}

void TdmARPayment::PriorPayment()
{
    if (FNew && FHeader.CustomerID <= 0 && !FHeader.Void) {
        // An empty new receipt is given up, not saved.
        if (FOwnTransaction && FTransaction->InTransaction()) {
            FTransaction->Rollback();
            PutBackNextNumber();
        }
        ForgetEditPoint();
        StartTransaction();
    } else if (FModified) {
        SaveAndCommit();
    }
    const int current = FHeader.PaymentID;
    const int prior = FNew ? SelectInteger(*FSQL, QStringLiteral("select coalesce(max(PAYMENTID), 0) from ARPMT"))
                           : SelectInteger(*FSQL, QStringLiteral("select coalesce(max(PAYMENTID), 0) from ARPMT where "
                                                                 "PAYMENTID < ?"),
                                           {current});
    FSQL->Close();
    if (prior > 0)
        OpenPayment(prior);
}

void TdmARPayment::NextPayment()
{
    if (FModified)
        SaveAndCommit();
    if (FNew)
        return;
    const int next = SelectInteger(*FSQL, QStringLiteral("select coalesce(min(PAYMENTID), 0) from ARPMT where PAYMENTID > ?"),
                                   {FHeader.PaymentID});
    FSQL->Close();
    OpenPayment(next > 0 ? next : -1);
}

void TdmARPayment::OpenPending(int kind, int invoiceOrOrderID, int customerID)
{
    if (kind != -2 && kind != -3 && kind != -4)
        return;
    if (!FNew)
        OpenPayment(-1);
    if (customerID <= 0)
        return;
    // An order's receipt is dated and rated as the order: no rate question while it is set up.
    struct TInitialising {
        bool& Flag;
        ~TInitialising() { Flag = false; }
    } initialising{FInitialising};
    FInitialising = kind != -2;
    SetCustomerID(customerID);
    if (invoiceOrOrderID <= 0)
        return;
    if (kind == -2) {
        const Currency owing = GetMaxPayable(invoiceOrOrderID);
        if (owing.Raw() != 0)
            SetInvoicePayment(invoiceOrOrderID, owing);
        return;
    }
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select SODATE, coalesce(RATE, 1), coalesce(INVAMOUNT, 0) - coalesce(DP, 0), "
                                    "coalesce(DP, 0), GLHIST, DEPOSITTO from SO where SOID = ? and CUSTOMERID = ?"),
                  {invoiceOrOrderID, customerID});
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    const TDateTime date = q.Fields(0).AsDateTime();
    const Currency rate = RateOf(q, 1);
    const Currency rest = CurOf(q, 2);
    const Currency dp = CurOf(q, 3);
    const int glHist = IntOf(q, 4);
    const QString depositTo = q.Fields(5).AsString().trimmed();
    q.Close();
    FHeader.ChequeDate = FHeader.PaymentDate = date;
    if (CustomerForeign())
        FHeader.Rate = rate;
    if (kind == -3) {
        if (rest.Raw() > 0)
            SetOrderPayment(invoiceOrOrderID, rest);
        return;
    }
    // The conversion: only an order whose down payment no receipt carries yet.
    const std::vector<TAROpenOrder> open = OrdersToConvert(customerID);
    if (dp.Raw() <= 0 ||
        std::none_of(open.begin(), open.end(), [&](const TAROpenOrder& o) { return o.SOID == invoiceOrOrderID; }))
        throw Exception(MSG_DATAHASDELETE.Text());
    FConversion = true;
    SetOrderPayment(invoiceOrOrderID, dp);
    if (!depositTo.isEmpty())
        SetBankAccount(depositTo);
    FHeader.ChequeAmount = dp;
    if (glHist > 0)
        FHeader.GLHistID = glHist;
}

std::vector<TAROpenOrder> TdmARPayment::OrdersToConvert(int customerID)
{
    return ReadOpenOrders(QStringLiteral("select * from VIEW_SOPMT_4UPGRADE(?)"), {customerID});
}

// Rows of VIEW_SOPMT or VIEW_SOPMT_4UPGRADE.
std::vector<TAROpenOrder> TdmARPayment::ReadOpenOrders(const QString& sql, const QVariantList& values)
{
    std::vector<TAROpenOrder> rows;
    TIBSQL& q = Statement(sql.contains(QLatin1String("4UPGRADE")) ? "orders to convert" : "open orders");
    ExecSQLValues(q, sql, values);
    for (; !q.Eof(); q.Next()) {
        TAROpenOrder o;
        o.SOID = q.FieldByName(QStringLiteral("SOIDFROMINV")).AsInteger();
        o.SONo = q.FieldByName(QStringLiteral("SONO")).AsString();
        o.SODate = q.FieldByName(QStringLiteral("SODATE")).AsDateTime();
        const TIBSQLField& due = q.FieldByName(QStringLiteral("DUEDATE"));
        o.DueDate = due.IsNull() ? TDateTime() : due.AsDateTime();
        o.Amount = q.FieldByName(QStringLiteral("INVAMOUNT")).AsCurrency();
        o.Owing = q.FieldByName(QStringLiteral("OWING")).AsCurrency();
        o.DPAccount = q.FieldByName(QStringLiteral("DPACCOUNT")).AsString();
        o.Description = q.FieldByName(QStringLiteral("DESCRIPTION")).AsString();
        const TIBSQLField& rate = q.FieldByName(QStringLiteral("RATE"));
        o.Rate = rate.IsNull() || rate.AsCurrency().Raw() == 0 ? Currency(1) : rate.AsCurrency();
        const TIBSQLField& stored = q.FieldByName(QStringLiteral("PAYMENTAMOUNT"));
        o.StoredAmount = stored.IsNull() ? Currency() : stored.AsCurrency();
        const TIBSQLField& used = q.FieldByName(QStringLiteral("PAYMENTUSED"));
        o.PaymentUsed = used.IsNull() ? Currency() : used.AsCurrency();
        rows.push_back(o);
    }
    q.Close();
    return rows;
}

TCustomerReceiptPosting TdmARPayment::ReceiptPosting()
{
    const TARPaymentHeader& h = FHeader;
    TCustomerReceiptPosting r;
    FillPaymentPosting(h, FUserID, BankForeign(), r);
    r.PaymentID = h.PaymentID;
    r.PaymentNo = h.SequenceNo;
    r.CustomerID = h.CustomerID;
    r.CustomerCurrencyID = h.CustomerCurrencyID;
    r.HomeCurrencyID = FHomeCurrency;
    r.CustomerForeign = CustomerForeign();
    r.CustomerRateType = h.CustomerRateType;
    for (const TCreditUse& c : FCreditUsed)
        r.CreditsUsed.push_back({c.Account, c.Amount, c.Rate});
    r.ReturnCredit = h.ReturnCredit;
    for (const TARInvoicePayment& a : FAllocations) {
        TCustomerReceiptPosting::TInvoice i;
        FillPostingInvoice(a, i);
        i.InvoiceNo = a.InvoiceNo;
        i.Settled = a.Settled();
        i.ARAccount = a.ARAccount;
        r.Invoices.push_back(std::move(i));
    }
    for (const TAROrderPayment& o : FOrders) {
        TCustomerReceiptPosting::TOrder order;
        order.PaymentAmount = o.PaymentAmount;
        order.DPAccount = o.DPAccount;
        for (const TARSettlement& s : o.Settlements)
            order.Settlements.push_back({s.Amount, s.Rate});
        r.Orders.push_back(std::move(order));
    }
    r.OverPay = OverPay();
    r.DefaultAccount = [this](int currencyID, bool realize) { return CurrencyDefaultAccount(currencyID, realize); };
    return r;
}

void TdmARPayment::BuildJournal()
{
    TARPaymentHeader& h = FHeader;
    h.OverPay = Currency();
    h.AROverPay.clear();
    const TCustomerReceiptPosting receipt = ReceiptPosting();
    const QString overPayAccount = FPoster.BuildJournal(*FSQL, receipt, FJournal);
    if (!overPayAccount.isEmpty()) {
        h.OverPay = receipt.OverPay;
        h.AROverPay = overPayAccount;
    }
}

void TdmARPayment::WriteHeader(bool insert)
{
    const TARPaymentHeader& h = FHeader;
    Currency discount;
    for (const TARInvoicePayment& a : FAllocations)
        discount += a.Discount();
    FHeader.DiscountAmount = discount;
    // A receipt moved to another bank account leaves its bank reconciliation.
    const bool leavesReconciliation = !insert && !FBankAtOpen.isEmpty() && FBankAtOpen != h.BankAccount;
    const QVariantList values = {
        h.SequenceNo, CrTextOrNull(h.ChequeNo), CrTextOrNull(h.BankAccount), CrIdOrNull(h.CustomerID), YearOfDate(h.ChequeDate),
        MonthOfDate(h.ChequeDate), CrDay(h.ChequeDate), CrDay(h.PaymentDate), CrCur(h.ChequeAmount), CrCur(discount), CrCur(h.Rate),
        h.FiscalPayment ? 1 : 0, h.Void ? 1 : 0, CrTextOrNull(h.Description), h.GLHistID, CrIdOrNull(h.TemplateID),
        CrIdOrNull(h.DeptID), CrIdOrNull(h.ProjectID), CrIdOrNull(h.BranchCodeID), CrIdOrNull(h.TransactionID), CrCur(h.OverPay),
        CrTextOrNull(h.AROverPay), h.ApplyFromCredit ? 1 : 0, h.ReturnCredit ? 1 : 0, h.PaymentID};
    TIBSQL& w = Statement(insert ? "insert header" : "update header");
    if (insert)
        ExecSQLValues(w,
                      QStringLiteral("insert into ARPMT (SEQUENCENO, CHEQUENO, BANKACCOUNT, BILLTOID, GLYEAR, GLPERIOD, "
                                     "CHEQUEDATE, PAYMENTDATE, CHEQUEAMOUNT, DISCOUNTAMOUNT, RATE, FISCALPMT, VOID, "
                                     "DESCRIPTION, GLHISTID, TEMPLATEID, DEPTID, PROJECTID, BRANCHCODEID, TRANSACTIONID, "
                                     "OVERPAY, AROVERPAY, APPLYFROMCREDIT, RETURNCREDIT, PAYMENTID, POSTED) values (?, ?, ?, "
                                     "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                      values);
    else
        try {
            ExecSQLValues(w,
                          QStringLiteral("update ARPMT set SEQUENCENO = ?, CHEQUENO = ?, BANKACCOUNT = ?, BILLTOID = ?, "
                                         "GLYEAR = ?, GLPERIOD = ?, CHEQUEDATE = ?, PAYMENTDATE = ?, CHEQUEAMOUNT = ?, "
                                         "DISCOUNTAMOUNT = ?, RATE = ?, FISCALPMT = ?, VOID = ?, DESCRIPTION = ?, "
                                         "GLHISTID = ?, TEMPLATEID = ?, DEPTID = ?, PROJECTID = ?, BRANCHCODEID = ?, "
                                         "TRANSACTIONID = ?, OVERPAY = ?, AROVERPAY = ?, APPLYFROMCREDIT = ?, "
                                         "RETURNCREDIT = ?%1 where PAYMENTID = ?")
                              .arg(leavesReconciliation ? QStringLiteral(", POSTED = 0, RECONCILEID = null") : QString()),
                          values);
        } catch (const std::exception& e) {
            w.Close();
            // The database keeps what later receipts use of the overpayment covered.
            if (QString::fromUtf8(e.what()).contains(QLatin1String("OVERPAY_LESS_THAN_USED")))
                throw Exception(ReceiptText::OVERPAY_LESS_THAN_USED.Text());
            throw;
        }
    w.Close();
}

void TdmARPayment::WriteNumberedHeader()
{
    WriteHeaderRenumbering(*FNumbering, *FSQL, *FSQL, FNew, FProposedNo, FHeader.SequenceNo,
                           [this] { WriteHeader(FNew); });
}

// What the receipt has stored per order (its order rows as the database holds them), read before
// the rows are written again.
std::map<int, Currency> TdmARPayment::StoredOrderRows()
{
    std::map<int, Currency> stored;
    // A receipt never stored has none.
    if (FNew)
        return stored;
    TIBSQL& q = Statement("orders");
    ExecSQLValues(q, QStringLiteral("select SOID, PAYMENTAMOUNT from ARSOPMT where PAYMENTID = ?"), {FHeader.PaymentID});
    for (; !q.Eof(); q.Next())
        stored[q.Fields(0).AsInteger()] = CurOf(q, 1);
    q.Close();
    return stored;
}

// The down-payment totals of the orders move by what this receipt changed of them since stored:
// the down payments received (positive rows) and those used (negative rows); reverse takes the
// stored rows back whole. The receipts' down payments of an order that still has a row here are
// checked first against its amount, what they use against what they received; the database
// refuses totals that break either.
void TdmARPayment::UpdateOrderDownPayments(const std::map<int, Currency>& stored, bool reverse)
{
    if (stored.empty() && (reverse || FOrders.empty()))
        return;
    TIBSQL& q = Statement("orders");
    std::map<int, Currency> now;
    if (!reverse)
        for (const TAROrderPayment& o : FOrders)
            now[o.SOID] = o.PaymentAmount;
    for (const auto& [so, amount] : now) {
        if (amount.Raw() == 0)
            continue;
        ExecSQLValues(q, QStringLiteral("select s.SOAMOUNT, d.DP, d.DPUSED from GET_SOAMOUNT(?) s left outer join GET_SODP(?) d "
                                        "on d.SOID = s.SOID"),
                      {so, so});
        const Currency amountOfOrder = CurOf(q, 0), received = CurOf(q, 1), used = CurOf(q, 2);
        q.Close();
        if (received.Raw() != 0 && amountOfOrder < received)
            throw Exception(Format(ReceiptText::DP_OVER_ORDER.Text(), {ReceiptText::SALES_ORDER.Text()}));
        if (used.Raw() != 0 && received < used)
            throw Exception(ReceiptText::DP_USED_OVER_DP.Text());
    }
    std::vector<int> orders;
    for (const auto& [so, amount] : stored)
        CrAddOnce(orders, so);
    for (const auto& [so, amount] : now)
        CrAddOnce(orders, so);
    auto pos = [](Currency x) { return x.Raw() > 0 ? x : Currency(); };
    for (int so : orders) {
        const auto o = stored.find(so);
        const auto n = now.find(so);
        const Currency before = o == stored.end() ? Currency() : o->second;
        const Currency after = n == now.end() ? Currency() : n->second;
        const Currency dp = pos(after) - pos(before), used = pos(-after) - pos(-before);
        if (dp.Raw() == 0 && used.Raw() == 0)
            continue;
        LockOrder(so);
        try {
            ExecSQLValues(q, QStringLiteral("update SO set DP = coalesce(DP, 0) + ?, DPUSED = coalesce(DPUSED, 0) + ? where "
                                            "SOID = ?"),
                          {CrCur(dp), CrCur(used), so});
        } catch (const std::exception& e) {
            q.Close();
            const QString text = QString::fromUtf8(e.what());
            if (text.contains(QLatin1String("DP_MORE_THAN_POAMOUNT")))
                throw Exception(Format(ReceiptText::DP_OVER_ORDER.Text(), {ReceiptText::SALES_ORDER.Text()}));
            // Taking back a down payment that a later receipt uses.
            if (text.contains(QLatin1String("DPUSED_MORE_THAN_DP")))
                throw Exception(reverse ? Format(ReceiptText::DP_IN_USE.Text(), {FHeader.SequenceNo})
                                        : ReceiptText::DP_USED_OVER_DP.Text());
            throw;
        }
        q.Close();
    }
}

void TdmARPayment::WriteRows()
{
    const int id = FHeader.PaymentID;
    if (!FNew) {
        TIBSQL& q = Statement("delete rows");
        DeletePaymentAllocations(q, Side(), id);
        ExecSQLValues(q, QStringLiteral("delete from ARSOPMT_DET where SOPMTID in (select SOPMTID from ARSOPMT where "
                                        "PAYMENTID = ?)"),
                      {id});
        ExecSQLValues(q, QStringLiteral("delete from ARSOPMT where PAYMENTID = ?"), {id});
        q.Close();
    }
    TIBSQL& row = Statement("insert allocation");
    TIBSQL& disc = Statement("insert discount");
    for (TARInvoicePayment& a : FAllocations) {
        if (a.Seq <= 0)
            a.Seq = FNextSeq++;
        const Currency discount = a.Discount();
        // A new row takes its ID from the row generator in the same statement.
        ExecSQLValues(row,
                      QStringLiteral("insert into ARINVPMT (PAYMENTID, SEQ, INVPMTID, ARINVOICEID, PAYMENTAMOUNT, "
                                     "DISCTAKENAMOUNT, DISCACCOUNTID, TAXPPH23, PPH23AMOUNT, PPH23RATE, PPH23NUMBER, "
                                     "PPH23FISCALRATE, PPH23TYPE) values (?, ?, coalesce(cast(? as integer), (select INVPMTID "
                                     "from GETINVPMTID)), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) returning INVPMTID"),
                      {id, a.Seq, CrIdOrNull(a.InvPmtID), a.ARInvoiceID, CrCur(a.PaymentAmount), CrCur(discount),
                       discount.Raw() == 0 || a.Discounts.empty() ? QVariant() : QVariant(a.Discounts.front().Account),
                       CrIdOrNull(a.TaxPPh23), CrCur(a.PPh23Amount), CrCur(a.PPh23Rate), CrTextOrNull(a.PPh23Number),
                       CrCur(a.FiscalRate.Raw() == 0 ? Currency(1) : a.FiscalRate), CrIdOrNull(a.PPh23Type)});
        a.InvPmtID = row.Fields(0).AsInteger();
        row.Close();
        WriteAllocationDiscounts(disc, Side(), a.InvPmtID, a.Discounts);
    }
    row.Close();
    disc.Close();
    TIBSQL& q = Statement("order rows");
    for (TAROrderPayment& o : FOrders) {
        if (o.Seq <= 0)
            o.Seq = FNextSeq++;
        if (o.SOPmtID <= 0)
            o.SOPmtID = SelectInteger(Statement("order row id"), QStringLiteral("select SOPMTID from GETSOPMTID"));
        ExecSQLValues(q,
                      QStringLiteral("insert into ARSOPMT (PAYMENTID, SOID, SEQ, PAYMENTAMOUNT, SOPMTID) values (?, ?, ?, ?, ?)"),
                      {id, o.SOID, o.Seq, CrCur(o.PaymentAmount), o.SOPmtID});
        for (const TARSettlement& s : o.Settlements)
            ExecSQLValues(q,
                          QStringLiteral("insert into ARSOPMT_DET (SOPMTID, PARENTSOPMTID, SETLMENTAMOUNT) values (?, ?, ?)"),
                          {o.SOPmtID, s.ParentSOPmtID, CrCur(s.Amount)});
        // The order keeps the down-payment account its rows credit.
        if (!o.DPAccount.isEmpty())
            ExecSQLValues(q, QStringLiteral("update SO set DPACCOUNT = ? where SOID = ? and coalesce(DPACCOUNT, '') <> ?"),
                          {o.DPAccount, o.SOID, o.DPAccount});
    }
    q.Close();
}

bool TdmARPayment::SavePayment()
{
    const QString entered = EnteredSequenceNo.trimmed();
    if (!FModified && !FNew && entered == FHeader.SequenceNo)
        return false;
    if (!FNew && !FEditing)
        BeginEdit();
    const TARPaymentHeader header = FHeader;
    const std::vector<TARInvoicePayment> allocations = FAllocations;
    const std::vector<TAROrderPayment> orders = FOrders;
    const std::vector<TCreditUse> creditUsed = FCreditUsed;
    const int nextSeq = FNextSeq;
    const TSavedState before{FNew, FHeader, FProposedNo, FConversion, entered};
    // A next number an earlier save wrote apart stays until the receipt's work is committed or
    // rolled back as a whole.
    const bool numberStoredBefore = FNextNumber.WrittenApart();
    // Everything since the edit point is this edit's: the save needs no savepoint of its own.
    bool fromEditPoint = false;
    try {
        // The form number as typed: never empty, never with a rejected character, never longer
        // than a document number may be.
        CheckRejectedChars(entered, STR_FORMNO.Text());
        if (entered.isEmpty())
            throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_FORMNO.Text()}));
        CheckNumberLength(entered);
        CheckBeforeSave();
        AskBeforeSave();
        CheckDepartment();
        auto savework = [&] {
            FHeader.SequenceNo = entered;
            StampSavedDocument(Statement("history"), 70, FHeader.GLHistID, FHeader.BranchCodeID, FHeader.TransactionID);
            ApplyCredit();
            BuildJournal();
            // (A receipt never stored has no rows to point at.)
            const std::vector<int> dpUsers = FNew ? std::vector<int>() : DownPaymentUsers();
            FNumberSeries.MakeUnique(FNew, *FNumbering, *FSQL, BankNumberKind::CustomerReceipt, FHeader.PaymentID, FHeader);
            // A conversion's order already counts its down payment.
            const std::map<int, Currency> storedOrders = FConversion ? std::map<int, Currency>() : StoredOrderRows();
            WriteNumberedHeader();
            WriteRows();
            if (!FConversion)
                UpdateOrderDownPayments(storedOrders, false);
            for (const TARInvoicePayment& a : FAllocations)
                CrAddOnce(FTouchedInvoices, a.ARInvoiceID);
            // The invoices of the receipt, and those whose down payments point at them (the
            // down-payment invoices the receipt paid, now or before this save).
            std::vector<int> invoices = FTouchedInvoices;
            for (int invoice : dpUsers)
                CrAddOnce(invoices, invoice);
            for (int invoice : DownPaymentUsers())
                CrAddOnce(invoices, invoice);
            FOwing->Clear();
            for (int invoice : invoices)
                FOwing->AddInvoice(invoice);
            if (!FConversion)
                FOwing->Execute();
            if (OnBeforePostJournal)
                OnBeforePostJournal();
            TJurnalLineList lines = FJournal;
            FPoster.Post(Statement("post"), ReceiptPosting(), lines);
            if (FNew) {
                FNextNumber.Store(*FNumbering, FSQL.get(), FHeader.SequenceNo,
                                  FNumberSeries.Account(FHeader));
                FSQL->Close();
                RememberLastCustomer();
            }
            AdvanceDefaultPeriodUnlessHeld(FDatabase, FTransaction, Statement("period"), FHeader.PaymentDate);
        };
        fromEditPoint = EditPointCovers();
        if (fromEditPoint) {
            savework();
            FEditPoint->Release();
            FEditPoint.reset();
        } else {
            RunInSavepoint(*FSQL, savework);
        }
    } catch (...) {
        FSQL->Close();
        FStatements.CloseAll();
        if (fromEditPoint)
            UndoToEditPoint();
        // The save was undone back to where it began: so is the next number it stored.
        if (!numberStoredBefore)
            FNextNumber.PutBack(*FNumbering, FSQL.get());
        FHeader = header;
        FAllocations = allocations;
        FOrders = orders;
        FCreditUsed = creditUsed;
        FNextSeq = nextSeq;
        throw;
    }
    FUncommitted.Keep(before);
    KeepAsStored(FHeader.SequenceNo, EnteredSequenceNo);
    // Converted once: a later change moves the order's totals as any receipt's does.
    FConversion = false;
    for (TAROrderPayment& o : FOrders)
        o.StoredAmount = o.PaymentAmount;
    // What the receipt has stored now is what it holds.
    FStoredSettled.clear();
    FStoredPaid.clear();
    FStoredFiscal = FHeader.FiscalPayment;
    for (const TARInvoicePayment& a : FAllocations) {
        FStoredSettled[a.ARInvoiceID] += a.Settled();
        FStoredPaid[a.ARInvoiceID] += a.PaymentAmount + a.Discount();
    }
    // The credit it may use moves only with the credit it uses.
    if (header.ApplyFromCredit || FHeader.ApplyFromCredit || !creditUsed.empty() || !FCreditUsed.empty())
        RefreshCredit();
    SetRelationID(QString::number(FHeader.PaymentID));
    DoSetCaptionForm(QStringLiteral("Sales Receipt ") + FHeader.SequenceNo);
    return true;
}

void TdmARPayment::SaveAndCommit()
{
    // A new receipt saved here in the module's own transaction stores its next numbers just
    // before the commit; one an earlier save stored apart is stored already.
    const bool numbering = !FNextNumber.WrittenApart();
    if (numbering)
        FNextNumber.Begin(FOwnTransaction != nullptr);
    bool saved = false;
    try {
        saved = SavePayment();
    } catch (...) {
        if (numbering)
            FNextNumber.Forget();
        FNextNumber.SaveUndone();
        throw;
    }
    FSQL->Close();
    FStatements.CloseAll();
    FUncommitted.Commit(
        *FTransaction,
        [this] {
            FNextNumber.WriteBeforeCommit(*FNumbering, &Statement("next number"));
            if (OnBeforeCommit)
                OnBeforeCommit();
        },
        [this](const TSavedState* kept) {
            FNextNumber.SaveUndone();
            ForgetUncommittedSave(kept);
        });
    ForgetEditPoint();
    FNextNumber.Forget();
    FEditing = false;
    FHeldInvoices.clear();
    FMaxPayable.clear();
    FHeldOrders.clear();
    FBankAtOpen = FHeader.BankAccount;
    if (FOwnTransaction)
        StartTransaction();
    if (saved) {
        RegisterReceiptEvent();
        DoPlaySound();
    }
}

// The save was rolled back: the receipt as entered stays, counted as not saved, so that the
// next save stores it whole (a new receipt again as new, with a new journal key).
void TdmARPayment::ForgetUncommittedSave(const TSavedState* kept)
{
    ForgetEditPoint();
    PutBackNextNumber();
    if (kept) {
        // A chosen number proposed again comes from the series it came from (the receipts' or
        // the bank's own).
        if (RestoreProposedNumber(kept->New, kept->ProposedNo, kept->EnteredNo, kept->Header.SequenceNo,
                                  FHeader.SequenceNo, FProposedNo, EnteredSequenceNo))
            FNumberSeries.ProposeAgain(FProposedNo);
        RestoreStoredKeys(kept->New, kept->Header, FHeader);
        FConversion = kept->Conversion;
    }
    FEditing = false;
    FHeldInvoices.clear();
    FMaxPayable.clear();
    FHeldOrders.clear();
    FModified = true;
    if (FOwnTransaction)
        StartTransaction();
    RememberStored();
    LoadCreditUsed();
    RefreshCredit();
    if (FOwnTransaction)
        HoldAgain();
}

// A stored receipt whose changed save was rolled back is held again at once, as it was while
// the clerk changed it, so that the next save stores the change as entered instead of reading
// the receipt back over it. Should another clerk take it meanwhile, the next change reads the
// receipt again as it stands (and says so when it differs).
void TdmARPayment::HoldAgain() noexcept
{
    if (FNew || FEditing)
        return;
    HoldAll(true);
}

void TdmARPayment::Cancel()
{
    // A new receipt saved and not committed is given up whole: a new one follows.
    const bool neverCommitted = FNew || (FUncommitted.Kept() && FUncommitted.Kept()->New);
    const int id = neverCommitted ? -1 : FHeader.PaymentID;
    CancelInSession([this](bool rolledBack) {
        if (rolledBack)
            PutBackNextNumber();
        ForgetEditPoint();
    });
    OpenPayment(id);
}

void TdmARPayment::DeletePayment()
{
    const bool deleted = DeleteOpenDocument(FRightDelete, [this](TIBSQL& q) {
        if (!FEditing) {
            MarkEditPoint();
            if (!FPoster.LockRecord(q, FHeader.PaymentID, true))
                throw Exception(MSG_CANNOT_LOCKED.Text());
            q.Close();
            ReloadAsStored();
        }
        for (const TARInvoicePayment& a : FAllocations)
            LockInvoice(a.ARInvoiceID);
        for (const TAROrderPayment& o : FOrders) {
            LockOrder(o.SOID);
            // A down payment that later receipts use stays until they no longer use it.
            if (UsedOfOrderRow(o.SOPmtID).Raw() != 0)
                throw Exception(Format(ReceiptText::DP_IN_USE.Text(), {FHeader.SequenceNo}));
        }
        if (SelectExists(q, QStringLiteral("select 1 from ARPMT_USECREDIT where PARENTPAYMENTID = ?"), {FHeader.PaymentID}))
            throw Exception(Format(ReceiptText::CREDIT_IN_USE.Text(), {FHeader.SequenceNo}));
        CheckOwnTransaction(q, FHeader.TransactionID);
        if (FHeader.ChequeDate.Value() > 0)
            CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, FHeader.ChequeDate, false);
        RunInSavepoint(q, [&] {
            const int id = FHeader.PaymentID;
            LoadCreditUsed();
            ReleaseCredit();
            UpdateOrderDownPayments(StoredOrderRows(), true);
            TIBSQL& d = Statement("rows");
            DeletePaymentAllocations(d, Side(), id);
            ExecSQLValues(d, QStringLiteral("delete from ARSOPMT_DET where SOPMTID in (select SOPMTID from ARSOPMT where "
                                            "PAYMENTID = ?)"),
                          {id});
            ExecSQLValues(d, QStringLiteral("delete from ARSOPMT where PAYMENTID = ?"), {id});
            ExecSQLValues(d, QStringLiteral("delete from ARPMT where PAYMENTID = ?"), {id});
            d.Close();
            AddDeleteHistory(q, 70, FHeader.BranchCodeID, FHeader.SequenceNo, FUserID, FHeader.TransactionID);
            if (FHeader.GLHistID > 0) {
                FPoster.InsertBalanceTemp(q, FUserID, FHeader.GLHistID, QStringLiteral("Delete Sales Receipt"));
                // The newest audit record of the journal names the receipt it belonged to.
                ExecSQLValues(q, QStringLiteral("update AUDIT set INVOICENO = ? where AUDITID = (select max(AUDITID) from "
                                                "AUDIT where GLHISTID = ?)"),
                              {FHeader.SequenceNo, FHeader.GLHistID});
                q.Close();
            }
            for (const TARInvoicePayment& a : FAllocations)
                CrAddOnce(FTouchedInvoices, a.ARInvoiceID);
            FOwing->Clear();
            for (int invoice : FTouchedInvoices)
                FOwing->AddInvoice(invoice);
            FOwing->Execute();
        });
    }, [this] {
        ForgetEditPoint();
        FHeldInvoices.clear();
        FMaxPayable.clear();
        FHeldOrders.clear();
    });
    if (!deleted)
        return;
    // A new receipt follows for a clerk who may make one; otherwise the module is left empty.
    if (FRightCreate) {
        OpenPayment(-1);
    } else {
        FHeader = TARPaymentHeader();
        FAllocations.clear();
        FOrders.clear();
        FTouchedInvoices.clear();
        FStoredSettled.clear();
        FNew = true;
        FEditing = false;
        FModified = false;
    }
}
