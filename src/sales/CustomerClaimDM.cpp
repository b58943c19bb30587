/*
 * Loads one claim into memory, changes it through checked setters and writes it back to the RMA
 * table inside a transaction. OpenClaim fills FClaim; a setter whose checks pass goes through
 * Change and EditClaim, which move the state from Browse to Edit; StoreClaim writes the row and
 * returns to Browse, and SaveData adds the commit. Most statements share FSQL, so a row's values
 * must be copied out before the next call that uses it, while FInvoiceLockSQL serves the invoice's
 * lock. SetupDataSets has to come before any of this, because it ties both statements to the
 * database and the transaction.
 */
#include "sales/CustomerClaimDM.h"

#include "core/CompanyData.h"
#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityEvents.h"
#include "core/UtilityItem.h"
#include "core/UtilityLookup.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySerialNumber.h"
#include "core/UtilityText.h"
#include "core/LockConflictUnit.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/RMAModuleSupport.h"
#include "sales/RMAText.h"

#include <QtCore/QDate>
#include <QtCore/QVariant>

using namespace ProjectResourceString;

namespace CCI = RMASupport;

TdmCustomerClaim::TdmCustomerClaim(const TDMPrerequisite& prerequisite)
    : TAnchestorActivityDataModule(prerequisite), FSQL(std::make_unique<TIBSQL>()),
      FInvoiceLockSQL(std::make_unique<TIBSQL>())
{
    DataModuleCreate(this);
    FAudit.SetUserID(prerequisite.UserID);
}

TdmCustomerClaim::~TdmCustomerClaim()
{
    // The listener goes first, so that no alert asks for a lookup refresh while the statements and
    // the transaction are being taken down.
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
    FSQL->Close();
    FInvoiceLockSQL->Close();
    // A transaction handed in by a caller is left alone; the module's own is rolled back, which
    // drops whatever was stored but not committed.
    if (!OutsideTransaction() && OwnTransaction() && OwnTransaction()->InTransaction()) {
        // An exception leaving a destructor would end the program, so a failing rollback is
        // swallowed.
        try {
            OwnTransaction()->Rollback();
        } catch (...) {
        }
    }
}

void TdmCustomerClaim::SetupDataSets()
{
    SetupTransaction();
    for (TIBSQL* s : {FSQL.get(), FInvoiceLockSQL.get()}) {
        s->SetDatabase(Database());
        s->SetTransaction(ActiveTransaction());
    }
    // LoadRights reads through FSQL, so the statements must have their database and transaction,
    // and the transaction must be running, before it is called.
    StartTransactionIfNeeded();
    LoadRights();
    // IsRegisterEvent has to be cleared before this point to do without a listener. The test on
    // FEvents keeps a second call from creating another one.
    if (IsRegisterEvent && !FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->SetDatabase(Database());
        FEvents->SetEvents({QStringLiteral("ITEM"), QStringLiteral("PERSON_DATA"), QStringLiteral("TEMPLATE")});
        FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) { EventAlert(name); };
    }
    if (FEvents && !FEvents->Registered())
        FEvents->RegisterEvents();
}

void TdmCustomerClaim::StartWork()
{
    StartTransactionIfNeeded();
}

void TdmCustomerClaim::LoadRights()
{
    const CCI::TRights rights = CCI::ReadRights(*FSQL, UserID());
    FRightCreate = rights.Create;
    FRightEdit = rights.Edit;
}

int TdmCustomerClaim::GetNewID()
{
    return SelectInteger(*FSQL, QStringLiteral("Select RMAID from GET_RMAID"));
}

QString TdmCustomerClaim::GetNextNumber()
{
    return FNumbering.GetNextNumber(FSQL.get());
}

void TdmCustomerClaim::RefreshLookups()
{
    RefreshCustomers();
    RefreshTemplates();
}

void TdmCustomerClaim::RefreshCustomers()
{
    StartWork();
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select ID, PersonNo, Name, AddressLine1, AddressLine2, City, Country, Phone from "
                                    "PersonData where PersonType = 0 and coalesce(Suspended, 0) = 0 order by Name"));
    // The rows are gathered apart and moved in at the end, so a read that fails halfway leaves the
    // earlier list whole. The move replaces the vector's storage: iterators and references into
    // FCustomers do not outlive a refresh.
    std::vector<TRMACustomer> rows;
    for (; !q.Eof(); q.Next())
        rows.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsString(), q.Fields(3).AsString(),
                        q.Fields(4).AsString(), q.Fields(5).AsString(), q.Fields(6).AsString(), q.Fields(7).AsString()});
    q.Close();
    FCustomers = std::move(rows);
    if (OnLookupsChanged)
        OnLookupsChanged();
}

