/*
 * Keeps one action on an RMA claim in memory, its header and the components it used, and stores it
 * together with the two stock adjustments a replacement needs. OpenAction reads a stored action or
 * starts a new one; the setters pass through EditActionHeader, which checks and locks a stored
 * action before its first change. SaveData runs StoreActionGuarded, which inside a savepoint
 * validates the action, brings the adjustments into line with its type and writes the rows. The
 * methods share the one FSQL, so rows are copied out and the query closed before other work
 * starts. When a commit fails, RestoreUncommittedSave makes the action count as unsaved again.
 */
#include "sales/RMADM.h"

#include "core/DocumentStatements.h"
#include "core/LockConflictUnit.h"
#include "core/ParentChild.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityDialog.h"
#include "core/UtilityItem.h"
#include "core/UtilityLookup.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySerialNumber.h"
#include "core/UtilityText.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "inventory/AdjustItemDM.h"
#include "inventory/InsertSNDM.h"
#include "inventory/SNText.h"
#include "core/PurchaseText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/RMAModuleSupport.h"
#include "sales/RMAText.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QDate>
#include <QtCore/QVariant>
#include <algorithm>

using namespace ProjectResourceString;

namespace RMAActionImpl {

using namespace RMASupport;
QString ItemLabel(const QString& itemNo) { return STR_ITEM.Text() + QLatin1Char(' ') + Quoted(itemNo); }

} // namespace RMAActionImpl

namespace RAI = RMAActionImpl;

TdmRMA::TdmRMA(const TDMPrerequisite& prerequisite)
    : TAnchestorActivityDataModule(prerequisite), FSQL(std::make_unique<TIBSQL>())
{
    DataModuleCreate(this);
    FAudit.SetUserID(prerequisite.UserID);
    FillActionTypes();
}

TdmRMA::~TdmRMA()
{
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
    FSQL->Close();
    // Only a transaction of the module's own is rolled back, which drops whatever was not
    // committed; a caller's is left as it is. An exception must not leave a destructor, so a
    // failing rollback is swallowed.
    if (!OutsideTransaction() && OwnTransaction() && OwnTransaction()->InTransaction()) {
        try {
            OwnTransaction()->Rollback();
        } catch (...) {
        }
    }
}

// FSQL gets its database and transaction before LoadRights, which already queries through it. The
// method can be called again: the events object is made once and registered only while it is not
// registered.
void TdmRMA::SetupDataSets()
{
    SetupTransaction();
    FSQL->SetDatabase(Database());
    FSQL->SetTransaction(ActiveTransaction());
    StartTransactionIfNeeded();
    LoadRights();
    if (IsRegisterEvent && !FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->SetDatabase(Database());
        FEvents->SetEvents({QStringLiteral("ITEM"), QStringLiteral("RMA"), QStringLiteral("WAREHOUSES"),
                            QStringLiteral("TEMPLATE")});
        FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) { EventAlert(name); };
    }
    if (FEvents && !FEvents->Registered())
        FEvents->RegisterEvents();
}

void TdmRMA::StartWork()
{
    StartTransactionIfNeeded();
}

void TdmRMA::LoadRights()
{
    const RMASupport::TRights rights = RMASupport::ReadRights(*FSQL, UserID());
    FRightCreate = rights.Create;
    FRightEdit = rights.Edit;
}

// Decides where the adjustments carry their warehouse: on each line when true, on the document
// when false. Both preferences have to be on, and missing preference data counts as false.
bool TdmRMA::WarehousePerItem() const
{
    const TPreferenceData* p = GetPreferenceData();
    return p && p->MultiWarehouse && p->WarehousePerItem;
}

// The ID is drawn before anything is inserted, since the header, the relation ID and the
// placeholder number of a new action are made from it.
int TdmRMA::GetNewID()
{
    return SelectInteger(*FSQL, QStringLiteral("Select ACTIONACTIVITYID from GET_ACTIONACTIVITYID"));
}

QString TdmRMA::GetNextNumber()
{
    return FNumbering.GetNextNumber(FSQL.get());
}

// ---- lookups

void TdmRMA::FillActionTypes()
{
    FActionTypes = {{atCanceled, RMAText::CANCELED.Text()}, {atRepaired, RMAText::REPAIRED.Text()},
                    {atReplaced, RMAText::REPLACED.Text()}};
}

void TdmRMA::RefreshLookups()
{
    FillActionTypes();
    RefreshWarehouses();
    RefreshTemplates();
}

void TdmRMA::RefreshOpenClaims()
{
    StartWork();
    TIBSQL& q = *FSQL;
    // The claims no action refers to yet, and the claim of this action.
    ExecSQLValues(q, QStringLiteral("select R.RMAID, R.RMANO, R.RMADATE from RMA R where R.RMAID = ? or not exists (select 1 "
                                    "from ACTIONACTIVITY A where A.RMAID = R.RMAID) order by R.RMANO, R.RMADATE"),
                  {FHeader.RMAID});
    // Rows are gathered in a local list and moved into place after the query is closed. A query
    // that fails leaves the former list, and the OnLookupsChanged handler finds FSQL free.
    // SetRMAID accepts only claims that stand in this list.
    std::vector<TRMAOpenClaim> rows;
    for (; !q.Eof(); q.Next())
        rows.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(),
                        q.Fields(2).IsNull() ? TDateTime() : q.Fields(2).AsDateTime()});
    q.Close();
    FOpenClaims = std::move(rows);
    if (OnLookupsChanged)
        OnLookupsChanged();
}

void TdmRMA::RefreshWarehouses()
{
    StartWork();
    TIBSQL& q = *FSQL;
    // Suspended warehouses are not offered; one whose SUSPENDED is null counts as in use.
    ExecSQLValues(q, QStringLiteral("select WAREHOUSEID, NAME from WAREHS where coalesce(SUSPENDED, 0) = 0 order by NAME"));
    std::vector<TRMAChoice> rows;
    for (; !q.Eof(); q.Next())
        rows.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString()});
    q.Close();
    FWarehouses = std::move(rows);
    if (OnLookupsChanged)
        OnLookupsChanged();
}

void TdmRMA::RefreshTemplates()
{
    StartWork();
    TIBSQL& q = *FSQL;
    std::vector<TRMAChoice> rows;
    for (auto& [id, name] : RMASupport::ReadTemplates(q, 33))
        rows.push_back({id, name});
    FTemplates = std::move(rows);
    if (OnLookupsChanged)
        OnLookupsChanged();
}

void TdmRMA::EventAlert(const QString& eventName)
{
    if (eventName == QLatin1String("RMA")) {
        RefreshOpenClaims();
    } else if (eventName == QLatin1String("WAREHOUSES")) {
        RefreshWarehouses();
    } else if (eventName == QLatin1String("TEMPLATE")) {
        RefreshTemplates();
        // A template that went away gives way to the default one.
        const bool exists = std::any_of(FTemplates.begin(), FTemplates.end(),
                                        [this](const TRMAChoice& t) { return t.ID == FHeader.TemplateID; });
        // In Browse the header mirrors the stored row, which is not locked for a change, so a
        // missing template is replaced only while the action is being entered or edited.
        if (!exists && FState != TState::Browse) {
            FHeader.TemplateID = FPoster.GetDefaultTemplateID(*FSQL);
            NotifyLayoutTemplate();
        }
    }
}

bool TdmRMA::ReplacementManagesSN()
{
    return !FHeader.ItemNoReplace.isEmpty() && IsItemManageSN(*FSQL, FHeader.ItemNoReplace);
}

void TdmRMA::NotifyLayoutTemplate()
{
    if (FHeader.TemplateID > 0 && OnLayoutTemplate)
        OnLayoutTemplate();
}

// ---- opening

