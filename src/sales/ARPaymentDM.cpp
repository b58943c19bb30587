#include "ARPaymentDM.h"
#include "ARPaymentDMInternal.h"

#include "ReceiptText.h"
#include "UpdateOwingInvoice.h"

#include "core/PreferenceData.h"
#include "core/UtilityMasterRecord.h"
#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDialog.h"
#include "core/UtilityEvents.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "core/PurchaseText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"
#include "vcl/Controls.h"

#include <QtCore/QVariant>
#include <algorithm>

using namespace ProjectResourceString;
using namespace DocumentFields;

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
    TIBSQL& q = *FSQL;
    // An order another clerk deleted meanwhile is not held: the clerk is told so.
    if (!SelectExists(q, QStringLiteral("select 1 from SO where SOID = ?"), {soID}))
        throw Exception(ReceiptText::ORDER_DELETED.Text());
    q.Close();
    MarkEditPoint();
    HoldPaymentDocument(q, FHeldOrders, soID, [&] { return FOrderPoster.LockRecord(q, soID, true); },
                        QStringLiteral("select SONO from SO where SOID = ?"), ReceiptText::ORDER_BEING_EDITED.Text());
}