void TdmCustomerClaim::RefreshTemplates()
{
    StartWork();
    TIBSQL& q = *FSQL;
    std::vector<TRMATemplate> rows;
    // The type 29 must match the one InsertNew uses to pick a template, or a new claim could start
    // with a template that is not in this list.
    for (auto& [id, name] : CCI::ReadTemplates(q, 29))
        rows.push_back({id, name});
    FTemplates = std::move(rows);
    if (OnLookupsChanged)
        OnLookupsChanged();
}

// Lookups are read again at once, but a change of items just sets FStale: reading the claim again
// here would overwrite what the clerk is entering. EditClaim acts on the flag when a browsed claim
// is next changed.
void TdmCustomerClaim::EventAlert(const QString& eventName)
{
    if (eventName == QLatin1String("TEMPLATE"))
        RefreshTemplates();
    else if (eventName == QLatin1String("PERSON_DATA"))
        RefreshCustomers();
    else if (eventName == QLatin1String("ITEM"))
        FStale = true;
}

bool TdmCustomerClaim::ItemManagesSN()
{
    // The empty test comes first, so a claim without an item answers false without a query.
    return !FClaim.ItemNo.isEmpty() && IsItemManageSN(*FSQL, FClaim.ItemNo);
}

void TdmCustomerClaim::FireSN()
{
    if (OnSetEnableSN)
        OnSetEnableSN(ItemManagesSN());
}

// A negative id starts a new claim; any other id, 0 included, is looked up and raises an exception
// when no row has it. The claim is built in a local copy, so after that exception FClaim still
// holds the claim that was open before.
void TdmCustomerClaim::OpenClaim(int rmaID)
{
    StartWork();
    FSQL->Close();
    FStale = false;
    // The state kept for a failed commit describes the claim that was open until now; restoring it
    // over the one being opened would mix the two.
    FSave.Uncommitted.Forget();
    if (rmaID < 0) {
        InsertNew();
        return;
    }
    TIBSQL& q = *FSQL;
    // Left joins keep the claim readable when it has no customer, invoice or item, or when the one
    // it names is gone; the joined texts are then empty.
    ExecSQLValues(q, QStringLiteral("select R.RMANO, R.RMADATE, R.CUSTOMERID, P.PERSONNO, R.SHIPTO, R.PHONE, R.DESCRIPTION, "
                                    "R.TEMPLATEID, R.ESTFIXEDDATE, R.ITEMNO, I.ITEMDESCRIPTION, R.SERIALNUMBER, R.INVOICEID, "
                                    "A.INVOICENO, R.PROBLEMDESC, R.TRANSACTIONID, R.BRANCHCODEID from RMA R left join "
                                    "PERSONDATA P on P.ID = R.CUSTOMERID left join ARINV A on A.ARINVOICEID = R.INVOICEID "
                                    "left join ITEM I on I.ITEMNO = R.ITEMNO where R.RMAID = ?"),
                  {rmaID});
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    TRMAClaim c;
    c.RMAID = rmaID;
    c.RMANo = q.Fields(0).AsString();
    c.RMADate = q.Fields(1).IsNull() ? TDateTime() : q.Fields(1).AsDateTime();
    c.CustomerID = CCI::IntAt(q, 2);
    c.PersonNo = q.Fields(3).AsString();
    c.ShipTo = q.Fields(4).AsString();
    c.Phone = q.Fields(5).AsString();
    c.Description = q.Fields(6).AsString();
    c.TemplateID = CCI::IntAt(q, 7);
    c.EstFixedDate = q.Fields(8).IsNull() ? TDateTime() : q.Fields(8).AsDateTime();
    c.ItemNo = q.Fields(9).AsString();
    c.ItemDescription = q.Fields(10).AsString();
    c.SerialNumber = q.Fields(11).AsString();
    c.InvoiceID = CCI::IntAt(q, 12);
    c.InvoiceNo = q.Fields(13).AsString();
    c.ProblemDesc = q.Fields(14).AsString();
    c.TransactionID = CCI::IntAt(q, 15);
    c.BranchCodeID = CCI::IntAt(q, 16);
    q.Close();
    FClaim = c;
    // FClaim and FOpenedClaim start out equal; setters change FClaim alone, and a successful
    // StoreClaim brings the two level again.
    FOpenedClaim = c;
    FState = TState::Browse;
    FNew = false;
    SetID(rmaID);
    SetRelationID(QString::number(rmaID));
    FOpenedNo = c.RMANo;
    FProposedNo = c.RMANo;
    if (OnSetRMANo)
        OnSetRMANo(c.RMANo);
    DoSetCaptionForm(c.RMANo);
    FireSN();
}