void TdmRMA::OpenAction(int id)
{
    StartWork();
    FSQL->Close();
    FComponents.clear();
    FStoredSeqs.clear();
    FCurrentComponent = -1;
    // A state kept for a failed commit belongs to the action shown until now and must not be put
    // back over the one opened next.
    FSave.Uncommitted.Forget();
    // A negative ID asks for a new action; SaveAndNext and SaveAndPrevious also pass -1 when they
    // find no action to move to. The claims are read after InsertNew because their query uses the
    // new header's RMAID.
    if (id < 0) {
        InsertNew();
        RefreshOpenClaims();
        return;
    }
    TIBSQL& q = *FSQL;
    // Left joins let the action open even when its claim, items or serial number have no row;
    // those texts then come back null. No row at all means that no action of this ID is stored.
    ExecSQLValues(q, QStringLiteral("select A.ACTIVITYNO, A.RMAID, A.ENTRYDATE, A.TECHNICIAN, A.ACTIONTYPE, A.STOCKWHID, "
                                    "A.SCRAPWHID, A.ITEMNOREPLACE, A.SNID, A.REDUCESTOCKID, A.ADDSCRAPID, A.TEMPLATEID, "
                                    "R.ITEMNO, R.SERIALNUMBER, I.ITEMDESCRIPTION, IR.ITEMDESCRIPTION, S.SERIALNUMBER, "
                                    "A.TRANSACTIONID, A.BRANCHCODEID from ACTIONACTIVITY A left join RMA R on R.RMAID = "
                                    "A.RMAID left join ITEM I on I.ITEMNO = R.ITEMNO left join ITEM IR on IR.ITEMNO = "
                                    "A.ITEMNOREPLACE left join SERIALNUMBERS S on S.SNID = A.SNID where "
                                    "A.ACTIONACTIVITYID = ?"),
                  {id});
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    // The header is filled in a local copy and becomes FHeader only after the components are read
    // too, so an error on the way does not leave a half-read header in place.
    TRMAActionHeader h;
    h.ActionActivityID = id;
    // Fields are read by position: 0 to 11 are the action's own, 12 to 16 the joined texts, 17 and
    // 18 the transaction and branch IDs. A column put into the middle of the select shifts every
    // index after it.
    h.ActivityNo = q.Fields(0).AsString();
    h.RMAID = RAI::IntAt(q, 1);
    h.EntryDate = q.Fields(2).IsNull() ? TDateTime() : q.Fields(2).AsDateTime();
    h.Technician = q.Fields(3).AsString();
    h.ActionType = RAI::IntAt(q, 4);
    h.StockWHID = DocumentFields::WarehouseOf(q, 5);
    h.ScrapWHID = DocumentFields::WarehouseOf(q, 6);
    h.ItemNoReplace = q.Fields(7).AsString();
    h.SNID = RAI::IntAt(q, 8);
    h.ReduceStockID = RAI::IntAt(q, 9);
    h.AddScrapID = RAI::IntAt(q, 10);
    h.TemplateID = RAI::IntAt(q, 11);
    h.ItemNo = q.Fields(12).AsString();
    h.ClaimSN = q.Fields(13).AsString();
    h.ItemDescription = q.Fields(14).AsString();
    h.ItemDescriptionReplace = q.Fields(15).AsString();
    h.SerialNumber = q.Fields(16).AsString();
    h.TransactionID = RAI::IntAt(q, 17);
    h.BranchCodeID = RAI::IntAt(q, 18);
    q.Close();
    ExecSQLValues(q, QStringLiteral("select C.SEQ, C.ITEMNO, I.ITEMDESCRIPTION, C.QUANTITY, C.UNIT, C.UNITRATIO from "
                                    "RMACOMPONENTUSED C left join ITEM I on I.ITEMNO = C.ITEMNO where C.ACTIONACTIVITYID = "
                                    "? order by C.SEQ"),
                  {id});
    for (; !q.Eof(); q.Next()) {
        TRMAComponent c;
        c.Seq = q.Fields(0).AsInteger();
        c.ItemNo = q.Fields(1).AsString();
        c.ItemDescription = q.Fields(2).AsString();
        c.Quantity = RAI::CurAt(q, 3);
        c.Unit = q.Fields(4).AsString();
        // A ratio of zero is read as 1, the same fallback PostComponent uses for a ratio that is
        // not positive.
        c.UnitRatio = RAI::CurAt(q, 5).Raw() == 0 ? Currency(1) : RAI::CurAt(q, 5);
        // Stored marks a line that has a row in the database; only such a line is looked up among
        // the invoices. FStoredSeqs keeps its number even after the line is deleted in memory, so
        // that AppendComponent does not give it out again.
        c.Stored = true;
        FComponents.push_back(c);
        FStoredSeqs.push_back(c.Seq);
    }
    q.Close();
    FCurrentComponent = FComponents.empty() ? -1 : 0;
    FHeader = h;
    FState = TState::Browse;
    FNew = false;
    // The type as stored. StoreAction compares it with the entered type to decide whether
    // adjustments are created, updated or deleted.
    FOldType = h.ActionType;
    FOpenedNo = h.ActivityNo;
    SetID(id);
    SetRelationID(QString::number(id));
    if (OnSetRMANo)
        OnSetRMANo(h.ActivityNo);
    DoSetCaptionForm(h.ActivityNo);
    if (OnNotifyActionChange)
        OnNotifyActionChange();
    if (OnNotifyRMAIDChange)
        OnNotifyRMAIDChange();
    if (OnEnabledSerialNumber)
        OnEnabledSerialNumber(ReplacementManagesSN());
    NotifyLayoutTemplate();
    // Read last, because the query adds the claim of FHeader, which has to be the opened action's
    // by now.
    RefreshOpenClaims();
}

void TdmRMA::InsertNew()
{
    // Checked first, so that a clerk without the right draws neither a number nor an ID.
    CheckCreateRight(FRightCreate);
    TRMAActionHeader h;
    FNew = true;
    DoSetCaptionForm(QString());
    FNumbering.ResetRenumbering();
    FOpenedNo = GetNextNumber();
    if (OnSetRMANo)
        OnSetRMANo(FOpenedNo);
    h.ActionActivityID = GetNewID();
    // The proposed number goes to the window through OnSetRMANo, while the header holds a
    // placeholder made from the ID, such as $#57 for ID 57. At the save StoreAction puts the
    // number returned by OnGetRMANo in its place.
    h.ActivityNo = QStringLiteral("$#") + QString::number(h.ActionActivityID);
    h.EntryDate = RAI::TodayDate();
    h.ActionType = atCanceled;
    // A new action has no adjustments yet, so its old type must not be atReplaced; StoreAction
    // would otherwise try to update adjustments that do not exist.
    FOldType = atCanceled;
    h.TemplateID = FPoster.GetDefaultTemplateID(*FSQL);
    FHeader = h;
    FState = TState::Insert;
    SetID(h.ActionActivityID);
    SetRelationID(QString::number(h.ActionActivityID));
    if (OnNotifyActionChange)
        OnNotifyActionChange();
    if (OnNotifyRMAIDChange)
        OnNotifyRMAIDChange();
    if (OnEnabledSerialNumber)
        OnEnabledSerialNumber(false);
    NotifyLayoutTemplate();
}

// Takes a stored action from Browse to Edit before its first change; in any other state it returns
// at once, so every setter can call it. The record lock comes last and the state changes only
// after it, so a refusal leaves the action in Browse.
void TdmRMA::EditActionHeader()
{
    if (FState != TState::Browse)
        return;
    StartWork();
    TIBSQL& q = *FSQL;
    if (!FRightEdit)
        throw Exception(MSG_CANNOT_EDIT.Text());
    // This is the date the action has before the change. ValidateAction checks the entered date at
    // the save, so both the old and the new date have to pass.
    CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, FHeader.EntryDate, false);
    // Standing on a component a sales invoice bills, the action is not changed.
    const bool onLine = FCurrentComponent >= 0 && FCurrentComponent < int(FComponents.size());
    if (onLine && FComponents[size_t(FCurrentComponent)].Stored) {
        const QString invoice = IsComponentInvoiced(FComponents[size_t(FCurrentComponent)].Seq);
        if (!invoice.isEmpty())
            throw Exception(Format(RMAText::COMPONENT_BILLED_EDIT.Text(), {FHeader.ActivityNo, invoice}));
    }
    if (!FPoster.LockRecord(q, FHeader.ActionActivityID, true))
        throw Exception(MSG_CANNOT_LOCKED.Text());
    // Taken before any change is applied, so that the audit entry can show the old number beside
    // the one StoreAction sets.
    FAudit.SetOldNumber(FHeader.ActivityNo.left(30));
    FState = TState::Edit;
}

// The change is made on a copy that replaces FHeader only when the callback has returned. A
// callback that throws, such as ReadClaim on a failing query, therefore leaves the header whole,
// and a refused edit never reaches the callback.
void TdmRMA::Change(const std::function<void(TRMAActionHeader&)>& change)
{
    EditActionHeader();
    TRMAActionHeader h = FHeader;
    change(h);
    FHeader = h;
}

// ---- header fields