// Prepares a claim in memory without writing a row: the insert waits for StoreClaim, which chooses
// it by FNew. The create right is checked before a number or an id is drawn.
void TdmCustomerClaim::InsertNew()
{
    CheckCreateRight(FRightCreate);
    TIBSQL& q = *FSQL;
    TRMAClaim c;
    FNew = true;
    DoSetCaptionForm(QString());
    FNumbering.ResetRenumbering();
    // The proposal is kept as FOpenedNo as well, since WriteNumberedClaim compares against it to
    // tell a proposed number from a typed one.
    FProposedNo = GetNextNumber();
    FOpenedNo = FProposedNo;
    if (OnSetRMANo)
        OnSetRMANo(FProposedNo);
    c.RMAID = GetNewID();
    // The claim itself carries a placeholder made from its id, so id 42 gives "$#42", while the
    // form shows the proposed number. StoreClaim replaces the placeholder with what OnGetRMANo
    // returns.
    c.RMANo = QStringLiteral("$#") + QString::number(c.RMAID);
    c.RMADate = CCI::TodayDate();
    // Among several default templates the one with the highest id wins: with 3 and 7 both marked,
    // the claim gets 7. With none marked the result is 0, and the query below falls back to the
    // lowest id, here 3.
    c.TemplateID = SelectInteger(q, QStringLiteral("select coalesce(max(TemplateID), 0) from Template where TemplateType = ? and "
                                                   "IsDefTemplate = 1"),
                                 {29});
    if (c.TemplateID <= 0)
        c.TemplateID = SelectInteger(q, QStringLiteral("select first 1 TemplateID from Template where TemplateType = ? order by "
                                                       "TemplateID"),
                                     {29});
    FClaim = c;
    FOpenedClaim = c;
    FState = TState::Insert;
    SetID(c.RMAID);
    SetRelationID(QString::number(c.RMAID));
    FireSN();
}

// Does nothing unless the claim is browsed, so setters may call it for each change and a new claim
// is not asked for the edit right. The right, the period and the lock are tested in that order,
// and a refusal at any of them leaves the state at Browse.
void TdmCustomerClaim::EditClaim()
{
    if (FState != TState::Browse)
        return;
    StartWork();
    TIBSQL& q = *FSQL;
    if (!FRightEdit)
        throw Exception(MSG_CANNOT_EDIT.Text());
    // This tests the date the claim was stored with; CheckBeforePost tests the date again at the
    // save, because the clerk may have changed it in between.
    CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, FClaim.RMADate, false);
    // The row is locked before a stale claim is read again, so that nobody can change it between
    // that reading and the clerk's edit.
    if (!FPoster.LockRecord(q, FClaim.RMAID, true))
        throw Exception(MSG_CANNOT_LOCKED.Text());
    if (FStale) {
        // Another user changed items: what the claim shows is read again before it is changed.
        ShowTransactionChangedMsg(parent());
        const int id = FClaim.RMAID;
        OpenClaim(id);
    }
    // The old values for the audit are taken after a possible reload, so they match the row as
    // stored, and before the caller's change reaches FClaim.
    FAudit.SetOldDescription(FClaim.Description.left(60));
    FAudit.SetOldNumber(FClaim.RMANo.left(30));
    FState = TState::Edit;
}

// The one way setters alter the claim. EditClaim must run before the copy is made, because it may
// reload FClaim, and a copy taken earlier would bring the outdated values back. The change works
// on the copy, so if it throws, FClaim stays as it was.
void TdmCustomerClaim::Change(const std::function<void(TRMAClaim&)>& change)
{
    EditClaim();
    TRMAClaim c = FClaim;
    change(c);
    FClaim = c;
}

void TdmCustomerClaim::SetPersonNo(const QString& text)
{
    const QString personNo = text.trimmed();
    if (personNo.isEmpty()) {
        Change([](TRMAClaim& c) {
            c.PersonNo.clear();
            c.CustomerID = 0;
        });
        return;
    }
    // The number is matched without regard to case against the list in memory; unlike
    // SetCustomerID, a miss here is refused without reading the customers again.
    const auto it = std::find_if(FCustomers.begin(), FCustomers.end(),
                                 [&](const TRMACustomer& r) { return r.PersonNo.compare(personNo, Qt::CaseInsensitive) == 0; });
    if (it == FCustomers.end())
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {personNo}));
    if (it->ID != FClaim.CustomerID)
        SetCustomerID(it->ID);
}

// Builds the ship-to text from the customer's address. Empty address lines keep their place and
// just an empty country is left out: name "Ann", no address lines and city "Oslo" give Ann, two
// blank lines, then Oslo. The cut at 256 characters is the same as in SetShipTo.
QString TdmCustomerClaim::CustomerText(const TRMACustomer& c) const
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = c.Name + crlf + c.AddressLine1 + crlf + c.AddressLine2 + crlf + c.City;
    if (!c.Country.isEmpty())
        text += crlf + c.Country;
    return text.left(256);
}

// Choosing a customer also overwrites the ship-to text and the phone, including what the clerk
// typed there. An id of 0 or less clears all four fields, as found then stays empty. Setting the
// customer the claim already has returns early and so keeps typed text.
void TdmCustomerClaim::SetCustomerID(int customerID)
{
    if (customerID == FClaim.CustomerID)
        return;
    // A copy rather than an iterator, because RefreshCustomers replaces the list the iterator
    // points into.
    TRMACustomer found;
    if (customerID > 0) {
        const auto it = std::find_if(FCustomers.begin(), FCustomers.end(), [&](const TRMACustomer& r) { return r.ID == customerID; });
        if (it == FCustomers.end()) {
            // One that joined the customers after the list was read.
            RefreshCustomers();
            const auto again =
                std::find_if(FCustomers.begin(), FCustomers.end(), [&](const TRMACustomer& r) { return r.ID == customerID; });
            if (again == FCustomers.end())
                throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {QString::number(customerID)}));
            found = *again;
        } else {
            found = *it;
        }
    }
    Change([&](TRMAClaim& c) {
        c.CustomerID = customerID > 0 ? customerID : 0;
        c.PersonNo = found.PersonNo;
        c.ShipTo = customerID > 0 ? CustomerText(found) : QString();
        c.Phone = found.Phone.left(100);
    });
}

void TdmCustomerClaim::SetRMANo(const QString& number)
{
    CheckRejectedChars(number, Str_Number.Text(), OnFocusClaimNo);
    Change([&](TRMAClaim& c) { c.RMANo = number.trimmed().left(30); });
}

void TdmCustomerClaim::SetRMADate(TDateTime date)
{
    // Setting the same date on a browsed claim must not count as an edit: it would lock the row
    // and could fail on a closed period although nothing changed.
    if (FState != TState::Browse || date != FClaim.RMADate)
        Change([&](TRMAClaim& c) { c.RMADate = date; });
}

void TdmCustomerClaim::SetEstFixedDate(TDateTime date)
{
    Change([&](TRMAClaim& c) { c.EstFixedDate = date; });
}

void TdmCustomerClaim::SetShipTo(const QString& text)
{
    Change([&](TRMAClaim& c) { c.ShipTo = text.left(256); });
}

void TdmCustomerClaim::SetPhone(const QString& text)
{
    Change([&](TRMAClaim& c) { c.Phone = text.left(100); });
}

void TdmCustomerClaim::SetDescription(const QString& text)
{
    Change([&](TRMAClaim& c) { c.Description = text.left(2000); });
}

void TdmCustomerClaim::SetProblemDesc(const QString& text)
{
    Change([&](TRMAClaim& c) { c.ProblemDesc = text.left(2000); });
}

void TdmCustomerClaim::SetTemplateID(int templateID)
{
    Change([&](TRMAClaim& c) { c.TemplateID = templateID > 0 ? templateID : 0; });
}

// Refuses to let the item be changed once an action has been recorded for the claim, naming that
// action. A new claim already has an id from GetNewID, so the query runs for it too and normally
// finds nothing.
void TdmCustomerClaim::CheckItemFree(const QString& word)
{
    if (FClaim.RMAID <= 0)
        return;
    const QString action = SelectText(*FSQL, QStringLiteral("Select first 1 ACTIVITYNO from ACTIONACTIVITY where RMAID = ?"),
                                      {FClaim.RMAID});
    if (!action.isEmpty())
        throw Exception(Format(RMAText::ITEM_USED_IN_ACTION.Text(), {word, action}));
}