void TdmRMA::SetActivityNo(const QString& number)
{
    CheckRejectedChars(number, Str_Number.Text(), OnFocusActivityNo);
    Change([&](TRMAActionHeader& h) { h.ActivityNo = number.trimmed().left(30); });
}

void TdmRMA::SetEntryDate(TDateTime date)
{
    Change([&](TRMAActionHeader& h) { h.EntryDate = date; });
}

void TdmRMA::SetTechnician(const QString& text)
{
    Change([&](TRMAActionHeader& h) { h.Technician = text.left(80); });
}

void TdmRMA::SetTemplateID(int templateID)
{
    // Compared before the change is applied, since afterwards the two IDs would be equal and the
    // layout would not be told.
    const bool changed = templateID != FHeader.TemplateID;
    Change([&](TRMAActionHeader& h) { h.TemplateID = templateID > 0 ? templateID : 0; });
    if (changed)
        NotifyLayoutTemplate();
}

void TdmRMA::SetStockWHID(int warehouseID)
{
    // Zero is a usable warehouse ID here, so -1 stands for none. ValidateAction accordingly tests
    // for values below zero, unlike the claim and template IDs, where zero means none.
    Change([&](TRMAActionHeader& h) { h.StockWHID = warehouseID >= 0 ? warehouseID : -1; });
}

void TdmRMA::SetScrapWHID(int warehouseID)
{
    Change([&](TRMAActionHeader& h) { h.ScrapWHID = warehouseID >= 0 ? warehouseID : -1; });
}

// Fills the claim's item, description and serial number into the header it is given, not into
// FHeader, so it can run inside Change. The fields are cleared first: without a claim, or when its
// row is gone, they stay empty instead of showing the previous claim's.
void TdmRMA::ReadClaim(TRMAActionHeader& h)
{
    TIBSQL& q = *FSQL;
    h.ItemNo.clear();
    h.ItemDescription.clear();
    h.ClaimSN.clear();
    if (h.RMAID <= 0)
        return;
    ExecSQLValues(q, QStringLiteral("select R.ITEMNO, I.ITEMDESCRIPTION, R.SERIALNUMBER from RMA R left join ITEM I on "
                                    "I.ITEMNO = R.ITEMNO where R.RMAID = ?"),
                  {h.RMAID});
    if (!q.Eof()) {
        h.ItemNo = q.Fields(0).AsString();
        h.ItemDescription = q.Fields(1).AsString();
        h.ClaimSN = q.Fields(2).AsString();
    }
    q.Close();
}

void TdmRMA::SetRMAID(int rmaID)
{
    const int id = rmaID > 0 ? rmaID : 0;
    // Choosing the same claim again returns before any edit begins, so it neither locks the action
    // nor resets its type and warehouses.
    if (id == FHeader.RMAID)
        return;
    TIBSQL& q = *FSQL;
    if (id > 0) {
        const bool open = std::any_of(FOpenClaims.begin(), FOpenClaims.end(), [&](const TRMAOpenClaim& c) { return c.RMAID == id; });
        if (!open)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_RMANO.Text()}));
        // The action is opened for editing before the claim is locked; if the action may not be
        // changed, the claim is not held for nothing.
        EditActionHeader();
        // The claim is held until the transaction ends: no second action takes it meanwhile.
        if (!FClaimPoster.LockRecord(q, id, true))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        // Held now, the claim is read as stored: an action another clerk stored since the list
        // was read took it already.
        if (SelectExists(q, QStringLiteral("select 1 from ACTIONACTIVITY where RMAID = ? and ACTIONACTIVITYID <> ?"),
                         {id, FHeader.ActionActivityID})) {
            // Read again so that the window stops offering the claim that was just found taken.
            RefreshOpenClaims();
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_RMANO.Text()}));
        }
    }
    Change([&](TRMAActionHeader& h) {
        h.RMAID = id;
        ReadClaim(h);
    });
    if (OnNotifyRMAIDChange)
        OnNotifyRMAIDChange();
    // Without a claim there is no item to replace or scrap, so the type goes back to canceled.
    // When a replacement is already chosen, its type is set once more, which makes the new claim's
    // item the replacement item.
    if (id <= 0)
        SetActionType(atCanceled);
    else if (FHeader.ActionType == atReplaced)
        SetActionType(atReplaced);
}

// Works out the item, the serial number and the warehouses on a copy and hands it to Change in one
// step, so a query that fails leaves the header as it was. It is also called by SetRMAID, after
// the new claim has been read into FHeader.
void TdmRMA::SetActionType(int type)
{
    TIBSQL& q = *FSQL;
    TRMAActionHeader h = FHeader;
    h.ActionType = type;
    if (type == atReplaced) {
        // The same item by default.
        h.ItemNoReplace = h.ItemNo;
        h.ItemDescriptionReplace = h.ItemDescription;
    } else {
        h.ItemNoReplace.clear();
        h.ItemDescriptionReplace.clear();
    }
    const bool managesSN = !h.ItemNoReplace.isEmpty() && IsItemManageSN(q, h.ItemNoReplace);
    if (!managesSN) {
        h.SerialNumber.clear();
        h.SNID = 0;
    }
    // The warehouses of the replacement with the latest entry date are proposed. They take the
    // place of those in the header whenever such an action exists; otherwise the header's stay.
    ExecSQLValues(q, QStringLiteral("Select First 1 StockWHID, ScrapWHID from ActionActivity where ActionType = ? order by "
                                    "EntryDate Desc"),
                  {int(atReplaced)});
    if (!q.Eof()) {
        h.StockWHID = DocumentFields::WarehouseOf(q, 0);
        h.ScrapWHID = DocumentFields::WarehouseOf(q, 1);
    }
    q.Close();
    Change([&](TRMAActionHeader& x) { x = h; });
    if (OnNotifyActionChange)
        OnNotifyActionChange();
    if (OnEnabledSerialNumber)
        OnEnabledSerialNumber(managesSN);
}

void TdmRMA::SetItemNoReplace(const QString& text)
{
    const QString itemNo = text.trimmed();
    TIBSQL& q = *FSQL;
    QString description;
    if (!itemNo.isEmpty()) {
        ValidateItemNo(q, itemNo, inkAnyItem);
        q.Close();
        ExecSQLValues(q, QStringLiteral("select coalesce(ITEMTYPE, 0), ITEMDESCRIPTION from ITEM where ITEMNO = ?"), {itemNo});
        // Only type 0 passes. A null type counts as 0, while -1 marks an item without a row, so
        // that it is refused along with the other types.
        const int type = q.Eof() ? -1 : RAI::IntAt(q, 0);
        description = q.Eof() ? QString() : q.Fields(1).AsString();
        q.Close();
        if (type != 0)
            throw Exception(MSG_ERR_NOT_INV_PART.Text());
    }
    const bool managesSN = !itemNo.isEmpty() && IsItemManageSN(q, itemNo);
    // The edit starts only after all checks, so a refused item does not lock the action.
    // Description and serial number change together with the item, as an item that manages no
    // serial numbers must not keep one.
    Change([&](TRMAActionHeader& h) {
        h.ItemNoReplace = itemNo;
        h.ItemDescriptionReplace = description;
        if (!managesSN) {
            h.SerialNumber.clear();
            h.SNID = 0;
        }
    });
    if (OnEnabledSerialNumber)
        OnEnabledSerialNumber(managesSN);
}

void TdmRMA::SetSerialNumber(const QString& text)
{
    const QString number = text.trimmed();
    if (number == FHeader.SerialNumber)
        return;
    if (number.isEmpty()) {
        Change([](TRMAActionHeader& h) {
            h.SerialNumber.clear();
            h.SNID = 0;
        });
        return;
    }
    CheckRejectedChars(number, STR_SERIALNUMBER.Text());
    TIBSQL& q = *FSQL;
    const QString item = FHeader.ItemNoReplace;
    // With DELIVERNOSTOCKSN at 1 the number may be unknown or out of stock. The ID found below can
    // then be 0; AppendReplacementLine reads it again once the number has been added to the
    // adjustment.
    const bool noStockNeeded =
        SelectInteger(q, QStringLiteral("select coalesce(DELIVERNOSTOCKSN, 0) from ITEM where ITEMNO = ?"), {item}) == 1;
    const int snID = SelectInteger(q, QStringLiteral("select coalesce(max(SNID), 0) from SERIALNUMBERS where ITEMNO = ? and "
                                                     "SERIALNUMBER = ?"),
                                   {item, number});
    if (!noStockNeeded) {
        if (snID <= 0)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_SERIALNUMBER.Text()}));
        // SNSIGN gives each movement its direction, so the sum is what is left of the number: one
        // movement in and one out add up to 0 and the number is refused, while a further one in
        // makes 1 and it is accepted.
        const Currency stock = SelectCurrency(q, QStringLiteral("select coalesce(sum(QUANTITY * SNSIGN), 0) from SNHISTORY where "
                                                                "SNID = ?"),
                                              {snID});
        if (stock.Raw() == 0)
            throw Exception(Format(SNText::NO_STOCK.Text(), {number}));
    }
    Change([&](TRMAActionHeader& h) {
        h.SerialNumber = number.left(50);
        h.SNID = snID;
    });
}