void TdmCustomerClaim::CheckSerialNumberFree(const QString& word)
{
    if (FClaim.RMAID <= 0)
        return;
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("Select first 1 ACTIVITYNO, ACTIONTYPE from ACTIONACTIVITY where RMAID = ?"), {FClaim.RMAID});
    // Both values are taken before Close, since the row cannot be read afterwards. An action of a
    // type other than 2 does not hold the serial number.
    const bool replaced = !q.Eof() && CCI::IntAt(q, 1) == 2;
    const QString action = q.Eof() ? QString() : q.Fields(0).AsString();
    q.Close();
    if (replaced)
        throw Exception(Format(RMAText::SN_USED_IN_ACTION.Text(), {word, action}));
}

// All checks run before Change, so a refused item neither puts the claim in edit nor touches its
// fields. The item must exist with type 0 and have no children; an empty text skips these tests
// and clears the item.
void TdmCustomerClaim::SetItemNo(const QString& text)
{
    const QString itemNo = text.trimmed();
    if (itemNo == FClaim.ItemNo)
        return;
    TIBSQL& q = *FSQL;
    CheckItemFree(RMAText::EDIT_WORD.Text());
    QString description;
    if (!itemNo.isEmpty()) {
        ValidateItemNo(q, itemNo, inkAnyItem);
        q.Close();
        ExecSQLValues(q, QStringLiteral("select coalesce(ITEMTYPE, 0), ITEMDESCRIPTION from ITEM where ITEMNO = ?"), {itemNo});
        // A missing row gives -1, which fails the test for type 0 below, so an item deleted since
        // ValidateItemNo is refused as well.
        const int type = q.Eof() ? -1 : CCI::IntAt(q, 0);
        description = q.Eof() ? QString() : q.Fields(1).AsString();
        q.Close();
        if (type != 0)
            throw Exception(MSG_ERR_NOT_INV_PART.Text());
        if (SelectInteger(q, QStringLiteral("select coalesce(CHILDCOUNT, 0) from ISCHILD(?, 1)"), {itemNo}) > 0)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {CCI::Quoted(itemNo)}));
    }
    // Worked out before Change, so the lambda needs no query and the form's serial number box is
    // set from the same answer that decides whether the old number is cleared.
    const bool managesSN = !itemNo.isEmpty() && IsItemManageSN(q, itemNo);
    Change([&](TRMAClaim& c) {
        c.ItemNo = itemNo;
        c.ItemDescription = description;
        if (!managesSN)
            c.SerialNumber.clear();
    });
    if (OnSetEnableSN)
        OnSetEnableSN(managesSN);
}

void TdmCustomerClaim::SetSerialNumber(const QString& text)
{
    const QString number = text.trimmed();
    if (number == FClaim.SerialNumber)
        return;
    CheckRejectedChars(number, CCI::Quoted(STR_SERIALNUMBER.Text()));
    CheckSerialNumberFree(RMAText::EDIT_WORD.Text());
    Change([&](TRMAClaim& c) { c.SerialNumber = number.left(50); });
}

void TdmCustomerClaim::SetInvoiceNo(const QString& text)
{
    // An empty number takes the invoice off the claim. That still goes through Change, so it needs
    // the same rights and row lock as any other edit.
    const QString number = text.trimmed();
    if (number.isEmpty()) {
        Change([](TRMAClaim& c) {
            c.InvoiceID = 0;
            c.InvoiceNo.clear();
        });
        return;
    }
    CheckRejectedChars(number, CCI::Quoted(strInvoiceNo.Text()));
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select first 1 ARINVOICEID, INVOICENO from ARINV where coalesce(DELIVERYORDER, 0) = 0 and "
                                    "INVOICENO = ?"),
                  {number});
    if (q.Eof()) {
        q.Close();
        if (OnSetFocusInvoiceNo)
            OnSetFocusInvoiceNo();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {RMAText::SALES_INVOICE_PREFIX.Text() + number}));
    }
    // The values are copied and the statement closed before EditClaim, which uses FSQL for its own
    // queries.
    const int id = q.Fields(0).AsInteger();
    const QString stored = q.Fields(1).AsString();
    q.Close();
    // Called here although Change would do it too: if the claim may not be edited, the exception
    // comes before the invoice is locked.
    EditClaim();
    // Nobody else edits the invoice until the claim's transaction ends; one that another user
    // holds is taken all the same, without its lock.
    FInvoicePoster.LockRecord(*FInvoiceLockSQL, id, true);
    Change([&](TRMAClaim& c) {
        c.InvoiceID = id;
        c.InvoiceNo = stored;
    });
}

// The last checks before the write, for rules that no single setter can enforce, such as an item
// that was never entered or a serial number the item insists on. It also hands the audit the new
// description and number, so StoreClaim must have put the typed number into FClaim beforehand.
void TdmCustomerClaim::CheckBeforePost()
{
    TIBSQL& q = *FSQL;
    if (FClaim.ItemNo.isEmpty()) {
        if (OnSetFocusItemNo)
            OnSetFocusItemNo();
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEMNO.Text()}));
    }
    if (FClaim.SerialNumber.isEmpty() && IsItemForceSN(q, FClaim.ItemNo))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_SERIALNUMBER.Text()}));
    CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, FClaim.RMADate, false);
    FAudit.SetNewDescription(FClaim.Description.left(60));
    FAudit.SetNewNumber(FClaim.RMANo.left(30));
}

void TdmCustomerClaim::WriteClaim()
{
    TIBSQL& q = *FSQL;
    const TRMAClaim& c = FClaim;
    // One list serves both statements: the order follows the insert's columns, and RMAID stands
    // last because it is the update's where parameter. A new column has to go before RMAID in the
    // list and at the same position in both statements.
    const QVariantList values{c.RMANo,          CCI::DayOrNull(c.RMADate),   CCI::IdOrNull(c.CustomerID), CCI::TextOrNull(c.ShipTo),
                              CCI::TextOrNull(c.Phone), CCI::TextOrNull(c.Description), CCI::IdOrNull(c.TemplateID),
                              CCI::DayOrNull(c.EstFixedDate), CCI::TextOrNull(c.ItemNo), CCI::TextOrNull(c.SerialNumber),
                              CCI::IdOrNull(c.InvoiceID), CCI::TextOrNull(c.ProblemDesc), CCI::IdOrNull(c.TransactionID),
                              CCI::IdOrNull(c.BranchCodeID), c.RMAID};
    if (FNew)
        ExecSQLValues(q, QStringLiteral("insert into RMA (RMANO, RMADATE, CUSTOMERID, SHIPTO, PHONE, DESCRIPTION, TEMPLATEID, "
                                        "ESTFIXEDDATE, ITEMNO, SERIALNUMBER, INVOICEID, PROBLEMDESC, TRANSACTIONID, "
                                        "BRANCHCODEID, RMAID) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      values);
    else
        ExecSQLValues(q, QStringLiteral("update RMA set RMANO = ?, RMADATE = ?, CUSTOMERID = ?, SHIPTO = ?, PHONE = ?, "
                                        "DESCRIPTION = ?, TEMPLATEID = ?, ESTFIXEDDATE = ?, ITEMNO = ?, SERIALNUMBER = ?, "
                                        "INVOICEID = ?, PROBLEMDESC = ?, TRANSACTIONID = ?, BRANCHCODEID = ? where RMAID = ?"),
                      values);
    q.Close();
}

// A new claim's number proposed by the series (or the one chosen after it) that another clerk
// took meanwhile gives way to the next free one, shown to the clerk; a number the clerk typed
// is refused.
void TdmCustomerClaim::WriteNumberedClaim()
{
    TIBSQL& q = *FSQL;
    QString remembered = FOpenedNo;
    for (int tries = 0;; ++tries) {
        try {
            WriteClaim();
            return;
        } catch (const std::exception& e) {
            q.Close();
            const QString message = QString::fromUtf8(e.what());
            // Trying again is for new claims whose number is still the remembered one. If the
            // series proposed 10 and the clerk typed 12, a clash on 12 is thrown on to StoreClaim.
            // The limit on tries keeps the loop from running forever when each next number is
            // taken too.
            if (!FNew || tries >= TActivityNumber::MaxRenumberTries || FClaim.RMANo != remembered ||
                !FNumbering.IsUniqueKeyError(message))
                throw;
            QString number = FClaim.RMANo;
            // Shown in a window, the clerk is asked and may refuse the next number (the save
            // stops silently, the number box focused); without one the clerk is only told.
            FNumbering.OnFocusNumber = OnFocusClaimNo ? TNotifyEvent([this](void*) { OnFocusClaimNo(); })
                                                      : TNotifyEvent();
            FNumbering.ResolveNumberConflict(&q, remembered, number, message, true, false);
            FClaim.RMANo = number;
            if (OnSetRMANo)
                OnSetRMANo(number);
        }
    }
}

// Writes the claim without committing. The row, the next number and the audit trail share one
// savepoint, so they are stored together or not at all. The state goes back to Browse after the
// last write, so after a failure the claim still counts as being changed.
bool TdmCustomerClaim::StoreClaim()
{
    const int id = FClaim.RMAID;
    SetRelationID(QString::number(id));
    if (FState == TState::Browse)
        return false;
    StartWork();
    TIBSQL& q = *FSQL;
    const TRMAClaim before = FClaim;
    // Taken before anything is written, because a failed commit must bring back the state from
    // before the save, with FNew still true for a claim that was new.
    const TSavedState state{FState, FNew, FOpenedNo, FOpenedClaim};
    try {
        if (OnGetRMANo) {
            // The number in the form outranks the one in FClaim; this is where a new claim loses
            // its placeholder. An empty box is refused and a longer text is cut to 30 characters.
            const QString typed = OnGetRMANo().trimmed();
            CheckRejectedChars(typed, Str_Number.Text(), OnFocusClaimNo);
            if (typed.isEmpty()) {
                if (OnFocusClaimNo)
                    OnFocusClaimNo();
                throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_RMANO.Text()}));
            }
            FClaim.RMANo = typed.left(30);
        }
        CheckBeforePost();
        RunInSavepoint(q, [&] {
            try {
                WriteNumberedClaim();
            } catch (const std::exception& e) {
                q.Close();
                // Reached when renumbering did not apply or gave up. The server's key error is
                // turned into a message naming the number, and the number box gets the focus.
                if (FNumbering.IsUniqueKeyError(QString::fromUtf8(e.what()))) {
                    if (OnFocusClaimNo)
                        OnFocusClaimNo();
                    throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(),
                                           {Str_Number.Text() + QStringLiteral(" '") + FClaim.RMANo + QLatin1Char('\'')}));
                }
                // The foreign key on the item fails when another user has the item locked or has
                // changed or removed it; the lock conflict gets its own message, as the clerk may
                // succeed by trying later.
                if (QString::fromUtf8(e.what()).contains(QLatin1String("FK_RMAITEMNO"), Qt::CaseInsensitive)) {
                    const QString item = STR_ITEM.Text();
                    if (IsLockConflictError(e))
                        throw Exception(FormatEditedByOtherMsg(item, FClaim.ItemNo));
                    throw Exception(Format(RMAText::CHANGED_BY_OTHERS.Text(), {item + QLatin1Char(' ') + FClaim.ItemNo, item}));
                }
                throw;
            }
            // An edited claim leaves the series alone. FClaim.RMANo is used because renumbering
            // may have changed it since the save began.
            if (FNew)
                FSave.NextNumber.Store(FNumbering, &q, FClaim.RMANo);
            if (TPostAudit::IsAuditTriggerActive(q))
                FAudit.WriteAuditTrail(q, FNew ? TPostAudit::amNew : TPostAudit::amEdit, FClaim.TransactionID);
        });
    } catch (...) {
        q.Close();
        // Undoes the typed number and any renumbering in memory, to match the savepoint that undid
        // the rows, and the numbering is put back likewise.
        FClaim = before;
        FSave.NextNumber.PutBack(FNumbering, &q);
        throw;
    }
    FSave.NextNumber.Saved();
    // Only a save of the module's own transaction is committed by the module; a caller's
    // transaction is the caller's to commit or roll back.
    if (!OutsideTransaction())
        FSave.Uncommitted.Keep(state);
    DoSetCaptionForm(FClaim.RMANo);
    FNew = false;
    FState = TState::Browse;
    FOpenedNo = FClaim.RMANo;
    FOpenedClaim = FClaim;
    return true;
}