// ---- components

QString TdmRMA::IsComponentInvoiced(int seq)
{
    // An unsaved ID or sequence cannot stand on an invoice, so no query is made. An empty result
    // means not billed; otherwise the callers put the invoice number into their message.
    if (FHeader.ActionActivityID <= 0 || seq <= 0)
        return {};
    return SelectText(*FSQL, QStringLiteral("Select first 1 M.INVOICENO from ARINVDET A inner join ARINV M on M.ARINVOICEID = "
                                            "A.ARINVOICEID where A.ACTIONACTIVITYID = ? and A.RMACOMPONENTSEQ = ?"),
                      {FHeader.ActionActivityID, seq});
}

TRMAComponent& TdmRMA::EditComponent(int i)
{
    if (i < 0 || i >= int(FComponents.size()))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEMNO.Text()}));
    // The line changed is the one the clerk stands on.
    FCurrentComponent = i;
    TRMAComponent& c = FComponents[size_t(i)];
    if (c.Stored) {
        // Needed besides the check in EditActionHeader, which looks at the current line only when
        // the action leaves Browse. While editing goes on, each further stored line has to be
        // checked here.
        const QString invoice = IsComponentInvoiced(c.Seq);
        if (!invoice.isEmpty())
            throw Exception(Format(RMAText::COMPONENT_BILLED_EDIT.Text(), {FHeader.ActivityNo, invoice}));
    }
    EditActionHeader();
    // The reference points into FComponents and holds only until a line is added or removed, so
    // callers use it at once.
    return FComponents[size_t(i)];
}

int TdmRMA::AppendComponent()
{
    // The line being added is the one the clerk stands on.
    FCurrentComponent = -1;
    EditActionHeader();
    int seq = 0;
    // The new sequence lies above those of the present lines and of the stored ones, even if
    // deleted since. With 1, 2 and 3 stored and 3 deleted, the next line gets 4, so it is not
    // taken for the line that had 3.
    for (const TRMAComponent& c : FComponents)
        seq = std::max(seq, c.Seq);
    for (int s : FStoredSeqs)
        seq = std::max(seq, s);
    TRMAComponent c;
    c.Seq = seq + 1;
    FComponents.push_back(c);
    return int(FComponents.size()) - 1;
}

void TdmRMA::SetComponentItemNo(int i, const QString& text)
{
    const QString itemNo = text.trimmed();
    TIBSQL& q = *FSQL;
    QString description, unit;
    if (!itemNo.isEmpty()) {
        ValidateItemNo(q, itemNo, inkAnyItem);
        q.Close();
        if (itemNo == QLatin1String("0") || itemNo == QLatin1String("-1"))
            throw Exception(Format(MSG_CANNOTUSED.Text(), {RAI::ItemLabel(itemNo)}));
        ExecSQLValues(q, QStringLiteral("select coalesce(ITEMTYPE, 0), ITEMDESCRIPTION, UNIT1 from ITEM where ITEMNO = ?"), {itemNo});
        // The item is read and judged before the line is touched. Type 3, a group item, and an
        // item that has children are refused, since a component has to be a single item.
        const int type = q.Eof() ? -1 : RAI::IntAt(q, 0);
        description = q.Eof() ? QString() : q.Fields(1).AsString();
        unit = q.Eof() ? QString() : q.Fields(2).AsString();
        q.Close();
        if (type == 3)
            throw Exception(MSG_PI_GROUP_ITEM.Text());
        if (ItemHasChildren(q, itemNo))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {RAI::Quoted(itemNo)}));
    }
    // Reached only when the item has passed, so a refused one neither locks the action nor changes
    // its state.
    TRMAComponent& c = EditComponent(i);
    c.ItemNo = itemNo;
    c.ItemDescription = description;
    c.Unit = unit;
    // UNIT1 starts with a ratio of 1; PostComponent looks up the real ratio of whatever unit the
    // line has at the save.
    c.UnitRatio = Currency(1);
}

void TdmRMA::SetComponentQuantity(int i, Currency quantity)
{
    EditComponent(i).Quantity = quantity;
}

void TdmRMA::SetComponentUnit(int i, const QString& unit)
{
    // An index outside the list throws here, before any units are read for it.
    TRMAComponent& probe = FComponents.at(size_t(i));
    if (!unit.isEmpty()) {
        const QStringList units = FillComponentUnits(i);
        if (!units.contains(unit, Qt::CaseInsensitive))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_UNIT.Text()}));
    }
    (void)probe;
    // Stored in capitals whatever was typed. The comparisons here and in PostComponent ignore
    // case, so "box" is accepted for a unit named "Box" and its ratio is still found.
    EditComponent(i).Unit = unit.toUpper();
}

QStringList TdmRMA::FillComponentUnits(int i)
{
    QStringList units;
    if (i < 0 || i >= int(FComponents.size()) || FComponents[size_t(i)].ItemNo.isEmpty())
        return units;
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select UNIT from ITEMUNIT(?)"), {FComponents[size_t(i)].ItemNo});
    for (; !q.Eof(); q.Next())
        if (!q.Fields(0).AsString().isEmpty())
            units << q.Fields(0).AsString();
    q.Close();
    TRMAComponent& c = FComponents[size_t(i)];
    // Besides listing the units, this gives a line without a unit the first one, though not in
    // Browse, where showing the list must not change a stored action.
    if (c.Unit.isEmpty() && !units.isEmpty() && FState != TState::Browse)
        c.Unit = units.first();
    return units;
}

void TdmRMA::PostComponent(int i)
{
    TRMAComponent& c = FComponents.at(size_t(i));
    if (c.ItemNo.isEmpty()) {
        if (OnSetFocusGrid)
            OnSetFocusGrid();
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEMNO.Text()}));
    }
    // Negative and zero quantities are told apart because they get different messages: one has to
    // be greater than zero, the other is missing. The focus moves before the throw, which ends the
    // method.
    if (c.Quantity.Raw() < 0) {
        if (OnSetFocusQuantityCompUsed)
            OnSetFocusQuantityCompUsed();
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    }
    if (c.Quantity.Raw() == 0) {
        if (OnSetFocusQuantityCompUsed)
            OnSetFocusQuantityCompUsed();
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_QUANTITY.Text()}));
    }
    // The ratio stays 1 without the multi-unit preference, when the unit is not in the item's
    // list, or when its ratio is not positive. With units PCS at 1 and BOX at 12, a line in "box"
    // gets 12.
    Currency ratio(1);
    const TPreferenceData* p = GetPreferenceData();
    if (p && p->MultiUnit) {
        TIBSQL& q = *FSQL;
        ExecSQLValues(q, QStringLiteral("select UNIT, RATIO from ITEMUNIT(?)"), {c.ItemNo});
        for (; !q.Eof(); q.Next())
            if (q.Fields(0).AsString().compare(c.Unit, Qt::CaseInsensitive) == 0) {
                ratio = RAI::CurAt(q, 1);
                break;
            }
        q.Close();
        if (ratio.Raw() <= 0)
            ratio = Currency(1);
    }
    c.UnitRatio = ratio;
}

void TdmRMA::DeleteComponent(int i)
{
    if (i < 0 || i >= int(FComponents.size()))
        return;
    FCurrentComponent = i;
    // Only the line in memory is removed; the row goes when WriteAction rewrites the components. A
    // billed line is refused first, since the invoice refers to it by its sequence.
    const TRMAComponent& c = FComponents[size_t(i)];
    if (c.Stored) {
        const QString invoice = IsComponentInvoiced(c.Seq);
        if (!invoice.isEmpty())
            throw Exception(Format(RMAText::COMPONENT_BILLED_DELETE.Text(), {c.ItemNo, invoice}));
    }
    EditActionHeader();
    FComponents.erase(FComponents.begin() + i);
    // The line that moved up becomes the current one: deleting index 0 of three leaves 0, deleting
    // index 2 leaves 1, and deleting the only line leaves -1.
    FCurrentComponent = FComponents.empty() ? -1 : std::min(i, int(FComponents.size()) - 1);
}