// Runs StoreClaim and, when asked, the commit through FSave, which gets one step to run before the
// commit and one to restore the claim after a failure. A browsed claim gives false from
// StoreClaim.
void TdmCustomerClaim::SaveData(bool commit)
{
    const bool saved = FSave.Run(
        *ActiveTransaction(), commit, !OutsideTransaction(), FNumbering, *FSQL, [this] { return StoreClaim(); },
        [this] {
            // The invoice's lock statement is not closed by StoreClaim, so it is closed here,
            // before the transaction it belongs to ends.
            FInvoiceLockSQL->Close();
            if (OnBeforeCommit)
                OnBeforeCommit();
        },
        [this](const TSavedState* kept) { RestoreUncommittedSave(kept); });
    // The commit ended the transaction, and the lookups and the next claim are read in a new one.
    if (saved && commit)
        StartTransactionIfNeeded();
    if (saved)
        DoPlaySound();
}

// The commit failed and took every write of the saves with it: the claim as entered stays,
// counted as not saved, so that the next save stores it whole (a new claim again as new, with
// the number the series still proposes).
void TdmCustomerClaim::RestoreUncommittedSave(const TSavedState* kept)
{
    // Without a kept state there is no unsaved work to bring back, and the claim stays as it is.
    if (!kept)
        return;
    FNew = kept->New;
    FState = kept->State;
    FOpenedNo = kept->OpenedNo;
    FOpenedClaim = kept->OpenedClaim;
    // FClaim is deliberately left as entered; just the markers around it go back. The caption is
    // empty again for a claim that returns to being new.
    DoSetCaptionForm(FNew ? QString() : FOpenedNo);
    StartTransactionIfNeeded();
    HoldAgain();
}