// ---- saving

void TdmRMA::ValidateAction()
{
    const TRMAActionHeader& h = FHeader;
    TIBSQL& q = *FSQL;
    if (h.RMAID <= 0) {
        if (OnSetFocusRMANo)
            OnSetFocusRMANo();
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_RMANO.Text()}));
    }
    // In Browse nothing will be written, so the period does not matter and an action of a closed
    // period can still pass through a save unchanged.
    if (FState != TState::Browse)
        CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, h.EntryDate, false);
    if (h.ActionType == atReplaced) {
        // Two warehouses that are both unset are equal as well, at -1; the test for zero or more
        // leaves that case to the checks below, which name the missing warehouse.
        if (h.StockWHID >= 0 && h.StockWHID == h.ScrapWHID) {
            if (OnSetFocusBinWarehouse)
                OnSetFocusBinWarehouse();
            throw Exception(RMAText::SAME_WAREHOUSES.Text());
        }
        if (h.StockWHID < 0) {
            if (OnSetFocusWarehouse)
                OnSetFocusWarehouse();
            throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_STOCKWAREHOUSE.Text()}));
        }
        if (h.ScrapWHID < 0) {
            if (OnSetFocusBinWarehouse)
                OnSetFocusBinWarehouse();
            throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_BINWAREHOUSE.Text()}));
        }
        if (h.ItemNoReplace.isEmpty()) {
            if (OnSetFocusItemNoReplace)
                OnSetFocusItemNoReplace();
            throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {RMAText::ITEM_NO_TRAILING.Text()}));
        }
        if (h.SerialNumber.isEmpty() && IsItemForceSN(q, h.ItemNoReplace)) {
            if (OnSetFocusItemNoReplace)
                OnSetFocusItemNoReplace();
            throw Exception(Format(STR_MUSTHAVESERIALNUMBER.Text(), {h.ItemNoReplace}));
        }
    }
}

// Opens a stored adjustment, or a new one for -1, in the action's own transaction, so that action
// and adjustments are written or undone together. It serves one save and registers no events. The
// caller owns the module and has to save it.
std::unique_ptr<TdmAdjustItem> TdmRMA::NewAdjustment(int id)
{
    auto adjustment = std::make_unique<TdmAdjustItem>(nullptr, UserID(), ActiveTransaction(), Database());
    adjustment->IsRegisterEvent = false;
    adjustment->ByRMA = true;
    // An action's save committed right after it takes its adjustments' numbers with it.
    adjustment->NumberWithCallersCommit = FCommitFollowsSave;
    adjustment->ConnectDatabase();
    adjustment->OpenAdjustment(id);
    return adjustment;
}

void TdmRMA::CheckReplacementStock(TdmAdjustItem& adjustment, int line)
{
    const TItemAdjLine& l = adjustment.Line(line);
    // A line added to a stored adjustment (another replacement item) holds no value of what is
    // on hand: the value of the unit it takes out stands for it.
    const Currency value = adjustment.IsNewDocument() ? l.CurrentValue : l.ValueDifference;
    if (value.Raw() == 0)
        throw Exception(RMAText::ZERO_VALUE_REPLACEMENT.Text());
    TIBSQL& q = *FSQL;
    // Without warehouses of its own the company's stock is counted over all of them.
    const TPreferenceData* prefs = GetPreferenceData();
    // The line's own warehouse counts only where the company keeps several; -1 asks for the
    // balance over all of them.
    const int warehouse = prefs && prefs->MultiWarehouse ? l.WarehouseID : -1;
    // The date far ahead makes the balance cover movements entered for later days too. One unit on
    // hand is enough, as a replacement takes out exactly one.
    const Currency onHand = SelectCurrency(q, QStringLiteral("select coalesce(Quantity, 0) from GET_ITEMBALANCEWH(?, ?, ?)"),
                                           {QVariant::fromValue(EncodeDate(2099, 1, 1)), l.ItemNo, warehouse});
    if (onHand >= Currency(1))
        return;
    const QString warehouseName = SelectText(q, QStringLiteral("select NAME from WAREHS where WAREHOUSEID = ?"), {l.WarehouseID});
    const QString shortage = Format(MSG_ONHAND_NOT_ENOUGH.Text(), {l.ItemNo, warehouseName});
    // Unless the preferences allow negative stock, a shortage ends the save. Where they do, the
    // clerk is asked, and without a handler for the question the save goes on.
    if (!(prefs && prefs->WarehouseQtyCanBeNegative))
        throw Exception(shortage);
    const QString question = shortage + QStringLiteral(".\r") + Format(MSG_DO_YOU_WANT_CONTADDITEM.Text(), {l.ItemNo});
    // Abort throws EAbort, which StoreActionGuarded catches on its own in order to put the action
    // back and pass it on as it is.
    if (OnConfirmDeleteItem && !OnConfirmDeleteItem(question))
        Abort();
}

QStringList TdmRMA::AdjustmentSerialNumbers(int itemHistID)
{
    QStringList numbers;
    TIBSQL& q = *FSQL;
    // The fixed order matters to UpdateReplacementAdjustments, which compares this list with the
    // one expected for the scrap line.
    ExecSQLValues(q, QStringLiteral("select S.SERIALNUMBER from SNHISTORY H join SERIALNUMBERS S on S.SNID = H.SNID where "
                                    "H.ITEMHISTID = ? order by H.SNID"),
                  {itemHistID});
    for (; !q.Eof(); q.Next())
        numbers << q.Fields(0).AsString();
    q.Close();
    return numbers;
}

void TdmRMA::AddAdjustmentSerialNumber(TdmAdjustItem& adjustment, int line, const QString& itemNo, const QString& number,
                                       int direction)
{
    TdmInsertSN sn(nullptr, Database(), UserID());
    TInsertSNForm_Data data;
    // The number is tied to the line through its ItemHistID, so the methods that append a line
    // post it before they call this. Direction -1 takes the unit out for the replacement, 1 brings
    // the claimed unit in.
    data.SNDetail = adjustment.Line(line).ItemHistID;
    data.SNTransaction = ActiveTransaction();
    data.SNItemNo = itemNo;
    data.SNDirection = direction;
    data.BaseQuantity = Currency(1);
    sn.AttachDetail(data);
    sn.AddSerialNumber(QString(), number, Currency(1), RAI::TodayDate(), true, false, false);
}

void TdmRMA::RemoveAdjustmentSerialNumbers(TdmAdjustItem& adjustment, int line)
{
    TdmInsertSN sn(nullptr, Database(), UserID());
    TInsertSNForm_Data data;
    data.SNDetail = adjustment.Line(line).ItemHistID;
    data.SNTransaction = ActiveTransaction();
    data.SNItemNo = adjustment.Line(line).ItemNo;
    data.SNDirection = -1;
    data.BaseQuantity = Currency(1);
    sn.AttachDetail(data);
    for (const TInsertSNRow& r : sn.Rows())
        sn.RemoveNumber(r.SNID);
}

// The line that takes one replacement unit out of the stock warehouse, with its serial number.
int TdmRMA::AppendReplacementLine(TdmAdjustItem& adjustment)
{
    TRMAActionHeader& h = FHeader;
    const int line = adjustment.AppendLine();
    adjustment.SetLineItemNo(line, h.ItemNoReplace);
    adjustment.SetLineQtyDifference(line, Currency(-1));
    // Without warehouses per item the line gets none of its own; the callers have set the
    // document's warehouse by then. It has to be known before the check below, which reads it from
    // the line together with the value.
    if (WarehousePerItem())
        adjustment.SetLineWarehouseID(line, h.StockWHID);
    CheckReplacementStock(adjustment, line);
    adjustment.PostLine(line);
    if (!h.SerialNumber.isEmpty()) {
        AddAdjustmentSerialNumber(adjustment, line, h.ItemNoReplace, h.SerialNumber, -1);
        // Read again after the number was added, because SetSerialNumber may have found no ID for
        // it; WriteAction stores the one found here.
        h.SNID = SelectInteger(*FSQL, QStringLiteral("select coalesce(max(SNID), 0) from SERIALNUMBERS where ITEMNO = ? and "
                                                     "SERIALNUMBER = ?"),
                               {h.ItemNoReplace, h.SerialNumber});
    }
    return line;
}

// What the unit that left stock cost: the first-in-first-out cost of its movement, or the
// average cost.
Currency TdmRMA::ReplacementCost(int itemHistID)
{
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("Select Cost, CostAvr from Itemhist where ItemHistid = ?"), {itemHistID});
    // Both stay zero when the movement has no row, and the scrap line then comes in at zero.
    Currency cost, average;
    if (!q.Eof()) {
        cost = RAI::CurAt(q, 0);
        average = RAI::CurAt(q, 1);
    }
    q.Close();
    const TPreferenceData* p = GetPreferenceData();
    // The preference decides, and only when it is empty the company's RESERVED3. Trimmed and in
    // capitals, " fifo" still counts as FIFO; any other text, also an empty one, leads to the
    // average cost.
    QString method = p ? p->CostingMethod.trimmed().toUpper() : QString();
    if (method.isEmpty())
        method = SelectText(q, QStringLiteral("select first 1 RESERVED3 from COMPANY")).trimmed().toUpper();
    const Currency chosen = method == QLatin1String("FIFO") ? cost : average;
    // The sign is dropped, since the scrap line brings value in: a cost of -40 on the movement
    // gives 40.
    return chosen.Raw() < 0 ? -chosen : chosen;
}

// The line that puts the claimed unit, with its serial number, into the scrap warehouse at cost.
int TdmRMA::AppendScrapLine(TdmAdjustItem& scrap, Currency cost)
{
    const TRMAActionHeader& h = FHeader;
    const int line = scrap.AppendLine();
    scrap.SetLineItemNo(line, h.ItemNo);
    scrap.SetLineQtyDifference(line, Currency(1));
    // The claimed unit comes in at the cost worked out for the unit that went out. The line can
    // take a value because both callers work on an adjustment made with SetAdjustValue(true).
    scrap.SetLineValueDifference(line, cost);
    if (WarehousePerItem())
        scrap.SetLineWarehouseID(line, h.ScrapWHID);
    scrap.PostLine(line);
    if (!h.ClaimSN.isEmpty())
        AddAdjustmentSerialNumber(scrap, line, h.ItemNo, h.ClaimSN, 1);
    return line;
}

// Makes two adjustments: one takes the replacement out of the stock warehouse, the other puts the
// claimed unit into the scrap warehouse. The first has to be saved before the second is made, as
// the cost is read from its movement. Their IDs go into the header, which WriteAction stores
// afterwards.
void TdmRMA::CreateReplacementAdjustments()
{
    TRMAActionHeader& h = FHeader;
    const TPreferenceData* p = GetPreferenceData();
    // The account comes from the preferences or else from FindOpeningBalanceEquity. If neither
    // gives one, SetAdjAccount is not called and the adjustments keep the account they were opened
    // with.
    QString account = p ? p->OpeningBalanceEquityAccount : QString();
    if (account.isEmpty())
        account = FindOpeningBalanceEquity(*FSQL);
    const bool perItem = WarehousePerItem();
    int itemHistID = 0;
    {
        auto replacement = NewAdjustment(-1);
        replacement->SetAdjDate(h.EntryDate);
        if (!account.isEmpty())
            replacement->SetAdjAccount(account);
        replacement->SetAdjustValue(false);
        replacement->SetDescription(Format(QStringLiteral("%s %s %s"),
                                           {RMAText::REPLACEMENT_ITEM.Text(), RMAText::RMA_ACTION.Text(), h.ActivityNo}));
        if (!perItem)
            replacement->SetWarehouseID(h.StockWHID);
        const int line = AppendReplacementLine(*replacement);
        replacement->SaveAdjustment();
        h.ReduceStockID = replacement->Header().ItemAdjID;
        // Taken before the block ends, because the line goes away with its module, while the cost
        // is still to be read from the movement.
        itemHistID = replacement->Line(line).ItemHistID;
    }
    const Currency cost = ReplacementCost(itemHistID);
    auto scrap = NewAdjustment(-1);
    scrap->SetAdjDate(h.EntryDate);
    if (!account.isEmpty())
        scrap->SetAdjAccount(account);
    scrap->SetAdjustValue(true);
    scrap->SetDescription(Format(QStringLiteral("%s %s %s"), {RMAText::SCRAP_ITEM.Text(), RMAText::RMA_ACTION.Text(), h.ActivityNo}));
    if (!perItem)
        scrap->SetWarehouseID(h.ScrapWHID);
    AppendScrapLine(*scrap, cost);
    scrap->SaveAdjustment();
    h.AddScrapID = scrap->Header().ItemAdjID;
}

// Compares both stored adjustments with the header, date, warehouse, item and serial number, and
// saves only one that differs. The replacement goes first again, since a new item or unit can
// change the cost the scrap line has to carry.
void TdmRMA::UpdateReplacementAdjustments()
{
    TRMAActionHeader& h = FHeader;
    const bool perItem = WarehousePerItem();
    int itemHistID = 0;
    bool changed = false;
    {
        auto replacement = NewAdjustment(h.ReduceStockID);
        if (replacement->Header().AdjDate != h.EntryDate) {
            replacement->SetAdjDate(h.EntryDate);
            changed = true;
        }
        if (!perItem && replacement->Header().WarehouseID != h.StockWHID) {
            replacement->SetWarehouseID(h.StockWHID);
            replacement->ApplyDocumentWarehouse();
            changed = true;
        }
        int line = replacement->LineCount() > 0 ? 0 : -1;
        // Another item means another movement, so the line is deleted and appended anew with all
        // its checks. An adjustment found without lines gets one in the same way.
        if (line < 0 || replacement->Line(line).ItemNo != h.ItemNoReplace) {
            if (line >= 0)
                replacement->DeleteLine(line);
            line = AppendReplacementLine(*replacement);
            changed = true;
        } else {
            bool lineChanged = false;
            if (perItem && replacement->Line(line).WarehouseID != h.StockWHID) {
                replacement->SetLineWarehouseID(line, h.StockWHID);
                lineChanged = true;
            }
            const QStringList numbers = AdjustmentSerialNumbers(replacement->Line(line).ItemHistID);
            // With A1 on the line and A2 in the header, A1 is removed here and A2 added below. The
            // list is read again there, so a number just removed is not taken for present.
            if (!numbers.isEmpty() && (numbers.size() > 1 || numbers.first() != h.SerialNumber)) {
                RemoveAdjustmentSerialNumbers(*replacement, line);
                changed = true;
            }
            if (!h.SerialNumber.isEmpty() && !AdjustmentSerialNumbers(replacement->Line(line).ItemHistID).contains(h.SerialNumber)) {
                AddAdjustmentSerialNumber(*replacement, line, h.ItemNoReplace, h.SerialNumber, -1);
                h.SNID = SelectInteger(*FSQL, QStringLiteral("select coalesce(max(SNID), 0) from SERIALNUMBERS where ITEMNO = ? "
                                                             "and SERIALNUMBER = ?"),
                                       {h.ItemNoReplace, h.SerialNumber});
                changed = true;
            }
            if (lineChanged) {
                // A unit taken from another warehouse is checked there.
                CheckReplacementStock(*replacement, line);
                replacement->PostLine(line);
                changed = true;
            }
        }
        // An untouched adjustment is not saved again; its line still gives the movement from which
        // the cost is read.
        if (changed)
            replacement->SaveAdjustment();
        itemHistID = replacement->Line(line).ItemHistID;
    }
    const Currency cost = ReplacementCost(itemHistID);
    auto scrap = NewAdjustment(h.AddScrapID);
    bool scrapChanged = false;
    if (scrap->Header().AdjDate != h.EntryDate) {
        scrap->SetAdjDate(h.EntryDate);
        scrapChanged = true;
    }
    if (!perItem && scrap->Header().WarehouseID != h.ScrapWHID) {
        scrap->SetWarehouseID(h.ScrapWHID);
        scrap->ApplyDocumentWarehouse();
        scrapChanged = true;
    }
    if (scrap->LineCount() == 0 || scrap->Line(0).ItemNo != h.ItemNo) {
        // The action went to another claim: the unit that claim brought is the one scrapped.
        if (scrap->LineCount() > 0)
            scrap->DeleteLine(0);
        AppendScrapLine(*scrap, cost);
        scrapChanged = true;
    } else {
        const int line = 0;
        const QStringList numbers = AdjustmentSerialNumbers(scrap->Line(line).ItemHistID);
        // The line has to carry exactly the claim's number, or none if the claim has none. Any
        // other list, also one with a second number, is removed and built again.
        if (numbers != (h.ClaimSN.isEmpty() ? QStringList() : QStringList{h.ClaimSN})) {
            RemoveAdjustmentSerialNumbers(*scrap, line);
            if (!h.ClaimSN.isEmpty())
                AddAdjustmentSerialNumber(*scrap, line, h.ItemNo, h.ClaimSN, 1);
            scrapChanged = true;
        }
        bool lineChanged = false;
        // The value follows the cost only when something in one of the adjustments changed. A save
        // that alters just the technician leaves the stored scrap value alone, even if the cost
        // read now is another.
        if ((changed || scrapChanged) && scrap->Line(line).ValueDifference != cost) {
            scrap->SetLineValueDifference(line, cost);
            lineChanged = true;
        }
        if (perItem && scrap->Line(line).WarehouseID != h.ScrapWHID) {
            scrap->SetLineWarehouseID(line, h.ScrapWHID);
            lineChanged = true;
        }
        if (lineChanged) {
            scrap->PostLine(line);
            scrapChanged = true;
        }
    }
    if (scrapChanged)
        scrap->SaveAdjustment();
}