// What the claim held while the clerk changed it went with the transaction: the stored claim and
// its invoice are held again at once, so that the clerk's next save stores what is entered.
// Should another clerk take the claim meanwhile, the save is refused by what that clerk holds.
void TdmCustomerClaim::HoldAgain() noexcept
{
    // Failing to get a lock must not hide the commit error the clerk is about to see, so
    // everything is swallowed here. A new claim has no row to lock yet, but its invoice is still
    // tried.
    try {
        if (!FNew) {
            (void)FPoster.LockRecord(*FSQL, FClaim.RMAID, true);
            FSQL->Close();
        }
        if (FClaim.InvoiceID > 0) {
            (void)FInvoicePoster.LockRecord(*FInvoiceLockSQL, FClaim.InvoiceID, true);
            FInvoiceLockSQL->Close();
        }
    } catch (...) {
        FSQL->Close();
        FInvoiceLockSQL->Close();
    }
}

void TdmCustomerClaim::OpenAfterSave(int id)
{
    // A neighbour search that finds nothing gives 0, and that opens a new claim instead of raising
    // the not-found error.
    OpenClaim(id > 0 ? id : -1);
    RefreshLookups();
}

void TdmCustomerClaim::SaveAndNew(bool commit)
{
    SaveData(commit);
    OpenAfterSave(-1);
}

void TdmCustomerClaim::SaveAndNext(bool commit)
{
    // The id is noted first and the search follows the save. With claims 5, 8 and 12, saving 8
    // opens 12 and saving 12 opens a new claim.
    const int id = FClaim.RMAID;
    SaveData(commit);
    const int next = SelectInteger(*FSQL, QStringLiteral("select coalesce(min(RMAID), 0) RMAID from RMA where RMAID > ?"), {id});
    OpenAfterSave(next);
}

void TdmCustomerClaim::SaveAndPrevious(bool commit)
{
    const int id = FClaim.RMAID;
    // A new claim without an item has nothing to keep: the previous one opens unsaved.
    if (!FClaim.ItemNo.isEmpty())
        SaveData(commit);
    TIBSQL& q = *FSQL;
    int previous = id > 0 ? SelectInteger(q, QStringLiteral("select coalesce(max(RMAID), 0) RMAID from RMA where RMAID < ?"), {id})
                          : SelectInteger(q, QStringLiteral("select coalesce(max(RMAID), 0) RMAID from RMA"));
    // On the first claim there is nothing lower, so it is opened again if it is stored. With
    // claims 5 and 8, going back from 8 gives 5 and from 5 gives 5 again; with an empty table a
    // new claim opens.
    if (previous <= 0 && id > 0 && SelectExists(q, QStringLiteral("select RMAID from RMA where RMAID = ?"), {id}))
        previous = id;
    // After a save the state is Browse, so this applies when the save above was skipped. The
    // rollback releases locks taken for the abandoned claim; a caller's transaction is not
    // touched.
    if (FState != TState::Browse && ActiveTransaction()->InTransaction() && !OutsideTransaction()) {
        // What was not saved goes.
        FSQL->Close();
        FInvoiceLockSQL->Close();
        ActiveTransaction()->Rollback();
        StartTransactionIfNeeded();
    }
    OpenAfterSave(previous);
}

void TdmCustomerClaim::SaveAndReload(bool commit)
{
    SaveData(commit);
    OpenAfterSave(FClaim.RMAID);
}