// Deletes both adjustments in the action's transaction, so they come back if the save fails. An ID
// of zero or less is passed over. The caller then clears both IDs, so that WriteAction does not
// store references to deleted documents.
void TdmRMA::DeleteReplacementAdjustments()
{
    TdmAdjustItems list(nullptr, UserID(), ActiveTransaction(), Database());
    list.ByRMA = true;
    list.ConnectDatabase();
    for (int id : {FHeader.ReduceStockID, FHeader.AddScrapID})
        if (id > 0)
            list.DeleteAdjustment(id);
}

void TdmRMA::WriteAction()
{
    TIBSQL& q = *FSQL;
    const TRMAActionHeader& h = FHeader;
    // One list serves both statements, so the order has to match both. The action's ID stands
    // last, where it fills the last column of the insert and the where clause of the update.
    const QVariantList values{h.ActivityNo,           RAI::IdOrNull(h.RMAID),   RAI::DayOrNull(h.EntryDate),
                              RAI::TextOrNull(h.Technician), h.ActionType,     WarehouseOrNull(h.StockWHID),
                              WarehouseOrNull(h.ScrapWHID), RAI::TextOrNull(h.ItemNoReplace), RAI::IdOrNull(h.SNID),
                              RAI::IdOrNull(h.ReduceStockID), RAI::IdOrNull(h.AddScrapID), RAI::IdOrNull(h.TemplateID),
                              RAI::IdOrNull(h.TransactionID), RAI::IdOrNull(h.BranchCodeID), h.ActionActivityID};
    try {
        if (FNew)
            ExecSQLValues(q, QStringLiteral("insert into ACTIONACTIVITY (ACTIVITYNO, RMAID, ENTRYDATE, TECHNICIAN, ACTIONTYPE, "
                                            "STOCKWHID, SCRAPWHID, ITEMNOREPLACE, SNID, REDUCESTOCKID, ADDSCRAPID, TEMPLATEID, "
                                            "TRANSACTIONID, BRANCHCODEID, ACTIONACTIVITYID) values (?, ?, ?, ?, ?, ?, ?, ?, "
                                            "?, ?, ?, ?, ?, ?, ?)"),
                          values);
        else
            ExecSQLValues(q, QStringLiteral("update ACTIONACTIVITY set ACTIVITYNO = ?, RMAID = ?, ENTRYDATE = ?, TECHNICIAN = "
                                            "?, ACTIONTYPE = ?, STOCKWHID = ?, SCRAPWHID = ?, ITEMNOREPLACE = ?, SNID = ?, "
                                            "REDUCESTOCKID = ?, ADDSCRAPID = ?, TEMPLATEID = ?, TRANSACTIONID = ?, "
                                            "BRANCHCODEID = ? where ACTIONACTIVITYID = ?"),
                          values);
    } catch (const std::exception& e) {
        q.Close();
        // The number was already taken: the clerk is sent back to the number field with a message
        // that names it. Other errors go on unchanged to StoreActionGuarded.
        if (FNumbering.IsUniqueKeyError(QString::fromUtf8(e.what()))) {
            if (OnFocusActivityNo)
                OnFocusActivityNo();
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(),
                                   {Str_Number.Text() + QStringLiteral(" '") + h.ActivityNo + QLatin1Char('\'')}));
        }
        throw;
    }
    q.Close();
    // The components are deleted and inserted anew instead of compared. Each line keeps its Seq,
    // so invoice lines that refer to an action and a sequence still find the same component.
    ExecSQLValues(q, QStringLiteral("delete from RMACOMPONENTUSED where ACTIONACTIVITYID = ?"), {h.ActionActivityID});
    q.Close();
    for (const TRMAComponent& c : FComponents) {
        try {
            ExecSQLValues(q, QStringLiteral("insert into RMACOMPONENTUSED (ACTIONACTIVITYID, SEQ, ITEMNO, QUANTITY, UNIT, "
                                            "UNITRATIO) values (?, ?, ?, ?, ?, ?)"),
                          {h.ActionActivityID, c.Seq, c.ItemNo, QVariant::fromValue(c.Quantity), RAI::TextOrNull(c.Unit),
                           QVariant::fromValue(c.UnitRatio)});
        } catch (const std::exception& e) {
            q.Close();
            // Only a conflict on the foreign key to the item is put into words here, naming the
            // component's item as edited by another user. Any other error is passed on.
            if (IsLockConflictError(e) && QString::fromUtf8(e.what()).contains(QLatin1String("FKITEMNORMACOMPUSED"))) {
                if (OnSetFocusGrid)
                    OnSetFocusGrid();
                throw Exception(FormatEditedByOtherMsg(STR_ITEM.Text(), c.ItemNo).toUpper());
            }
            throw;
        }
        q.Close();
    }
}

bool TdmRMA::StoreAction()
{
    // Runs even when nothing was changed, so a stored action that no longer passes is reported at
    // the save as well. After that, Browse returns false and nothing is written.
    ValidateAction();
    SetRelationID(QString::number(FHeader.ActionActivityID));
    if (FState == TState::Browse)
        return false;
    TIBSQL& q = *FSQL;
    // A line left without an item counts for nothing; every other line passes its checks.
    for (int i = int(FComponents.size()) - 1; i >= 0; --i)
        if (FComponents[size_t(i)].ItemNo.isEmpty() && FComponents[size_t(i)].Quantity.Raw() == 0)
            FComponents.erase(FComponents.begin() + i);
    for (int i = 0; i < int(FComponents.size()); ++i)
        PostComponent(i);
    if (OnGetRMANo) {
        // The number shown in the window replaces the header's, which for a new action may still
        // be the placeholder. An empty one is refused.
        const QString typed = OnGetRMANo().trimmed();
        CheckRejectedChars(typed, Str_Number.Text(), OnFocusActivityNo);
        if (typed.isEmpty()) {
            if (OnFocusActivityNo)
                OnFocusActivityNo();
            throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_RMAACTIONNO.Text()}));
        }
        FHeader.ActivityNo = typed.left(30);
    }
    if (FHeader.ActionType < atCanceled || FHeader.ActionType > atReplaced)
        throw Exception(Format(MSG_ERROR_INVALID.Text(), {RMAText::ACTION_TYPE.Text()}));
    if (!FHeader.ItemNoReplace.isEmpty() && FHeader.SerialNumber.isEmpty() && IsItemForceSN(q, FHeader.ItemNoReplace)) {
        if (OnSetFocusItemNoReplace)
            OnSetFocusItemNoReplace();
        throw Exception(Format(STR_MUSTHAVESERIALNUMBER.Text(), {FHeader.ItemNoReplace}));
    }
    // The stock phase: the adjustments follow the type across saves.
    const int newType = FHeader.ActionType;
    // The stored type and the entered one decide. Canceled to replaced creates the adjustments,
    // replaced to replaced updates them, replaced to repaired deletes them, and canceled to
    // repaired touches none.
    if ((FNew && newType == atReplaced) || (FOldType != atReplaced && newType == atReplaced)) {
        CreateReplacementAdjustments();
    } else if (FOldType == atReplaced && newType == atReplaced) {
        UpdateReplacementAdjustments();
    } else if (FOldType == atReplaced && newType != atReplaced) {
        DeleteReplacementAdjustments();
        FHeader.ReduceStockID = 0;
        FHeader.AddScrapID = 0;
    }
    // Written after the stock phase, because the row carries the IDs of the adjustments and of the
    // serial number that phase has set.
    WriteAction();
    if (FNew)
        FSave.NextNumber.Store(FNumbering, &q, FHeader.ActivityNo);
    FAudit.SetNewNumber(FHeader.ActivityNo.left(30));
    if (TPostAudit::IsAuditTriggerActive(q))
        FAudit.WriteAuditTrail(q, FNew ? TPostAudit::amNew : TPostAudit::amEdit, FHeader.TransactionID);
    return true;
}

bool TdmRMA::StoreActionGuarded()
{
    const TRMAActionHeader before = FHeader;
    const std::vector<TRMAComponent> components = FComponents;
    // The copies above undo a save that fails in here; this one serves a commit that fails later,
    // when the members below already say the action is stored.
    const TSavedState state{FState, FNew, FOldType, FHeader, FOpenedNo, FStoredSeqs};
    bool saved = false;
    try {
        StartWork();
        // The savepoint takes back the adjustments, the action and the components together when
        // any step throws, while the transaction itself stays open for another try.
        RunInSavepoint(*FSQL, [&] { saved = StoreAction(); });
    } catch (const EAbort&) {
        FSQL->Close();
        FHeader = before;
        FComponents = components;
        FSave.NextNumber.PutBack(FNumbering, FSQL.get());
        throw;
    } catch (const std::exception& e) {
        FSQL->Close();
        // Nothing of the save stays written; the action is as the clerk typed it, with the
        // adjustments it had before the save.
        FHeader = before;
        FComponents = components;
        FSave.NextNumber.PutBack(FNumbering, FSQL.get());
        // An error of the program's own kind is passed on as it is; any other is turned into an
        // Exception with the same text, so callers have one kind to handle.
        if (dynamic_cast<const Exception*>(&e))
            throw;
        throw Exception(QString::fromUtf8(e.what()));
    }
    FSave.NextNumber.Saved();
    // False means that the action stood in Browse: nothing was written, so there is no state to
    // keep and nothing to mark as stored.
    if (!saved)
        return false;
    // Only a save of the module's own transaction is committed by the module; a caller's
    // transaction is the caller's to commit or roll back.
    if (!OutsideTransaction())
        FSave.Uncommitted.Keep(state);
    DoSetCaptionForm(FHeader.ActivityNo);
    FNew = false;
    FState = TState::Browse;
    FOldType = FHeader.ActionType;
    FOpenedNo = FHeader.ActivityNo;
    // Built again from the lines just written. Sequences of deleted lines drop out here, as those
    // rows are gone.
    FStoredSeqs.clear();
    for (TRMAComponent& c : FComponents) {
        c.Stored = true;
        FStoredSeqs.push_back(c.Seq);
    }
    return true;
}

void TdmRMA::SaveData(bool commit)
{
    // NewAdjustment reads this flag during the save. It is true only if the module commits its own
    // transaction right afterwards, and the guard below clears it even when the save throws.
    FCommitFollowsSave = commit && !OutsideTransaction();
    const auto saveOver = qScopeGuard([this] { FCommitFollowsSave = false; });
    const bool saved = FSave.Run(
        *ActiveTransaction(), commit, !OutsideTransaction(), FNumbering, *FSQL, [this] { return StoreActionGuarded(); },
        OnBeforeCommit, [this](const TSavedState* kept) { RestoreUncommittedSave(kept); });
    // The commit ended the transaction, and the queries and locks that follow need a new one.
    if (saved && commit)
        StartTransactionIfNeeded();
    if (saved)
        DoPlaySound();
}

// The commit failed and took every write of the saves with it, the adjustments' included: the
// action as entered stays, counted as not saved, so that the next save stores it whole (a new
// action again as new, its adjustments made again, the number the series still proposes).
void TdmRMA::RestoreUncommittedSave(const TSavedState* kept)
{
    if (!kept)
        return;
    FNew = kept->New;
    FState = kept->State;
    FOldType = kept->OldType;
    FOpenedNo = kept->OpenedNo;
    FStoredSeqs = kept->StoredSeqs;
    // Only the IDs that the lost save had set go back; everything the clerk entered stays. For a
    // new replacement both adjustment IDs return to 0, and the next save creates the adjustments
    // again.
    FHeader.ReduceStockID = kept->Header.ReduceStockID;
    FHeader.AddScrapID = kept->Header.AddScrapID;
    FHeader.SNID = kept->Header.SNID;
    // A line counts as stored only if its sequence was so before the lost save; a line first
    // written by that save is new again.
    for (TRMAComponent& c : FComponents)
        c.Stored = std::find(FStoredSeqs.begin(), FStoredSeqs.end(), c.Seq) != FStoredSeqs.end();
    DoSetCaptionForm(FNew ? QString() : FOpenedNo);
    // The new transaction has to run before HoldAgain, whose locks belong to it.
    StartTransactionIfNeeded();
    HoldAgain();
}

// What the action held while the clerk changed it went with the transaction: the stored action
// and its claim are held again at once, so that the clerk's next save stores what is entered.
// Should another clerk take either meanwhile, the save is refused by what that clerk holds.
void TdmRMA::HoldAgain() noexcept
{
    // Runs while a failed commit is still being dealt with, so nothing may be thrown from here. A
    // lock that cannot be had is passed over. A new action has no row to lock, but its claim is
    // held all the same.
    try {
        TIBSQL& q = *FSQL;
        if (!FNew) {
            (void)FPoster.LockRecord(q, FHeader.ActionActivityID, true);
            q.Close();
        }
        if (FHeader.RMAID > 0) {
            (void)FClaimPoster.LockRecord(q, FHeader.RMAID, true);
            q.Close();
        }
    } catch (...) {
        FSQL->Close();
    }
}

// A save that throws ends the method here, so the action as entered stays open and no new one is
// started.
void TdmRMA::SaveAndNew(bool commit)
{
    SaveData(commit);
    OpenAction(-1);
    RefreshLookups();
}

void TdmRMA::SaveAndNext(bool commit)
{
    const int id = FHeader.ActionActivityID;
    SaveData(commit);
    // The nearest higher ID, looked up after the save. With 3, 5 and 9 stored, 5 leads to 9, while
    // 9 finds none and a new action is started.
    const int next = SelectInteger(*FSQL, QStringLiteral("select coalesce(min(ACTIONACTIVITYID), -1) VID from ACTIONACTIVITY "
                                                         "where ACTIONACTIVITYID > ?"),
                                   {id});
    RefreshLookups();
    OpenAction(next > 0 ? next : -1);
}

void TdmRMA::SaveAndPrevious(bool commit)
{
    const int id = FHeader.ActionActivityID;
    // Without a claim ValidateAction would refuse the save, so the entry is dropped instead, and
    // only by rolling back a transaction of the module's own.
    if (FHeader.RMAID > 0) {
        SaveData(commit);
    } else if (FState != TState::Browse && !OutsideTransaction() && ActiveTransaction()->InTransaction()) {
        // A new action without a claim has nothing to keep.
        FSQL->Close();
        ActiveTransaction()->Rollback();
        StartTransactionIfNeeded();
    }
    TIBSQL& q = *FSQL;
    int previous = id > 0 ? SelectInteger(q, QStringLiteral("select coalesce(max(ActionActivityID), 0) VID from ActionActivity "
                                                            "where ActionActivityID < ?"),
                                          {id})
                          : SelectInteger(q, QStringLiteral("select coalesce(max(ActionActivityID), 0) VID from ActionActivity"));
    // From the lowest stored action there is nowhere to go, so it is opened again: with 3 and 5
    // stored, 5 leads to 3 and 3 stays on 3. If this ID is not stored either, a new action is
    // started.
    if (previous <= 0)
        previous = id > 0 && SelectExists(q, QStringLiteral("select 1 from ActionActivity where ActionActivityID = ?"), {id}) ? id : -1;
    RefreshLookups();
    OpenAction(previous);
}

void TdmRMA::SaveAndReload(bool commit)
{
    SaveData(commit);
    RefreshLookups();
    // Reads the action back from the database, so the window shows the stored values and the
    // joined descriptions instead of what was typed.
    OpenAction(FHeader.ActionActivityID);
}
