/*
 * Keeps one stock transfer between two warehouses open for editing, and a second module lists and
 * deletes stored transfers. A change passes through BeginEdit, which on a stored transfer checks
 * the right and the period, locks the row and reads it again; lines are then written to the
 * working transaction by PostLine as they are entered. SaveTransfer gives the transfer its real
 * number, locks the items, checks stock and serial numbers again and writes the balance changes
 * from the state remembered at opening (FOpenLines and the FOld fields) to the state now held.
 * SaveAndCommit makes that permanent and lets the next change start afresh. Both modules run their
 * final steps inside a savepoint, so a refusal undoes the whole step.
 */
#include "StockTransDM.h"
#include "core/ItemCons.h"

#include "core/ActivityNumber.h"
#include "ui/DocumentGridTemplate.h"
#include "core/CommonText.h"
#include "core/CompanyData.h"
#include "core/DocumentStatements.h"
#include "core/LockConflictUnit.h"
#include "core/ParentChild.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityEvents.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySerialNumber.h"
#include "core/UtilityText.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "inventory/InsertSNDM.h"
#include "inventory/ItemWindowText.h"
#include "inventory/SerialNumberImport.h"
#include "inventory/StockText.h"
#include "posting/GLAccntUpdateUnit.h"
#include "posting/ItemUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"
#include "core/PostAudit.h"

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QVariant>
#include <algorithm>
#include <set>

using namespace ProjectResourceString;

namespace {

// These three wrap values for statement parameters. A negative warehouse id means none and becomes
// NULL, while 0 is passed on as a real id.
QVariant TrCur(Currency v) { return QVariant::fromValue(v); }
QVariant TrDay(TDateTime d) { return QVariant::fromValue(d); }
QVariant TrWarehouse(int id) { return id < 0 ? QVariant() : QVariant(id); }

// Transfers are kind 165 of the transaction history.
constexpr int TransferHistoryKind = 165;

// Without loaded preferences the answer is no, so the strict rule (stock may not go below zero)
// applies.
bool NegativeStockAllowed()
{
    const TPreferenceData* p = GetPreferenceData();
    return p && p->WarehouseQtyCanBeNegative;
}

const Currency LargestQuantity = Currency::FromRaw(9223372036854775807LL);

} // namespace

// The quantity in the item's base unit, which is what balances and serial numbers are compared
// with. 3 units of ratio 12 give 36; a ratio of 0 counts as 1, so 3 stays 3 instead of turning
// into nothing.
Currency TStockTransLine::BaseQuantity() const
{
    return Quantity * (UnitRatio.Raw() == 0 ? Currency(1) : UnitRatio);
}

// ------------------------------------------------------------------ TdmStockTrans

TdmStockTrans::TdmStockTrans(QObject* owner, int userID, int transferID, TIBTransaction* transaction,
                             TIBDatabase* database)
    : TEnteredDocumentSession(owner, userID, transaction, database), FTransferIDToOpen(transferID),
      FPoster(std::make_unique<TPost_IT>()), FStock(std::make_unique<TPostItem_IT>()),
      FNumbering(std::make_unique<TActivityNumber_ItemTransfer>())
{
    // A proposed number taken by another clerk meanwhile is replaced; the host may ask first.
    AskBeforeRenumbering(*FNumbering, OnConfirmNumberChange);
}

// The listener's callback works on this object, so it is unregistered before the members go.
TdmStockTrans::~TdmStockTrans()
{
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

namespace {
// What other users change that an open transfer follows: the items and their numbers, the
// printed-form templates and the warehouses.
QStringList TransferEventNames()
{
    // These names stay registered whatever transfer is open; RegisterTransferEvents adds the names
    // of single records to them.
    return {QStringLiteral("ITEM"), QStringLiteral("ITEMNOCHANGE"), QStringLiteral("TEMPLATE"), QStringLiteral("WAREHOUSES")};
}
} // namespace

// Rights are read before a transfer is opened, because opening a new one already asks
// FRightCreate.
void TdmStockTrans::ConnectDatabase()
{
    ConnectSession();
    ReadDocumentRights(QStringLiteral("select ITEMTRANSFERC, ITEMTRANSFERE from USERS where USERID = ?"));
    // A module working in a caller's transaction (an exchange, the cut-off) has no window to tell.
    if (IsRegisterEvent && OwnsTransaction() && !FEvents)
        FEvents = NewDocumentListener(this, FDatabase, TransferEventNames(), [this](const QString& name) { EventAlert(name); });
    // 0 opens nothing, a negative id starts a new transfer and a positive one opens the stored
    // transfer.
    if (FTransferIDToOpen != 0)
        OpenTransfer(FTransferIDToOpen);
}

// The listener follows the open transfer by its own name and the items of the lines it was
// opened with; what another user changes of them is marked and taken when the clerk's next change
// begins (or refused at the save, once the transfer is being changed).
void TdmStockTrans::RegisterTransferEvents()
{
    // The marks speak of the state read before; the caller has just read or committed the
    // transfer, so they start clean. This runs even without a listener.
    FHeaderChanged = FLinesChanged = false;
    if (!FEvents)
        return;
    // A transfer with id 57 holding item A1 adds ITEM_TRANSFER57 and ITEMA1. A new transfer has no
    // committed row that others could change, so it adds no name of its own.
    QStringList names;
    if (!FIsNew && FHeader.TransferID > 0)
        names << QStringLiteral("ITEM_TRANSFER%1").arg(FHeader.TransferID);
    for (const TStockTransLine& l : FLines)
        if (l.Stored && !l.ItemNo.isEmpty())
            names << QStringLiteral("ITEM") + l.ItemNo;
    ReplaceRecordEvents(FEvents, {QStringLiteral("ITEM_TRANSFER"), QStringLiteral("ITEM")}, names, TransferEventNames());
}

// The order of the tests matters: ITEM_TRANSFER57 also begins with ITEM, so the transfer names are
// dealt with and left before the item test. Nothing is read again here; the item mark is acted on
// by BeginEdit and SaveTransfer.
void TdmStockTrans::EventAlert(const QString& eventName)
{
    if (eventName == QLatin1String("WAREHOUSES")) {
        if (OnSetNewWareHouse)
            OnSetNewWareHouse();
        return;
    }
    if (eventName == QLatin1String("TEMPLATE")) {
        if (OnTemplatesChanged)
            OnTemplatesChanged();
        return;
    }
    if (eventName.startsWith(QLatin1String("ITEM_TRANSFER"))) {
        if (!FIsNew && eventName == QStringLiteral("ITEM_TRANSFER%1").arg(FHeader.TransferID))
            FHeaderChanged = true;
        return;
    }
    // The length test leaves out the plain ITEM event, which names no particular item, and the
    // name must be among those registered for this transfer.
    if (eventName.startsWith(QLatin1String("ITEM")) && eventName.size() > 4 && FEvents &&
        FEvents->Events().contains(eventName))
        FLinesChanged = true;
}

TActivityNumber& TdmStockTrans::Numbering() { return *FNumbering; }

// Moves the focus first and then throws, so it never returns. Callers count on that: the code
// after a failed check uses the values as if the check had passed.
void TdmStockTrans::Fail(const QString& field, const QString& message)
{
    if (OnFocusField)
        OnFocusField(field);
    throw Exception(message);
}

// Every field of the previous transfer is reset before anything is read, so a failure half way
// leaves no mixture of two transfers. A negative id prepares a new one without writing a row; a
// positive id reads header and lines and remembers them as the old state for the save.
void TdmStockTrans::OpenTransfer(int transferID)
{
    StartTransaction();
    FTransferIDToOpen = transferID;
    FLines.clear();
    FOpenLines.clear();
    FEditing = false;
    FModified = false;
    FSourceChanged = false;
    FDescriptionAtEdit.clear();
    FHeader = TStockTransHeader();
    TIBSQL& q = *FSQL;
    // The right to create is checked here, once, which is why BeginEdit does not ask for it again
    // on a new transfer.
    if (transferID < 0) {
        CheckCreateRight(FRightCreate);
        FIsNew = true;
        FHeaderStored = false;
        FHeader.TransferID = SelectInteger(q, QStringLiteral("Select WTranID from GetWTranID"));
        // The row is written with its first line, long before the number is final, so it carries a
        // placeholder built from its id, such as "$#57". The proposed number waits in FNumberText
        // until the save puts it into the header.
        FHeader.TransferNo = QStringLiteral("$#") + QString::number(FHeader.TransferID);
        const QDate d = QDate::currentDate();
        FHeader.TransferDate = EncodeDate(d.year(), d.month(), d.day());
        FHeader.GLYear = d.year();
        FHeader.GLPeriod = d.month();
        FHeader.TemplateID = FPoster->GetDefaultTemplateID(q);
        FNumberText = FNumbering->GetNextNumber(FSQL.get());
        // A series that proposes nothing starts at 1000.
        if (FNumberText.isEmpty())
            FNumberText = QStringLiteral("1000");
        // As long as FNumberText equals this, the clerk has not typed a number, and only then may
        // the save replace it when it turns out to be taken.
        FNumberAtOpen = FNumberText;
        // A new transfer took no stock before: with -1 the checks at the save skip the old
        // warehouses and the balance entries carry NULL for them.
        FOldFromWH = FOldToWH = -1;
        FOldYear = FHeader.GLYear;
        FOldPeriod = FHeader.GLPeriod;
        FNextSeq = 1;
        RegisterTransferEvents();
        if (OnSetCaptionForm)
            OnSetCaptionForm(StockText::NEW_TRANSFER.Text());
        if (OnSetTransferNo)
            OnSetTransferNo(FNumberText);
        return;
    }
    ExecSQLValues(q, QStringLiteral("select TRANSFERNO, TRANSFERDATE, GLPERIOD, GLYEAR, DESCRIPTION, FROMWHID, TOWHID, "
                                    "TEMPLATEID, FROMWHADDRESS, TOWHADDRESS, TRANSACTIONID, BRANCHCODEID, LOCKED_BY, "
                                    "LOCKED_TIME, current_date - LOCKED_TIME from WTRAN where TRANSFERID = ?"),
                  {transferID});
    // A transfer that another user deleted ends here. The header in memory is already cleared by
    // now.
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    const auto num = [&](int i, int none) { return q.Fields(i).IsNull() ? none : q.Fields(i).AsInteger(); };
    FHeader.TransferID = transferID;
    FHeader.TransferNo = q.Fields(0).AsString();
    FHeader.TransferDate = q.Fields(1).AsDateTime();
    FHeader.GLPeriod = num(2, 0);
    FHeader.GLYear = num(3, 0);
    FHeader.Description = q.Fields(4).AsString();
    FHeader.FromWHID = num(5, -1);
    FHeader.ToWHID = num(6, -1);
    FHeader.TemplateID = num(7, 0);
    FHeader.FromWHAddress = q.Fields(8).AsString();
    FHeader.ToWHAddress = q.Fields(9).AsString();
    FHeader.TransactionID = num(10, -1);
    FHeader.BranchCodeID = num(11, -1);
    // Carried as stored, never written.
    FHeader.LockedBy = q.Fields(12).AsString();
    FHeader.LockedTime = q.Fields(13).IsNull() ? TDateTime() : q.Fields(13).AsDateTime();
    FHeader.LockedDays = num(14, 0);
    q.Close();
    FIsNew = false;
    FHeaderStored = true;
    FNumberText = FHeader.TransferNo;
    FNumberAtOpen = FNumberText;
    // The old warehouses and period stay as stored while the header is edited. WriteBalanceUpdates
    // needs both sides to take the quantities out of the old place and put them into the new one.
    FOldFromWH = FHeader.FromWHID;
    FOldToWH = FHeader.ToWHID;
    FOldYear = FHeader.GLYear;
    FOldPeriod = FHeader.GLPeriod;
    // The lines are read by FHeader.TransferID, so the header must be filled before this call.
    LoadLines();
    // The quantities as stored, kept by Seq. A line that is later changed, replaced or deleted is
    // still found here with what it had taken.
    for (const TStockTransLine& l : FLines)
        FOpenLines[l.Seq] = {l.ItemNo, l.BaseQuantity(), l.QtyControl};
    // Comes after LoadLines, because the item names to listen for are taken from the lines.
    RegisterTransferEvents();
    if (OnSetTransferNo)
        OnSetTransferNo(FNumberText);
    if (OnSetCaptionForm)
        OnSetCaptionForm(TypeItemTransfer.Text() + QLatin1Char(' ') + FHeader.TransferNo);
}

// Rebuilds FLines from the working transaction, so rows posted but not yet committed are included.
// References into FLines held by a caller are no longer valid afterwards.
void TdmStockTrans::LoadLines()
{
    FLines.clear();
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select w.SEQ, w.ITEMNO, i.ITEMDESCRIPTION, w.ITEMUNIT, w.QUANTITY, w.UNITPRICE, "
                                    "w.UNITRATIO, w.QTYCONTROL, w.ITEMHISTID, i.FORCESN, i.MANAGESN, w.ITEMRESERVED1, "
                                    "w.ITEMRESERVED2, w.ITEMRESERVED3, w.ITEMRESERVED4, w.ITEMRESERVED5, w.ITEMRESERVED6, "
                                    "w.ITEMRESERVED7, w.ITEMRESERVED8, w.ITEMRESERVED9, w.ITEMRESERVED10 from WTRANDET w "
                                    "inner join Item i on i.ItemNo = w.ItemNo where w.TRANSFERID = ? order by w.SEQ"),
                  {FHeader.TransferID});
    const auto cur = [&](int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); };
    const auto num = [&](int i, int none) { return q.Fields(i).IsNull() ? none : q.Fields(i).AsInteger(); };
    int last = 0;
    for (; !q.Eof(); q.Next()) {
        TStockTransLine l;
        l.Seq = q.Fields(0).AsInteger();
        l.ItemNo = q.Fields(1).AsString();
        l.ItemDescription = q.Fields(2).AsString();
        l.ItemUnit = q.Fields(3).AsString();
        l.Quantity = cur(4);
        l.UnitPrice = cur(5);
        // NULL and 0 both become 1, so later divisions by the ratio and BaseQuantity work on a
        // usable value.
        l.UnitRatio = q.Fields(6).IsNull() || cur(6).Raw() == 0 ? Currency(1) : cur(6);
        l.QtyControl = cur(7);
        l.ItemHistID = num(8, -1);
        l.ForceSN = num(9, 0);
        l.ManageSN = num(10, 0);
        for (int r = 0; r < 10; ++r)
            l.Reserved[size_t(r)] = q.Fields(11 + r).AsString();
        l.Stored = true;
        // A stored quantity was accepted when it was entered. The question about a shortage comes
        // back only after a change of item, unit, quantity or source warehouse.
        l.ShortageConfirmed = true;
        last = std::max(last, l.Seq);
        FLines.push_back(l);
    }
    q.Close();
    // New lines go after the highest number, and gaps are not filled: rows 1, 2 and 5 give 6 next,
    // and no rows give 1.
    FNextSeq = last + 1;
}

// The first change of a stored transfer: rights, open period, the row lock.
void TdmStockTrans::BeginEdit()
{
    // A new transfer has no stored row to lock and no other version to compare with, so the mark
    // is enough.
    if (FIsNew) {
        FModified = true;
        return;
    }
    // The lock taken by the first change still holds, so later changes do not read the transfer
    // again.
    if (FEditing) {
        FModified = true;
        return;
    }
    if (!FRightEdit)
        throw Exception(MSG_CANNOT_EDIT.Text());
    // A transfer saved in this window stays on the screen with its work committed: the next
    // change begins new work.
    StartTransaction();
    // The date as stored is checked here, because the change alters that period's balances.
    // SaveTransfer checks the date that is finally saved.
    CheckTransactionPeriod(*FSQL, STR_DATE.Text(), nullptr, FHeader.TransferDate, false);
    if (!FPoster->LockRecord(*FSQL, FHeader.TransferID, true))
        throw Exception(MSG_CANNOT_LOCKED.Text());
    FSQL->Close();
    // Another user changed an item of the lines since they were read: the clerk is told, and sees
    // the transfer read again before any change of a line is taken.
    const bool itemsChanged = FLinesChanged;
    // What another clerk committed before the lock counts from here on.
    const int current = FHeader.TransferID;
    // What is on the screen is copied before OpenTransfer replaces it, for the comparison below
    // and to keep a typed number. The item mark had to be taken earlier too, since OpenTransfer
    // clears it through RegisterTransferEvents.
    const QString number = FNumberText;
    const TStockTransHeader shown = FHeader;
    const std::vector<TStockTransLine> lines = FLines;
    OpenTransfer(current);
    // A number the clerk typed stays his; otherwise the transfer's number is the one stored now.
    if (number != shown.TransferNo)
        FNumberText = number;
    // The fields whose difference counts as a change by another clerk. ShortageConfirmed and the
    // item's description are left out, as they are not part of the stored line.
    const auto sameLine = [](const TStockTransLine& a, const TStockTransLine& b) {
        return a.Seq == b.Seq && a.ItemNo == b.ItemNo && a.Quantity == b.Quantity && a.ItemUnit == b.ItemUnit &&
               a.UnitRatio == b.UnitRatio && a.UnitPrice == b.UnitPrice && a.QtyControl == b.QtyControl &&
               a.Reserved == b.Reserved;
    };
    // Comparing with both end iterators makes a different number of lines count as a change as
    // well.
    const bool changed = shown.FromWHID != FHeader.FromWHID || shown.ToWHID != FHeader.ToWHID ||
                         shown.TransferDate != FHeader.TransferDate || shown.Description != FHeader.Description ||
                         shown.TemplateID != FHeader.TemplateID || shown.TransferNo != FHeader.TransferNo ||
                         !std::equal(lines.begin(), lines.end(), FLines.begin(), FLines.end(), sameLine);
    // OpenTransfer has just cleared this and the flags below, so they are set after it. A new
    // transfer does not get this far, and its description may therefore stay empty.
    FDescriptionAtEdit = FHeader.Description;
    FEditing = true;
    FModified = true;
    // Tells EditLine that the lines were read again because an item changed, so that the change in
    // hand is given up.
    FReloaded = itemsChanged;
    // Only one message is shown, and the item change takes precedence. A host that wants no
    // messages still gets OnReloaded below, so its window can show the new values.
    if (InformRefreshToUser && itemsChanged)
        ShowItemChangedMsg(parent());
    else if (InformRefreshToUser && changed)
        ShowTransactionChangedMsg(parent());
    if ((changed || itemsChanged) && OnReloaded)
        OnReloaded();
}

// The typed number stays in FNumberText and reaches the header at the save; until then a new
// transfer's row keeps its placeholder.
void TdmStockTrans::SetTransferNo(const QString& number)
{
    if (number == FNumberText)
        return;
    // Checked before BeginEdit, so a refused number neither locks the transfer nor marks it as
    // changed.
    CheckRejectedChars(number, Str_Number.Text(), [this] {
        if (OnFocusField)
            OnFocusField(QStringLiteral("TRANSFERNO"));
    });
    BeginEdit();
    FNumberText = number;
}

// Year and period always follow the date: 15 March 2024 gives year 2024 and period 3. Whether that
// period is open is checked at the save.
void TdmStockTrans::SetTransferDate(TDateTime date)
{
    BeginEdit();
    FHeader.TransferDate = date;
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    FHeader.GLYear = y;
    FHeader.GLPeriod = m;
}

void TdmStockTrans::SetDescription(const QString& text)
{
    // A stored transfer's change begins first: the description it had then may not be emptied.
    BeginEdit();
    // The comparison uses the description as it was when editing began. A transfer that had none
    // may keep it empty, one that had a text must keep some text.
    if (text.trimmed().isEmpty() && !FDescriptionAtEdit.isEmpty())
        Fail(QStringLiteral("DESCRIPTION"), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_DESCRIPTION.Text()}));
    FHeader.Description = text;
}

void TdmStockTrans::SetTemplateID(int id)
{
    if (id == FHeader.TemplateID)
        return;
    BeginEdit();
    FHeader.TemplateID = id;
}

// Answers for the listed columns only. The column name becomes part of the statement text, where
// no parameter can stand, so any other name is turned away with false.
bool TdmStockTrans::UserHasRight(const QString& column)
{
    static const QStringList known{QStringLiteral("ITEMTRANSFERC"), QStringLiteral("ITEMTRANSFERE"),
                                   QStringLiteral("WAREHOUSEC"), QStringLiteral("ITEMC")};
    if (!known.contains(column))
        return false;
    // Read apart from the transfer's own work, which stands committed and not yet restarted
    // once the transfer was saved.
    TIBTransaction tr;
    tr.SetDefaultDatabase(FDatabase);
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&tr);
    ExecSQLValues(q, QStringLiteral("select %1 from USERS where USERID = ?").arg(column), {FUserID});
    // Only the value 1 grants the right; a missing user, NULL or another number does not.
    const bool right = !q.Eof() && !q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 1;
    q.Close();
    return right;
}

// Keeps the caption and the visible flag of each layout row, under the key that ReadTemplateLayout
// gives it.
std::map<std::pair<int, int>, std::pair<QString, bool>> TdmStockTrans::TemplateLayout(int templateID)
{
    std::map<std::pair<int, int>, std::pair<QString, bool>> rows;
    for (const auto& [key, row] : ReadTemplateLayout(FDatabase, templateID))
        rows[key] = {row.Caption, row.Visible};
    return rows;
}

namespace {

// Reads in a transaction of its own, so it also works while the transfer's transaction is ended
// after a save. An empty Company table gives an empty text.
QString CompanyPreferenceFlags(TIBDatabase* database)
{
    TIBTransaction tr;
    tr.SetDefaultDatabase(database);
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(&tr);
    ExecSQLValues(q, QStringLiteral("select first 1 Reserved1 from Company"));
    const QString flags = q.Eof() ? QString() : q.Fields(0).AsString();
    q.Close();
    return flags;
}

} // namespace

// The flags are read from the database at each call rather than kept, so a changed preference
// counts at the next question. The same goes for the quantity control flag below.
bool TdmStockTrans::MultiUnitPreference()
{
    return PreferenceFlagOn(CompanyPreferenceFlags(FDatabase), 2);
}

bool TdmStockTrans::ControlQuantityPreference()
{
    return PreferenceFlagOn(CompanyPreferenceFlags(FDatabase), 22);
}

// Offers the templates of type 8 by name. It uses the shared query FSQL, so it must not be called
// while another result is being read from it.
std::vector<std::pair<int, QString>> TdmStockTrans::Templates()
{
    std::vector<std::pair<int, QString>> result;
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select TemplateID, Name from Template where TemplateType = 8 order by Name"));
    for (; !q.Eof(); q.Next())
        result.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString().trimmed()});
    q.Close();
    return result;
}

// Refuses a warehouse that does not exist or is suspended; NULL in SUSPENDED counts as not
// suspended. Name and flag are copied before the query is closed, because the message needs the
// name.
void TdmStockTrans::CheckWarehouse(int id)
{
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select NAME, SUSPENDED from WareHs where WarehouseID = ?"), {id});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_WAREHOUSE.Text()}));
    }
    const QString name = q.Fields(0).AsString();
    const bool suspended = !q.Fields(1).IsNull() && q.Fields(1).AsInteger() == 1;
    q.Close();
    if (suspended)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_6.Text(), {STR_WAREHOUSE.Text() + QLatin1Char(' ') + name}));
}

// A negative id clears the warehouse and skips the checks. They stand before BeginEdit, so a
// refused warehouse begins no change.
void TdmStockTrans::SetFromWHID(int id)
{
    if (id >= 0 && id == FHeader.ToWHID)
        Fail(QStringLiteral("FROMWHID"), StockText::SAME_WAREHOUSE.Text());
    if (id >= 0 && CheckWH)
        CheckWarehouse(id);
    BeginEdit();
    // What the clerk accepted for the old source says nothing about the new one. The flag makes
    // the check at the save ask again, although it does not come from a line being entered.
    if (!FLines.empty() && id != FHeader.FromWHID) {
        FSourceChanged = true;
        for (TStockTransLine& l : FLines)
            l.ShortageConfirmed = false;
    }
    FHeader.FromWHID = id;
    // The address is copied into the transfer, its three parts joined by spaces and cut to 125
    // characters. Later changes to the warehouse do not reach it.
    FHeader.FromWHAddress = SelectText(*FSQL, QStringLiteral("select trim(coalesce(ADDRESS1, '') || ' ' || "
                                                                 "coalesce(ADDRESS2, '') || ' ' || coalesce(ADDRESS3, '')) "
                                                                 "from WareHs where WarehouseID = ?"),
                                       {id}).left(125);
    // Once the row exists it must follow at once: the stock and serial number queries read the
    // warehouses from WTRAN, not from memory.
    if (FHeaderStored)
        WriteHeader(false);
}

// Works like SetFromWHID, but leaves the shortage answers alone, because they concern the source.
// A destination that loses stock through the change is checked in RecheckAll.
void TdmStockTrans::SetToWHID(int id)
{
    if (id >= 0 && id == FHeader.FromWHID)
        Fail(QStringLiteral("TOWHID"), StockText::SAME_WAREHOUSE.Text());
    if (id >= 0 && CheckWH)
        CheckWarehouse(id);
    BeginEdit();
    FHeader.ToWHID = id;
    FHeader.ToWHAddress = SelectText(*FSQL, QStringLiteral("select trim(coalesce(ADDRESS1, '') || ' ' || "
                                                               "coalesce(ADDRESS2, '') || ' ' || coalesce(ADDRESS3, '')) "
                                                               "from WareHs where WarehouseID = ?"),
                                     {id}).left(125);
    if (FHeaderStored)
        WriteHeader(false);
}

// Replaces the address copied from the warehouse; choosing a source warehouse again overwrites it.
// The destination's address works the same way.
void TdmStockTrans::SetFromWHAddress(const QString& address)
{
    BeginEdit();
    FHeader.FromWHAddress = address.left(125);
    if (FHeaderStored)
        WriteHeader(false);
}

void TdmStockTrans::SetToWHAddress(const QString& address)
{
    BeginEdit();
    FHeader.ToWHAddress = address.left(125);
    if (FHeaderStored)
        WriteHeader(false);
}

// Collects all missing fields into one message and puts the focus on the first of them. A new
// transfer passes the number test with its placeholder, so SaveTransfer tests the typed number
// separately.
void TdmStockTrans::CheckHeaderFields()
{
    QStringList missing;
    QString first;
    if (FHeader.TransferNo.trimmed().isEmpty()) {
        missing << StockText::TRANSFER_NO.Text();
        first = QStringLiteral("TRANSFERNO");
    }
    if (FHeader.FromWHID < 0) {
        missing << S_TRANSFERFR.Text();
        if (first.isEmpty())
            first = QStringLiteral("FROMWHID");
    }
    if (FHeader.ToWHID < 0) {
        missing << S_TRANSFERTO.Text();
        if (first.isEmpty())
            first = QStringLiteral("TOWHID");
    }
    if (!missing.isEmpty())
        Fail(first, Format(MSG_ERROR_UPDATEDATA_1.Text(), {missing.join(QStringLiteral(", "))}));
}

// Writes the header as it stands in memory to the working transaction. It also serves the
// warehouse and address setters, so other header changes made before them are written along.
void TdmStockTrans::WriteHeader(bool insert)
{
    // TRANSFERID stands last because it is the last column of the insert and the condition of the
    // update, so one list fits both statements. A new column must be added to both in the same
    // place.
    const QVariantList values{FHeader.TransferNo,
                              TrDay(FHeader.TransferDate),
                              FHeader.GLPeriod,
                              FHeader.GLYear,
                              FHeader.Description,
                              TrWarehouse(FHeader.FromWHID),
                              TrWarehouse(FHeader.ToWHID),
                              FHeader.TemplateID > 0 ? QVariant(FHeader.TemplateID) : QVariant(),
                              FHeader.FromWHAddress,
                              FHeader.ToWHAddress,
                              FHeader.TransactionID < 0 ? QVariant() : QVariant(FHeader.TransactionID),
                              FHeader.BranchCodeID < 0 ? QVariant() : QVariant(FHeader.BranchCodeID),
                              FHeader.TransferID};
    if (insert)
        ExecSQLValues(*FSQL, QStringLiteral("insert into WTRAN (TRANSFERNO, TRANSFERDATE, GLPERIOD, GLYEAR, DESCRIPTION, "
                                                "FROMWHID, TOWHID, TEMPLATEID, FROMWHADDRESS, TOWHADDRESS, TRANSACTIONID, "
                                                "BRANCHCODEID, TRANSFERID) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      values);
    else
        ExecSQLValues(*FSQL, QStringLiteral("update WTRAN set TRANSFERNO = ?, TRANSFERDATE = ?, GLPERIOD = ?, GLYEAR = ?, "
                                                "DESCRIPTION = ?, FROMWHID = ?, TOWHID = ?, TEMPLATEID = ?, FROMWHADDRESS = ?, "
                                                "TOWHADDRESS = ?, TRANSACTIONID = ?, BRANCHCODEID = ? where TRANSFERID = ?"),
                      values);
    FSQL->Close();
}

// A new transfer's row is written before its first line, with its placeholder number.
void TdmStockTrans::EnsureHeaderStored()
{
    if (FHeaderStored)
        return;
    // Without both warehouses the row is not written, since stock checks on its lines would have
    // nothing to count against.
    CheckHeaderFields();
    WriteHeader(true);
    // From here on, changes of warehouse and address are written at once instead of waiting for
    // the save.
    FHeaderStored = true;
}

// Adds an empty line in memory and returns its index; it gets its row and its Seq in PostLine.
// BeginEdit comes before the push, because it may rebuild FLines and would drop the line again.
int TdmStockTrans::AppendLine()
{
    if (FIsNew)
        CheckHeaderFields();
    BeginEdit();
    TStockTransLine l;
    FLines.push_back(l);
    return int(FLines.size()) - 1;
}

// The way in for every change of a line. It begins the change and returns a reference that holds
// until FLines is rebuilt or resized, so callers fetch it anew after such steps.
TStockTransLine& TdmStockTrans::EditLine(int i)
{
    if (i < 0 || i >= int(FLines.size()))
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
    // A copy rather than a reference, because BeginEdit may replace the whole vector.
    const TStockTransLine before = FLines[size_t(i)];
    // Cleared first, since BeginEdit sets it only when it reads a stored transfer again; an old
    // true would abort every later change.
    FReloaded = false;
    BeginEdit();
    // The first change reads the transfer again as other clerks left it: a line one of them
    // removed or replaced meanwhile is not changed in its stead; the clerk sees the transfer
    // as it now is.
    if (FReloaded || i >= int(FLines.size()) ||
        (before.Stored && (FLines[size_t(i)].Seq != before.Seq || FLines[size_t(i)].ItemNo != before.ItemNo)))
        Abort();
    return FLines[size_t(i)];
}

// Builds the new line in a copy and puts it in place at the end, so a refused item leaves the old
// line as it was. Quantity, Seq and ItemHistID carry over; unit, price, serial flags and reserved
// fields come from the new item.
void TdmStockTrans::SetLineItemNo(int i, const QString& typed)
{
    TStockTransLine& l = EditLine(i);
    const QString itemNo = typed.trimmed();
    if (itemNo == l.ItemNo)
        return;
    TIBSQL& q = *FSQL;
    TInfo_Item item;
    item.LoadItem(q, itemNo);
    if (!item.Found)
        Fail(QStringLiteral("ITEMNO"), Format(MSG_ERROR_KEY_VIOLATE_5.Text(),
                                              {STR_ITEM.Text() + QStringLiteral(" '") + itemNo + QLatin1Char('\'')}));
    const int type = item.ItemType;
    const bool suspended = item.Suspended == 1;
    TStockTransLine n = l;
    n.ItemNo = itemNo;
    n.ItemDescription = item.ItemDescription;
    // The line starts in the item's first unit, which has the ratio 1, with the first price.
    n.ItemUnit = item.Unit1;
    n.UnitPrice = item.UnitPrices[0];
    n.ForceSN = item.ForceSN ? 1 : 0;
    n.ManageSN = item.ManageSN ? 1 : 0;
    n.UnitRatio = Currency(1);
    for (int r = 0; r < 10; ++r)
        n.Reserved[size_t(r)] = item.Reserved[size_t(r)];
    if (suspended)
        Fail(QStringLiteral("ITEMNO"), Format(MSG_ERROR_KEY_VIOLATE_6.Text(),
                                              {STR_ITEM.Text() + QStringLiteral(" '") + itemNo + QLatin1Char('\'')}));
    // Only items of type 0 can be moved between warehouses; an item that is a parent of others is
    // refused just after.
    if (type != 0)
        Fail(QStringLiteral("ITEMNO"), MSG_ERR_NOT_INV_PART.Text());
    TPostItem::CheckItemNotParent(q, n.ItemNo);
    // The numbers entered for the item the line held go with it, once the new item is taken.
    if (l.ItemHistID > 0 && !LineSerialNumbers(i).empty())
        DeleteLineSerialNumbers(l);
    // The answer given about a shortage was for the old item.
    n.ShortageConfirmed = false;
    l = n;
}

QStringList TdmStockTrans::GetItemUnits(const QString& itemNo)
{
    TInfo_Item item;
    item.LoadItem(*FSQL, itemNo);
    return item.Units();
}

// Suspended warehouses are not offered; NULL in the column counts as active.
std::vector<std::pair<int, QString>> TdmStockTrans::Warehouses()
{
    std::vector<std::pair<int, QString>> result;
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select WarehouseID, Name from WAREHS where coalesce(Suspended, 0) = 0 order by Name"));
    for (; !q.Eof(); q.Next())
        result.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString()});
    q.Close();
    return result;
}

// Sets the unit together with its ratio, so the same quantity means another base quantity: 5 at
// ratio 1 is 5, at ratio 12 it is 60. That is why the shortage answer is dropped at the end.
void TdmStockTrans::SetLineUnit(int i, const QString& typed)
{
    TStockTransLine& l = EditLine(i);
    const QString unit = typed.trimmed();
    TInfo_Item item;
    item.LoadItem(*FSQL, l.ItemNo);
    QString spelled, before;
    Currency ratio(1), oldRatio;
    // An empty unit is allowed and leaves the ratio at 1; any other must be one the item has.
    const bool known = unit.isEmpty() || item.FindUnit(unit, spelled, ratio);
    if (!known)
        Fail(QStringLiteral("ITEMUNIT"), Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_UNIT.Text() + QLatin1Char(' ') + unit}));
    // The price follows the unit: per base unit it stays what it was (no unit is the base unit;
    // from a unit the item no longer has the price stays as typed).
    if (item.FindUnit(l.ItemUnit, before, oldRatio))
        l.UnitPrice = item.ConvertQuantity(before, spelled.isEmpty() ? item.Unit1 : spelled, l.UnitPrice);
    // The line takes the spelling that FindUnit returned, not the one typed.
    l.ItemUnit = unit.isEmpty() ? unit : spelled;
    l.UnitRatio = ratio;
    l.ShortageConfirmed = false;
}

void TdmStockTrans::SetLineQuantity(int i, Currency quantity)
{
    TStockTransLine& l = EditLine(i);
    // Typing the same quantity again keeps the clerk's earlier answer; any other value makes
    // PostLine ask again.
    if (quantity != l.Quantity)
        l.ShortageConfirmed = false;
    l.Quantity = quantity;
}

void TdmStockTrans::SetLineUnitPrice(int i, Currency price)
{
    EditLine(i).UnitPrice = price;
}

// The index counts from 1 to 10, as in the column names, and an index outside is ignored. A value
// above 80 characters is refused before the change begins.
void TdmStockTrans::SetLineReserved(int i, int index, const QString& value)
{
    if (index < 1 || index > 10)
        return;
    const QString field = QStringLiteral("ITEMRESERVED%1").arg(index);
    if (value.size() > 80)
        Fail(field, Format(StockText::VALUE_TOO_LONG.Text(), {QStringLiteral("Resv %1").arg(index), 80}));
    EditLine(i).Reserved[size_t(index - 1)] = value;
}

void TdmStockTrans::SetLineQtyControl(int i, Currency quantity)
{
    EditLine(i).QtyControl = quantity;
}

// Asks for the balance as of 1 January 2099, so movements dated after today count too. Lines
// already posted in this transaction are part of the result, which CheckLineStock and RecheckAll
// allow for.
Currency TdmStockTrans::WarehouseBalance(const QString& itemNo, int warehouseID)
{
    return SelectCurrency(*FSQL, QStringLiteral("select Quantity from GET_ITEMBALANCEWH(?, ?, ?)"),
                          {QVariant::fromValue(EncodeDate(2099, 1, 1)), itemNo, warehouseID});
}

// The line may take from the source warehouse what it holds; its own stored quantity counts
// as available. A company that lets stock go below zero is asked instead.
void TdmStockTrans::CheckLineStock(TStockTransLine& l, bool fromUser)
{
    // Hosts can switch the check off with CheckQuantity; without a source there is nothing to
    // compare with.
    if (!CheckQuantity || FHeader.FromWHID < 0)
        return;
    TIBSQL& q = *FSQL;
    const Currency base = l.BaseQuantity();
    Currency stored;
    // The balance already lacks what this line took, so that quantity is added back. With a
    // balance of 4 and a stored quantity of 6, up to 10 are available. The query asks for the same
    // item and source: a line that changed its item gets nothing back.
    if (l.Stored)
        stored = SelectCurrency(q, QStringLiteral("select cast(Quantity * UnitRatio as numeric(18,4)) from WTranDet inner join WTran on "
                                                  "WTran.TransferID = WTranDet.TransferID where WTranDet.TransferID = ? and "
                                                  "Seq = ? and ItemNo = ? and FromWHID = ?"),
                                {FHeader.TransferID, l.Seq, l.ItemNo, FHeader.FromWHID});
    const Currency available = WarehouseBalance(l.ItemNo, FHeader.FromWHID) + stored;
    if ((available - base).Raw() >= 0)
        return;
    // Where stock must stay at zero or above, the shortage is reported instead of asked about.
    if (!NegativeStockAllowed())
        FStock->ReportShortage(q, FHeader.FromWHID, l.UnitRatio, l.ItemUnit, available, l.ItemNo);
    // The clerk is asked once per line. The check at the save passes fromUser as false and asks
    // only if the source warehouse changed after lines were entered.
    if (l.ShortageConfirmed || !(fromUser || FSourceChanged))
        return;
    // The question shows what is available in the line's own unit: 30 in base units at ratio 12
    // appear as 2.5.
    const QString name = SelectText(q, QStringLiteral("Select name from WAREHS where warehouseid = ?"), {FHeader.FromWHID});
    const QString text = Format(MSG_ONHAND_NOT_ENOUGH.Text(), {QLatin1Char('\'') + l.ItemNo + QLatin1Char('\''),
                                                               QLatin1Char('\'') + name + QLatin1Char('\'')}) +
                         QLatin1Char(' ') + MSG_DO_YOU_WANT_CONT.Text() + QStringLiteral("\r[") + STR_AVAILABLEQTY.Text() +
                         QStringLiteral(" = ") + FormatFloat(QStringLiteral("#,##0.##"), (available / l.UnitRatio).ToDouble()) +
                         QLatin1Char(' ') + l.ItemUnit + QLatin1Char(']');
    // A host without this callback counts as agreeing. A no ends in a silent abort, which PostLine
    // turns into the line's former state.
    if (OnConfirmQty && !OnConfirmQty(text)) {
        if (OnFocusField)
            OnFocusField(QStringLiteral("QUANTITY"));
        Abort();
    }
    l.ShortageConfirmed = true;
}

// Drawn once and then kept by the line. The id ties the line to its rows in SNHistory, so a new
// one would cut it off from the numbers already entered.
int TdmStockTrans::EnsureItemHistID(TStockTransLine& l)
{
    if (l.ItemHistID <= 0)
        l.ItemHistID = SelectInteger(*FSQL, QStringLiteral("Select ItemHistID from GetItemHistID"));
    return l.ItemHistID;
}

// Writes one line to the working transaction, after checking the item, the quantity and the stock.
// The header row is written first if need be, because the line refers to it.
void TdmStockTrans::PostLine(int i)
{
    TStockTransLine& l = EditLine(i);
    if (l.ItemNo.isEmpty())
        Fail(QStringLiteral("ITEMNO"), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text() + QStringLiteral(" No")}));
    if (l.Quantity.Raw() == 0)
        Fail(QStringLiteral("QUANTITY"), MSG_GROUP_ZERO_QTY.Text());
    if (l.Quantity.Raw() < 0)
        Fail(QStringLiteral("QUANTITY"), Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    EnsureHeaderStored();
    // Taken before Seq, ItemHistID and the shortage answer may change, so that a failed write
    // leaves the line as the clerk had it.
    const TStockTransLine saved = l;
    TIBSQL& q = *FSQL;
    try {
        // The counter moves on only after the write succeeded, so a refused line does not use up a
        // number. A line whose row was lost with its transaction still has its Seq and is inserted
        // under it again.
        if (l.Seq < 0)
            l.Seq = FNextSeq;
        CheckLineStock(l, true);
        // The id is drawn before the write, so the row already carries it and serial numbers can
        // be attached at once.
        if (l.ManageSN == 1)
            EnsureItemHistID(l);
        // The order follows the columns of both statements, with TRANSFERID and SEQ at the end for
        // the update's condition.
        QVariantList values{l.ItemNo, TrCur(l.Quantity), l.ItemUnit, TrCur(l.UnitPrice), TrCur(l.UnitRatio),
                            TrCur(l.QtyControl), l.ItemHistID > 0 ? QVariant(l.ItemHistID) : QVariant()};
        // Empty reserved fields are stored as NULL.
        for (const QString& r : l.Reserved)
            values << (r.isEmpty() ? QVariant() : QVariant(r));
        values << FHeader.TransferID << l.Seq;
        if (!l.Stored)
            ExecSQLValues(q, QStringLiteral("insert into WTRANDET (ITEMNO, QUANTITY, ITEMUNIT, UNITPRICE, UNITRATIO, "
                                            "QTYCONTROL, ITEMHISTID, ITEMRESERVED1, ITEMRESERVED2, ITEMRESERVED3, "
                                            "ITEMRESERVED4, ITEMRESERVED5, ITEMRESERVED6, ITEMRESERVED7, ITEMRESERVED8, "
                                            "ITEMRESERVED9, ITEMRESERVED10, TRANSFERID, SEQ) "
                                            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          values);
        else
            ExecSQLValues(q, QStringLiteral("update WTRANDET set ITEMNO = ?, QUANTITY = ?, ITEMUNIT = ?, UNITPRICE = ?, "
                                            "UNITRATIO = ?, QTYCONTROL = ?, ITEMHISTID = ?, ITEMRESERVED1 = ?, "
                                            "ITEMRESERVED2 = ?, ITEMRESERVED3 = ?, ITEMRESERVED4 = ?, ITEMRESERVED5 = ?, "
                                            "ITEMRESERVED6 = ?, ITEMRESERVED7 = ?, ITEMRESERVED8 = ?, ITEMRESERVED9 = ?, "
                                            "ITEMRESERVED10 = ? where TRANSFERID = ? and SEQ = ?"),
                          values);
        q.Close();
    } catch (const EAbort&) {
        q.Close();
        l = saved;
        throw;
    } catch (const std::exception& e) {
        q.Close();
        l = saved;
        // A row held by another clerk becomes a message naming the item; other errors go on
        // unchanged.
        if (IsLockConflictError(e) || IsRowLockConflict(e))
            Fail(QStringLiteral("ITEMNO"), FormatEditedByOtherMsg(STR_ITEM.Text(), l.ItemNo));
        throw;
    }
    // Looks at the state before the write, because an update of an existing row takes no new
    // number.
    if (!saved.Stored)
        ++FNextSeq;
    l.Stored = true;
}

// Gives up the changes of a line that were not posted. A line without a row disappears with its
// serial numbers; a stored one is read back. An index outside the list is ignored.
void TdmStockTrans::CancelLine(int i)
{
    if (i < 0 || i >= int(FLines.size()))
        return;
    if (!FLines[size_t(i)].Stored) {
        DeleteLineSerialNumbers(FLines[size_t(i)]);
        FLines.erase(FLines.begin() + i);
        return;
    }
    // Back to what the line holds in the working transaction.
    const int seq = FLines[size_t(i)].Seq;
    // LoadLines replaces all lines, also those that exist only in memory, so the list is kept to
    // put them back.
    const std::vector<TStockTransLine> kept = FLines;
    LoadLines();
    for (TStockTransLine& l : FLines)
        for (const TStockTransLine& k : kept)
            if (k.Seq == l.Seq)
                l.ShortageConfirmed = k.ShortageConfirmed;
    // Rebuilds the order on the screen: stored lines as read again, unposted ones as they were. A
    // stored line, a new one and another stored one stay in that order.
    std::vector<TStockTransLine> merged;
    for (const TStockTransLine& k : kept) {
        if (!k.Stored) {
            merged.push_back(k);
            continue;
        }
        for (const TStockTransLine& l : FLines)
            if (l.Seq == k.Seq)
                merged.push_back(l);
    }
    // LoadLines sets the counter to the highest stored Seq plus 1. If the counter stood at 6 and
    // the highest row left is 3, it would fall to 4 and numbers already used would return; the
    // larger value stays.
    const int next = FNextSeq;
    FLines = merged;
    FNextSeq = std::max(next, FNextSeq);
    Q_UNUSED(seq);
}

// Removes the line and its row, but leaves its entry in FOpenLines. WriteBalanceUpdates finds it
// there at the save and gives the quantity back.
void TdmStockTrans::DeleteLine(int i)
{
    TStockTransLine l = EditLine(i);
    // The line's serial numbers go with it, also those of a line not posted yet.
    DeleteLineSerialNumbers(l);
    if (l.Stored) {
        ExecSQLValues(*FSQL, QStringLiteral("delete from WTRANDET where TRANSFERID = ? and SEQ = ?"),
                      {FHeader.TransferID, l.Seq});
        FSQL->Close();
    }
    FLines.erase(FLines.begin() + i);
}

// ------------------------------------------------------------------ serial numbers of a line

std::vector<TStockTransSN> TdmStockTrans::LineSerialNumbers(int i)
{
    std::vector<TStockTransSN> result;
    // An index outside the list throws here instead of being ignored.
    const TStockTransLine& l = FLines.at(size_t(i));
    // Without a history id nothing was ever entered for the line.
    if (l.ItemHistID <= 0)
        return result;
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select S.SNID, A.SERIALNUMBER, S.QUANTITY from SNHistory S inner join SERIALNUMBERS A "
                                    "on A.SNID = S.SNID where S.ItemHistID = ? order by S.SNID"),
                  {l.ItemHistID});
    for (; !q.Eof(); q.Next())
        result.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(),
                          q.Fields(2).IsNull() ? Currency() : q.Fields(2).AsCurrency()});
    q.Close();
    return result;
}

// The quantity of a serial number held in a warehouse: its incoming and outgoing history there
// and the transfers into and out of it (the line given left out).
Currency TdmStockTrans::SerialNumberStockIn(int snID, int warehouseID, int exceptItemHistID)
{
    // The first part counts ordinary documents by their sign and warehouse. Transfer lines are
    // stored with the sign 0, so the second part takes their direction from WTRAN: plus into the
    // warehouse, minus out of it. With 10 received and 4 moved out, 6 remain. The excepted line is
    // left out of both parts, so callers subtract its quantity themselves.
    return SelectCurrency(
        *FSQL,
        QStringLiteral("select coalesce(sum(X.QTY), 0) from (select cast(H.Quantity * H.SNSign as numeric(18,4)) QTY "
                       "from SNHistory H inner join ItemHist I on I.ItemHistID = H.ItemHistID where H.SNID = ? and "
                       "I.WarehouseID = ? and H.ItemHistID <> ? union all select cast(H.Quantity * (iif(W.ToWHID = ?, 1, 0) "
                       "- iif(W.FromWHID = ?, 1, 0)) as numeric(18,4)) from SNHistory H inner join WTranDet D on "
                       "D.ItemHistID = H.ItemHistID inner join WTran W on W.TransferID = D.TransferID where H.SNID = ? "
                       "and H.ItemHistID <> ?) X"),
        {snID, warehouseID, exceptItemHistID, warehouseID, warehouseID, snID, exceptItemHistID});
}

// Holds the number until the commit: another clerk's line with it waits for this one.
void TdmStockTrans::LockSerialNumber(int snID, const QString& number)
{
    HoldSerialNumber(*FSQL, snID, number);
}

// Puts an existing number of the item on the line; a transfer creates no numbers. The quantity
// matters only for numbers of kind 2, and any other counts as 1.
void TdmStockTrans::AddLineSerialNumber(int i, const QString& typed, Currency quantity)
{
    TStockTransLine& l = EditLine(i);
    const QString number = typed.trimmed();
    if (number.isEmpty())
        Fail(QStringLiteral("SN"), Format(MSG_ERROR_EMPTY.Text(), {STR_SERIALNUMBER.Text()}));
    if (l.ManageSN != 1)
        Fail(QStringLiteral("SN"), Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_SERIALNUMBER.Text()}));
    if (quantity.Raw() <= 0)
        Fail(QStringLiteral("SN"), Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select SNID, SNTYPE from SerialNumbers where ItemNo = ? and SerialNumber = ?"),
                  {l.ItemNo, number});
    if (q.Eof()) {
        q.Close();
        Fail(QStringLiteral("SN"), Format(MSG_ERROR_KEY_VIOLATE_4.Text(),
                                          {STR_SERIALNUMBER.Text() + QStringLiteral(" \"") + number + QLatin1Char('"')}));
    }
    const int snID = q.Fields(0).AsInteger();
    // A number stored without a type is treated as a unique one.
    const int kind = q.Fields(1).IsNull() ? 1 : q.Fields(1).AsInteger();
    q.Close();
    const int histID = EnsureItemHistID(l);
    // A unique number can stand on the line once. One of kind 2 may come again, and its quantity
    // is then added to the row it has.
    for (const TStockTransSN& s : LineSerialNumbers(i))
        if (s.SNID == snID && kind != 2)
            Fail(QStringLiteral("SN"), Format(StockText::SN_ALREADY_ON_LINE.Text(),
                                              {QLatin1Char('"') + number + QLatin1Char('"')}));
    // Held before the stock is counted, so that another clerk cannot use the same stock between
    // the count and the write.
    LockSerialNumber(snID, number);
    Currency onLine;
    for (const TStockTransSN& s : LineSerialNumbers(i))
        if (s.SNID == snID)
            onLine = s.Quantity;
    // Replaces whatever quantity was passed before it is checked and written.
    if (kind != 2)
        quantity = Currency(1);
    // The count leaves this line out, so what it already holds is subtracted along with the new
    // quantity. With 10 in the source, 4 on the line and 7 more wanted, the result is -1 and the
    // number is refused.
    if ((SerialNumberStockIn(snID, FHeader.FromWHID, histID) - onLine - quantity).Raw() < 0)
        Fail(QStringLiteral("SN"), Format(StockText::SN_NO_STOCK.Text(), {QLatin1Char('"') + number + QLatin1Char('"')}));
    // The sign 0 in a new row marks a transfer; SerialNumberStockIn relies on it to count the
    // number through the two warehouses and not as a receipt or issue.
    if (onLine.Raw() > 0)
        ExecSQLValues(q, QStringLiteral("update SNHistory set Quantity = Quantity + ? where ItemHistID = ? and SNID = ?"),
                      {TrCur(quantity), histID, snID});
    else
        ExecSQLValues(q, QStringLiteral("insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (?, ?, ?, 0)"),
                      {histID, snID, TrCur(quantity)});
    q.Close();
    // The id may have been drawn just now, and the stored row must know it or the numbers would
    // not be found again. A line not yet posted writes it in PostLine.
    if (l.Stored)
        ExecSQLValues(q, QStringLiteral("update WTRANDET set ITEMHISTID = ? where TRANSFERID = ? and SEQ = ?"),
                      {histID, FHeader.TransferID, l.Seq});
    q.Close();
}

// Prepares the entry window for a line's numbers. The line is posted first, because the window
// works in the same transaction and its entries need the line's history id.
TInsertSNForm_Data TdmStockTrans::LineSerialNumberData(int i)
{
    if (i < 0 || i >= int(FLines.size()) || FLines[size_t(i)].ItemNo.isEmpty())
        Fail(QStringLiteral("ITEMNO"), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text() + QStringLiteral(" No")}));
    if (FLines[size_t(i)].ManageSN != 1)
        Fail(QStringLiteral("SN"), Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_SERIALNUMBER.Text()}));
    PostLine(i);
    // Fetched again after PostLine rather than held across it.
    TStockTransLine& l = EditLine(i);
    const bool had = l.ItemHistID > 0;
    const int histID = EnsureItemHistID(l);
    if (!had) {
        ExecSQLValues(*FSQL, QStringLiteral("update WTRANDET set ITEMHISTID = ? where TRANSFERID = ? and SEQ = ?"),
                      {histID, FHeader.TransferID, l.Seq});
        FSQL->Close();
    }
    // Direction 0 matches the sign of transfer lines. The window does not check for too many
    // numbers, since ValidateLineSerialNumbers refuses them at the save.
    TInsertSNForm_Data d;
    d.SNDetail = histID;
    d.SNTransaction = FTransaction;
    d.SNItemNo = l.ItemNo;
    d.SNDirection = 0;
    d.BaseQuantity = l.BaseQuantity();
    d.CheckOverQuantity = false;
    d.WarnDuplicateSN = true;
    d.SalesReturnID = 0;
    return d;
}

// Takes the number off the line with its whole quantity, also when that was added in several
// steps. The number itself stays in SerialNumbers.
void TdmStockTrans::RemoveLineSerialNumber(int i, int snID)
{
    TStockTransLine& l = EditLine(i);
    if (l.ItemHistID <= 0)
        return;
    ExecSQLValues(*FSQL, QStringLiteral("delete from SNHistory where ItemHistID = ? and SNID = ?"), {l.ItemHistID, snID});
    FSQL->Close();
}

// Goes by the history id, so it also works for a line without a row. The line keeps its id and can
// take numbers again.
void TdmStockTrans::DeleteLineSerialNumbers(const TStockTransLine& l)
{
    if (l.ItemHistID <= 0)
        return;
    ExecSQLValues(*FSQL, QStringLiteral("delete from SNHistory where ItemHistID = ?"), {l.ItemHistID});
    FSQL->Close();
}

// Every number of the file is checked first; only a file without any fault is put on the line.
void TdmStockTrans::ImportLineSerialNumbers(int i, const QByteArray& content)
{
    TStockTransLine& l = EditLine(i);
    // The item says whether its numbers are unique serial numbers or batch numbers with quantities.
    ExecSQLValues(*FSQL, QStringLiteral("select SerialNumberType from Item where ItemNo = ?"), {l.ItemNo});
    // Only type 2 means batch numbers; a missing item, NULL or another value is read as unique
    // numbers.
    const int kind = !FSQL->Eof() && !FSQL->Fields(0).IsNull() && FSQL->Fields(0).AsInteger() == 2 ? 2 : 1;
    FSQL->Close();
    const std::vector<TSerialNumberImportRow> rows = ParseSerialNumberFile(content, kind, false);
    // A row may leave the item out. If it names one, it must be this line's item, compared without
    // regard to case.
    for (const TSerialNumberImportRow& r : rows)
        if (!r.ItemNo.isEmpty() && r.ItemNo.compare(l.ItemNo, Qt::CaseInsensitive) != 0)
            throw Exception(Format(StockText::SN_IMPORT_OTHER_ITEM.Text(), {r.Line, r.ItemNo}));
    // Makes the import all or nothing: if the fifth row is refused, the four before it are taken
    // off again.
    TIBSavepoint step(FDatabase, FTransaction);
    // The savepoint brings back the tables only. The copy brings back the line in memory, such as
    // a history id drawn for the first row.
    const TStockTransLine saved = l;
    try {
        for (const TSerialNumberImportRow& r : rows) {
            try {
                AddLineSerialNumber(i, r.Number, r.Quantity);
            } catch (const EAbort&) {
                // A silent abort goes on as it is, while other errors are wrapped with the row of
                // the file they belong to.
                throw;
            } catch (const Exception& e) {
                throw Exception(Format(StockText::SN_IMPORT_EXISTS.Text(), {r.Line, e.Message()}));
            }
        }
    } catch (...) {
        // The query is closed before the savepoint is rolled back, so that no statement stays open
        // on the work being undone.
        FSQL->Close();
        step.Rollback();
        FLines[size_t(i)] = saved;
        throw;
    }
    step.Release();
}

void TdmStockTrans::ImportLineSerialNumbersFromFile(int i, const QString& fileName)
{
    ImportLineSerialNumbers(i, ReadSerialNumberFile(fileName));
}

// A managed line must carry numbers for its whole quantity when the item forces them, and never
// more than its quantity; every number must still be in the source warehouse.
void TdmStockTrans::ValidateLineSerialNumbers(const TStockTransLine& l)
{
    if (l.ManageSN != 1)
        return;
    Currency entered;
    TIBSQL& q = *FSQL;
    // The numbers are collected first and checked afterwards, because the checks use the same
    // query object. The texts run parallel to them by index.
    std::vector<std::pair<int, Currency>> numbers;
    QStringList texts;
    if (l.ItemHistID > 0) {
        ExecSQLValues(q, QStringLiteral("select S.SNID, S.QUANTITY, A.SERIALNUMBER from SNHistory S inner join "
                                        "SerialNumbers A on A.SNID = S.SNID where S.ItemHistID = ?"),
                      {l.ItemHistID});
        for (; !q.Eof(); q.Next()) {
            numbers.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsCurrency()});
            texts << q.Fields(2).AsString();
            entered += q.Fields(1).AsCurrency();
        }
        q.Close();
    }
    // Compared in base units. For 12 pieces an item that forces numbers needs exactly 12;
    // otherwise up to 12 will do, and 13 are refused in both cases.
    if (entered > l.BaseQuantity() || (l.ForceSN == 1 && entered != l.BaseQuantity()))
        Fail(QStringLiteral("SN"), StockText::SN_OVER_QUANTITY.Text());
    for (size_t k = 0; k < numbers.size(); ++k) {
        LockSerialNumber(numbers[k].first, texts[int(k)]);
        if ((SerialNumberStockIn(numbers[k].first, FHeader.FromWHID, l.ItemHistID) - numbers[k].second).Raw() < 0)
            Fail(QStringLiteral("SN"), Format(StockText::SN_NO_STOCK.Text(),
                                              {QLatin1Char('"') + texts[int(k)] + QLatin1Char('"')}));
    }
}

// ------------------------------------------------------------------ saving

// Holds the items of the transfer, before and after the change, until the commit: another
// clerk's document of the same items waits for this one and then counts what it moved.
void TdmStockTrans::LockItems()
{
    // The set names each item once and in sorted order. Two saves of the same items thus lock them
    // in the same order, and neither holds one the other needs first. DeleteTransfer locks in this
    // order too.
    std::set<QString> items;
    for (const TStockTransLine& l : FLines)
        items.insert(l.ItemNo);
    // Items of lines since deleted or replaced are held as well, because their balances change
    // too.
    for (const auto& [seq, o] : FOpenLines)
        items.insert(o.ItemNo);
    TIBSQL& q = *FSQL;
    for (const QString& item : items) {
        try {
            LockRows(q, QStringLiteral("Item"), QStringLiteral("ItemNo"), {item});
        } catch (const std::exception& e) {
            // Only a conflict over the row is turned into the message that another user is editing
            // the item.
            if (!IsRowLockConflict(e))
                throw;
            Fail(QStringLiteral("ITEMNO"), FormatEditedByOtherMsg(STR_ITEM.Text(), item));
        }
    }
}

// With the items held: every line against its source warehouse, and every warehouse that the
// change takes stock from (a destination that receives less, a source that gives more) may not
// end below zero.
void TdmStockTrans::RecheckAll()
{
    // The lines are checked once more, since stock may have moved since they were entered. The
    // items must be locked already, or the result could be outdated at the commit.
    for (TStockTransLine& l : FLines)
        CheckLineStock(l, false);
    if (NegativeStockAllowed() || !CheckQuantity)
        return;
    // The net change per item and warehouse. A transfer of 10 from A to B lowered to 6 gives A +10
    // - 6 = +4 and B -10 + 6 = -4, so only B can fall short.
    std::map<std::pair<QString, int>, Currency> change;
    for (const auto& [seq, o] : FOpenLines) {
        if (FOldFromWH >= 0)
            change[{o.ItemNo, FOldFromWH}] += o.BaseQty;
        if (FOldToWH >= 0)
            change[{o.ItemNo, FOldToWH}] -= o.BaseQty;
    }
    for (const TStockTransLine& l : FLines) {
        change[{l.ItemNo, FHeader.FromWHID}] -= l.BaseQuantity();
        change[{l.ItemNo, FHeader.ToWHID}] += l.BaseQuantity();
    }
    for (const auto& [key, delta] : change) {
        if (delta.Raw() >= 0)
            continue;
        const Currency balance = WarehouseBalance(key.first, key.second);
        // The balance already contains the change, so subtracting it gives what the warehouse had
        // before. A balance of -1 after a change of -4 is reported as 3 available.
        if (balance.Raw() < 0)
            FStock->ReportShortage(*FSQL, key.second, Currency(1), QString(), balance - delta, key.first);
    }
}

// The change of every line in its warehouses and period: old values as the transfer was
// opened, new ones as it is saved; out of the source first, then into the destination.
void TdmStockTrans::WriteBalanceUpdates()
{
    // One movement with its new and old quantities in base units. A zero on one side means the
    // line did not exist then.
    struct Entry {
        QString ItemNo;
        Currency NewQty, OldQty, NewControl, OldControl;
    };
    std::vector<Entry> entries;
    std::set<int> seen;
    // A line that kept its item gives one entry with both quantities. If the item was replaced
    // there are two: the new item with an old quantity of 0, and the former one with a new
    // quantity of 0.
    for (const TStockTransLine& l : FLines) {
        const auto it = FOpenLines.find(l.Seq);
        if (it != FOpenLines.end() && it->second.ItemNo == l.ItemNo) {
            entries.push_back({l.ItemNo, l.BaseQuantity(), it->second.BaseQty, l.QtyControl, it->second.Control});
        } else {
            entries.push_back({l.ItemNo, l.BaseQuantity(), Currency(), l.QtyControl, Currency()});
            if (it != FOpenLines.end())
                entries.push_back({it->second.ItemNo, Currency(), it->second.BaseQty, Currency(), it->second.Control});
        }
        seen.insert(l.Seq);
    }
    // Opened lines no longer in the list were deleted; their old quantity goes back through an
    // entry of its own.
    for (const auto& [seq, o] : FOpenLines)
        if (!seen.count(seq))
            entries.push_back({o.ItemNo, Currency(), o.BaseQty, Currency(), o.Control});
    const QString sql = QStringLiteral(
        "Insert Into ItemHist_Update (ItemNo, GLYear, GLPeriod, OldGLYear, OldGLPeriod, Qty, OldQty, TxType, Invert, "
        "ControlQty, OldControlQty, WarehouseID, OldWarehouseID) Values (?, ?, ?, ?, ?, ?, ?, '', 1, ?, ?, ?, ?)");
    // Each entry is written twice, negative for the source and positive for the destination. A
    // line lowered from 10 to 6 gives -6 against the old -10, then 6 against the old 10. The old
    // warehouse and period go along, so a transfer moved to another place or month leaves the
    // former one.
    for (int side = 0; side < 2; ++side) {
        const int sign = side == 0 ? -1 : 1;
        const int wh = side == 0 ? FHeader.FromWHID : FHeader.ToWHID;
        const int oldWh = side == 0 ? FOldFromWH : FOldToWH;
        for (const Entry& e : entries)
            ExecSQLValues(*FSQL, sql,
                          {e.ItemNo, FHeader.GLYear, FHeader.GLPeriod, FOldYear, FOldPeriod, TrCur(e.NewQty * Currency(sign)),
                           TrCur(e.OldQty * Currency(sign)), TrCur(e.NewControl * Currency(sign)),
                           TrCur(e.OldControl * Currency(sign)), TrWarehouse(wh), TrWarehouse(oldWh)});
    }
    FSQL->Close();
}

// Writes the header under its final number and tries again with another if that is taken. Only a
// new transfer with an untouched proposed number is renumbered; a typed number or a stored
// transfer passes the error on.
void TdmStockTrans::WriteNumberedHeader()
{
    for (int tries = 0;; ++tries) {
        try {
            WriteHeader(false);
            return;
        } catch (const Exception& e) {
            FSQL->Close();
            if (!FIsNew || !FNumbering->IsUniqueKeyError(e.Message()) || tries >= TActivityNumber::MaxRenumberTries ||
                FNumberText != FNumberAtOpen)
                throw;
            // The proposed number was taken by another clerk meanwhile: the next free one.
            QString remembered = FNumberAtOpen;
            // All copies of the number are set together. If FNumberText and FNumberAtOpen differed
            // after this, the next conflict would look like a number typed by the clerk.
            QString number = FHeader.TransferNo;
            FNumbering->ResolveNumberConflict(FSQL.get(), remembered, number, e.Message(), true, false);
            FHeader.TransferNo = number;
            FNumberText = number;
            FNumberAtOpen = number;
        }
    }
}

// Brings the transfer to its final state in the working transaction without committing it. Returns
// false when nothing was changed, and throws when a check refuses it.
bool TdmStockTrans::SaveTransfer()
{
    if (!FModified && FNumberText == FHeader.TransferNo) {
        if (OnSetCaptionForm && !FIsNew)
            OnSetCaptionForm(TypeItemTransfer.Text() + QLatin1Char(' ') + FHeader.TransferNo);
        return false;
    }
    BeginEdit();
    // Another user changed an item of the lines while the transfer was being changed: what the
    // lines took of it no longer holds; the transfer is saved only once it is opened again.
    if (FLinesChanged)
        RaiseItemChanged(1);
    // Only lines without a row are posted here; changes to a stored line reach the table through
    // PostLine. An empty line is dropped, and the index steps back because the next line moves
    // into its place.
    for (int i = 0; i < int(FLines.size()); ++i)
        if (!FLines[size_t(i)].Stored) {
            if (FLines[size_t(i)].ItemNo.isEmpty()) {
                CancelLine(i);
                --i;
            } else {
                PostLine(i);
            }
        }
    CheckHeaderFields();
    if (FLines.empty())
        Fail(QStringLiteral("ITEMNO"), Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
    // CheckHeaderFields saw the number in the header, which for a new transfer is still the
    // placeholder; this one is about to replace it.
    if (FNumberText.trimmed().isEmpty())
        Fail(QStringLiteral("TRANSFERNO"), StockText::TRANSFER_NO_EMPTY.Text());
    // BeginEdit looked at the stored date. The date may have moved since, and its period must be
    // open as well.
    CheckTransactionPeriod(*FSQL, STR_DATE.Text(), nullptr, FHeader.TransferDate, false);
    // Another clerk may have deleted a warehouse while the transfer was entered (it names no
    // transfer of his yet): the stock does not move into or out of a warehouse that is gone.
    for (const auto& [id, field] : {std::pair{FHeader.FromWHID, QStringLiteral("FROMWHID")},
                                     std::pair{FHeader.ToWHID, QStringLiteral("TOWHID")}})
        if (!SelectExists(*FSQL, QStringLiteral("select 1 from WareHs where WarehouseID = ?"), {id}))
            Fail(field, Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_WAREHOUSE.Text()}));

    // Undoing the savepoint restores the tables but not these members, so they are copied first
    // and put back in the handler.
    const TStockTransHeader header = FHeader;
    const std::vector<TStockTransLine> lines = FLines;
    const QString numberAtOpen = FNumberAtOpen;
    try {
        RunInSavepoint(*FSQL, [&] {
            FHeader.TransferNo = FNumberText.trimmed();
            // Branch and history entry are given to a new transfer once. Values already set are
            // kept.
            if (FIsNew) {
                if (FHeader.BranchCodeID < 0)
                    if (const TCompanyData* c = GetCompanyData())
                        FHeader.BranchCodeID = c->NativeBranchCodeID;
                if (FHeader.TransactionID < 0)
                    FHeader.TransactionID = AddTransactionHistory(*FSQL, TransferHistoryKind,
                                                                  FHeader.BranchCodeID < 0 ? 0 : FHeader.BranchCodeID, FUserID);
            }
            // The order matters. The header is settled first, then the items are locked, so that
            // the balances read by the checks cannot change under them. The balance entries come
            // only after all checks have passed.
            WriteNumberedHeader();
            LockItems();
            RecheckAll();
            for (const TStockTransLine& l : FLines)
                ValidateLineSerialNumbers(l);
            WriteBalanceUpdates();
            // The series' next number: before the commit that follows, or apart.
            if (FIsNew)
                FNextNumber.Store(*FNumbering, FSQL.get(), FHeader.TransferNo);
            // The audit gets the number from the opening and the one now stored. The history id
            // goes along only for a new transfer.
            if (IsAuditTriggerActive(*FSQL)) {
                TPostAudit_ItTrans audit;
                audit.SetUserID(FUserID);
                audit.SetOldNumber(FNumberAtOpen);
                audit.SetNewNumber(FHeader.TransferNo);
                WriteAuditTrail(audit, *FSQL, FIsNew ? TPostAudit::amNew : TPostAudit::amEdit,
                                FIsNew ? FHeader.TransactionID : -1);
            }
            // Another clerk moving the company's default period at the same moment: only that
            // step is given up.
            AdvanceDefaultPeriodUnlessHeld(FDatabase, FTransaction, *FSQL, FHeader.TransferDate);
        });
    } catch (...) {
        // The next number of the series is put back too, so that the failed save does not leave a
        // gap.
        FSQL->Close();
        FHeader = header;
        FLines = lines;
        FNumberAtOpen = numberAtOpen;
        FNextNumber.PutBack(*FNumbering, FSQL.get());
        throw;
    }
    FNextNumber.Saved();
    // From here the transfer counts as a stored one, and a further save would update its row under
    // the same number.
    FIsNew = false;
    FModified = false;
    FSourceChanged = false;
    FNumberAtOpen = FHeader.TransferNo;
    FNumberText = FHeader.TransferNo;
    // What is saved is the state the next change of this transfer starts from.
    FOpenLines.clear();
    for (const TStockTransLine& l : FLines)
        FOpenLines[l.Seq] = {l.ItemNo, l.BaseQuantity(), l.QtyControl};
    FOldFromWH = FHeader.FromWHID;
    FOldToWH = FHeader.ToWHID;
    FOldYear = FHeader.GLYear;
    FOldPeriod = FHeader.GLPeriod;
    if (OnSetCaptionForm)
        OnSetCaptionForm(TypeItemTransfer.Text() + QLatin1Char(' ') + FHeader.TransferNo);
    return true;
}

// The rest runs only if something was saved. With FEditing cleared, the next change goes through
// BeginEdit in full, with a new transaction, lock and reading. The events are registered again
// because a new transfer now has a committed row to follow.
void TdmStockTrans::SaveAndCommit()
{
    if (!SaveAndCommitEnteredDocument([this] { return SaveTransfer(); }, false, OnBeforeCommit))
        return;
    FEditing = false;
    RegisterTransferEvents();
    if (OnPlaySound)
        OnPlaySound();
}

// A copy of what SaveTransfer overwrites, taken for RestoreUncommittedSave. A field added to the
// save's final steps belongs in both methods. FModified is missing because restoring sets it to
// true anyway.
TStockTransSavedState TdmStockTrans::CurrentState() const
{
    TStockTransSavedState s;
    s.Header = FHeader;
    s.Lines = FLines;
    s.OpenLines = FOpenLines;
    s.OldFromWH = FOldFromWH;
    s.OldToWH = FOldToWH;
    s.OldYear = FOldYear;
    s.OldPeriod = FOldPeriod;
    s.NumberText = FNumberText;
    s.NumberAtOpen = FNumberAtOpen;
    s.NextSeq = FNextSeq;
    s.IsNew = FIsNew;
    s.HeaderStored = FHeaderStored;
    s.Editing = FEditing;
    s.SourceChanged = FSourceChanged;
    return s;
}

// The commit failed and its save was undone: the transfer as the clerk entered it stays, counted
// as not saved, so that the next save stores it whole (a new one again as new, with the number
// the series still proposes). When the transaction went with the failure, what was written as it
// was entered went too: a new transfer's header and lines are written again by the next save
// (its serial numbers entered again), a stored one is read again as it is stored by its next
// change.
void TdmStockTrans::RestoreUncommittedSave(const TStockTransSavedState& before, bool entryKept)
{
    // A number the save chose (the proposed one having been taken meanwhile) goes back with it;
    // one the clerk typed stays.
    if (FNumberText == FHeader.TransferNo)
        FNumberText = before.NumberText;
    // Once the old state is back, the next save works out its balance changes from what is truly
    // stored, not from the save that was undone.
    FHeader = before.Header;
    FLines = before.Lines;
    FOpenLines = before.OpenLines;
    FOldFromWH = before.OldFromWH;
    FOldToWH = before.OldToWH;
    FOldYear = before.OldYear;
    FOldPeriod = before.OldPeriod;
    FNumberAtOpen = before.NumberAtOpen;
    FNextSeq = before.NextSeq;
    FIsNew = before.IsNew;
    FHeaderStored = before.HeaderStored;
    FEditing = before.Editing;
    FSourceChanged = before.SourceChanged;
    FModified = true;
    if (!entryKept) {
        // The lock went with the transaction, so the next change must take it again through
        // BeginEdit. A transaction owned by the caller is not restarted here.
        FEditing = false;
        if (FOwnTransaction)
            StartTransaction();
        // Header and lines are marked as not stored, so PostLine inserts them again. The lines
        // keep their Seq and thus their places.
        if (before.IsNew) {
            FHeaderStored = false;
            for (TStockTransLine& l : FLines)
                l.Stored = false;
        }
    }
    if (OnSetTransferNo)
        OnSetTransferNo(FNumberText);
    if (OnSetCaptionForm)
        OnSetCaptionForm(before.IsNew ? StockText::NEW_TRANSFER.Text()
                                      : TypeItemTransfer.Text() + QLatin1Char(' ') + before.Header.TransferNo);
}

// Rolls back the rows written as they were entered and opens the transfer anew. A new one starts
// over empty with another id, a stored one shows its last committed state.
void TdmStockTrans::CancelChanges()
{
    if (FTransaction->InTransaction())
        FTransaction->Rollback();
    StartTransaction();
    const int id = FIsNew ? -1 : FHeader.TransferID;
    OpenTransfer(id);
}

void TdmStockTrans::SaveAndNew()
{
    SaveAndCommit();
    StartTransaction();
    OpenTransfer(-1);
}

// Next means the next higher id, whatever the number or date. After the last transfer Min finds
// nothing and gives NULL, so a new transfer is opened.
void TdmStockTrans::SaveAndNext()
{
    const int id = FHeader.TransferID;
    SaveAndCommit();
    StartTransaction();
    const Variant next = SelectValue(*FSQL, QStringLiteral("Select Min(TransferID) from WTran Where TransferID > ?"), {id});
    OpenTransfer(next.isNull() ? -1 : next.toInt());
}

void TdmStockTrans::SaveAndPrevious()
{
    // The id is kept now, because the search for the one before starts from it after the save.
    const int id = FHeader.TransferID;
    // A new transfer with neither warehouse nor description counts as untouched. It is dropped
    // without saving, which would fail for the missing fields, and the last stored transfer is
    // shown.
    if (FIsNew && FHeader.FromWHID < 0 && FHeader.ToWHID < 0 && FHeader.Description.isEmpty()) {
        if (FTransaction->InTransaction())
            FTransaction->Rollback();
        StartTransaction();
        const Variant last = SelectValue(*FSQL, QStringLiteral("Select Max(TransferID) from WTran"));
        OpenTransfer(last.isNull() ? -1 : last.toInt());
        return;
    }
    SaveAndCommit();
    StartTransaction();
    const Variant prev = SelectValue(*FSQL, QStringLiteral("Select Max(TransferID) from WTran Where TransferID < ?"), {id});
    // Before the first transfer there is none, so the same one is opened again.
    OpenTransfer(prev.isNull() ? id : prev.toInt());
}

// ------------------------------------------------------------------ TdmStockTranses

TdmStockTranses::TdmStockTranses(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database)
    : TDocumentSession(owner, userID, transaction, database)
{
    // The list starts with the current month, from its first day up to today.
    const QDate d = QDate::currentDate();
    FromDate = EncodeDate(d.year(), d.month(), 1);
    ToDate = EncodeDate(d.year(), d.month(), d.day());
}

// The listener's callback calls Refresh on this object, so it is stopped before the object goes.
TdmStockTranses::~TdmStockTranses()
{
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

QString TdmStockTranses::SortClause() const
{
    // By number; newest first; by description; by source; by destination.
    static const char* const orders[] = {"order by W.TRANSFERNO", "order by W.TRANSFERDATE desc, W.TRANSFERNO desc",
                                         "order by W.DESCRIPTION", "order by F.NAME", "order by T.NAME"};
    // The index is used unchecked; SetSortOrder keeps it within the five entries. A new order
    // needs its entry here and a higher limit there.
    return QString::fromLatin1(orders[FSortOrder]);
}

void TdmStockTranses::SetSortOrder(int index)
{
    // An index outside the list leaves order and rows as they are.
    if (index < 0 || index > 4)
        return;
    FSortOrder = index;
    Refresh();
}

void TdmStockTranses::ConnectDatabase()
{
    ConnectSession();
    // Other users' transfers, and the items and warehouses the list shows, keep a list window
    // current; a module deleting one transfer in a caller's transaction has nothing to show.
    if (IsRegisterEvent && OwnsTransaction() && !FEvents)
        FEvents = NewDocumentListener(this, FDatabase,
                                      {QStringLiteral("ITEM"), QStringLiteral("ITEM_TRANSFER"), QStringLiteral("WAREHOUSES")},
                                      [this](const QString&) {
                                          // The name of the event does not matter here: each of
                                          // them has the whole list read again before the host is
                                          // told.
                                          Refresh();
                                          if (OnRefreshed)
                                              OnRefreshed();
                                      });
    Refresh();
}

// Reads the list again from the database with the present filters and order. Rows held by a caller
// are gone after this.
void TdmStockTranses::Refresh()
{
    FRows.clear();
    // Only the list's own transaction is committed. One belonging to a caller may hold unfinished
    // work and is left alone.
    if (FOwnTransaction && FTransaction->InTransaction())
        FTransaction->CommitRetaining();
    TIBSQL& q = *FSQL;
    // The filters are switched by their parameters: 0 turns the date range off, and a negative
    // warehouse id lets all warehouses through. The left joins keep transfers in the list whose
    // warehouse is not set or not found.
    ExecSQLValues(q, QStringLiteral("select W.TRANSFERID, W.TRANSFERNO, W.TRANSFERDATE, W.DESCRIPTION, F.NAME, T.NAME, "
                                    "W.GLPERIOD, W.GLYEAR, W.FROMWHID, W.TOWHID, W.TRANSACTIONID, W.BRANCHCODEID "
                                    "from WTRAN W left join WAREHS F on F.WAREHOUSEID = W.FROMWHID left join WAREHS T "
                                    "on T.WAREHOUSEID = W.TOWHID where (? = 0 or W.TRANSFERDATE between ? and ?) "
                                    "and (? < 0 or W.FROMWHID = ?) and (? < 0 or W.TOWHID = ?) ") +
                      SortClause(),
                  {FilterByDate ? 1 : 0, TrDay(FromDate), TrDay(ToDate), FromWHID, FromWHID, ToWHID, ToWHID});
    for (; !q.Eof(); q.Next()) {
        Row r;
        r.TransferID = q.Fields(0).AsInteger();
        r.TransferNo = q.Fields(1).AsString();
        r.TransferDate = q.Fields(2).AsDateTime();
        r.Description = q.Fields(3).AsString();
        r.FromName = q.Fields(4).AsString();
        r.ToName = q.Fields(5).AsString();
        const auto num = [&](int i, int none) { return q.Fields(i).IsNull() ? none : q.Fields(i).AsInteger(); };
        r.GLPeriod = num(6, 0);
        r.GLYear = num(7, 0);
        r.FromWHID = num(8, -1);
        r.ToWHID = num(9, -1);
        r.TransactionID = num(10, -1);
        r.BranchCodeID = num(11, -1);
        FRows.push_back(r);
    }
    q.Close();
}

// A deleted transfer gives its quantities back to the source and takes them from the
// destination, which may not go below zero; its serial numbers go back with it.
void TdmStockTranses::DeleteTransfer(int transferID)
{
    TIBSQL& q = *FSQL;
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    // The right is read at the time of deleting and not kept from the opening, so one withdrawn
    // meanwhile counts.
    const bool right = SelectInteger(q, QStringLiteral("select coalesce(ITEMTRANSFERD, 0) from USERS where USERID = ?"),
                                     {FUserID}) == 1;
    if (!right)
        throw Exception(strMsg.Text());
    // A refusal undoes only this deletion; what a caller did before in the same transaction stays.
    TIBSavepoint step(FDatabase, FTransaction);
    try {
        TPost_IT poster;
        // The row is locked before it is read, so number, date and warehouses cannot change
        // between the reading and the deletion.
        if (!poster.LockRecord(q, transferID, true))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        q.Close();
        ExecSQLValues(q, QStringLiteral("select TRANSFERNO, TRANSFERDATE, GLYEAR, GLPERIOD, FROMWHID, TOWHID, TRANSACTIONID, "
                                        "BRANCHCODEID from WTRAN where TRANSFERID = ?"),
                      {transferID});
        // A transfer that is already gone is no error: the list is read again and shows it no
        // longer.
        if (q.Eof()) {
            q.Close();
            step.Release();
            Refresh();
            return;
        }
        const QString number = q.Fields(0).AsString();
        const TDateTime date = q.Fields(1).AsDateTime();
        const int year = q.Fields(2).AsInteger(), period = q.Fields(3).AsInteger();
        const int from = q.Fields(4).IsNull() ? -1 : q.Fields(4).AsInteger();
        const int to = q.Fields(5).IsNull() ? -1 : q.Fields(5).AsInteger();
        const int txID = q.Fields(6).IsNull() ? -1 : q.Fields(6).AsInteger();
        const int branch = q.Fields(7).IsNull() ? 0 : q.Fields(7).AsInteger();
        q.Close();
        // The question comes while the row is locked, so the transfer the clerk confirms is the
        // one deleted. A no throws and passes through the handler below, which frees the row.
        // Without a callback no question is asked.
        if (OnConfirmDelete &&
            !OnConfirmDelete(Format(CommonText::MSG_DELETECONFIRM.Text(),
                                    {ItemWindowText::TRANSFER.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')})))
            throw EAbort();
        CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, date, false);
        struct L {
            QString ItemNo;
            Currency Base, Control;
            int HistID;
        };
        std::vector<L> lines;
        // A ratio of NULL or 0 counts as 1, as in BaseQuantity. The lines are kept in memory
        // because the checks and balance entries below need them after the transfer has been
        // deleted.
        ExecSQLValues(q, QStringLiteral("select ITEMNO, cast(QUANTITY * coalesce(nullif(UNITRATIO, 0), 1) as numeric(18,4)), "
                                        "coalesce(QTYCONTROL, 0), coalesce(ITEMHISTID, -1) from WTRANDET where TRANSFERID = ?"),
                      {transferID});
        for (; !q.Eof(); q.Next())
            lines.push_back({q.Fields(0).AsString(), q.Fields(1).AsCurrency(), q.Fields(2).AsCurrency(), q.Fields(3).AsInteger()});
        q.Close();
        // Sorted and without repeats, so the items are locked in the same order as in a save.
        std::set<QString> items;
        for (const L& l : lines)
            items.insert(l.ItemNo);
        for (const QString& item : items) {
            try {
                LockRows(q, QStringLiteral("Item"), QStringLiteral("ItemNo"), {item});
            } catch (const std::exception& e) {
                if (!IsRowLockConflict(e))
                    throw;
                throw Exception(FormatEditedByOtherMsg(STR_ITEM.Text(), item));
            }
        }
        for (const L& l : lines)
            if (l.HistID > 0) {
                // A number that moved on from the destination since cannot be taken back: without
                // this line the destination's history of the number would give out more than it
                // took in (sold there, or moved on by another transfer). What happened to the
                // number elsewhere, such as its receipt stored again, does not count.
                ExecSQLValues(q, QStringLiteral(
                                     "select first 1 A.SERIALNUMBER from SNHistory H inner join SerialNumbers A on A.SNID = H.SNID "
                                     "where H.ItemHistID = ? and (select coalesce(sum(X.QTY), 0) from (select cast(H2.Quantity * "
                                     "H2.SNSign as numeric(18,4)) QTY from SNHistory H2 inner join ItemHist I on I.ItemHistID = "
                                     "H2.ItemHistID where H2.SNID = H.SNID and I.WarehouseID = ? and H2.ItemHistID <> H.ItemHistID "
                                     "union all select cast(H2.Quantity * (iif(W.ToWHID = ?, 1, 0) - iif(W.FromWHID = ?, 1, 0)) as "
                                     "numeric(18,4)) from SNHistory H2 inner join WTranDet D on D.ItemHistID = H2.ItemHistID "
                                     "inner join WTran W on W.TransferID = D.TransferID where H2.SNID = H.SNID and H2.ItemHistID <> "
                                     "H.ItemHistID) X) < 0 order by A.SERIALNUMBER"),
                              {l.HistID, to, to, to});
                // If a batch of 5 came in with this transfer and 3 were sold there, the sum
                // without this line is -3 and the deletion is refused with the number's name.
                // Without a destination there is nothing to check.
                const QString moved = to < 0 || q.Eof() ? QString() : q.Fields(0).AsString();
                q.Close();
                if (!moved.isEmpty())
                    throw Exception(Format(StockText::TRANSFER_IN_USE_SN.Text(), {QLatin1Char('"') + moved + QLatin1Char('"')}));
                // The ids are collected before the rows go, since those rows are what links the
                // line to its numbers.
                QList<int> numbers;
                ExecSQLValues(q, QStringLiteral("select SNID from SNHistory where ItemHistID = ?"), {l.HistID});
                for (; !q.Eof(); q.Next())
                    numbers << q.Fields(0).AsInteger();
                q.Close();
                ExecSQLValues(q, QStringLiteral("delete from SNHistory where ItemHistID = ?"), {l.HistID});
                q.Close();
                // A number no other document holds goes with the transfer.
                for (int snID : numbers)
                    DeleteSerialNumber(q, snID);
            }
        ExecSQLValues(q, QStringLiteral("delete from WTRAN where TRANSFERID = ?"), {transferID});
        q.Close();
        const TPreferenceData* p = GetPreferenceData();
        // Runs after the deletion, so the balance is already without this transfer. The source
        // gets stock back and needs no check.
        if (!(p && p->WarehouseQtyCanBeNegative) && to >= 0) {
            TPostItem_IT stock;
            for (const QString& item : items) {
                const Currency balance = SelectCurrency(q, QStringLiteral("select Quantity from GET_ITEMBALANCEWH(?, ?, ?)"),
                                                        {QVariant::fromValue(EncodeDate(2099, 1, 1)), item, to});
                if (balance.Raw() < 0) {
                    // Adding the item's quantity on this transfer gives what the destination held
                    // before: a balance of -2 and a transfer of 5 are reported as 3 available.
                    Currency taken;
                    for (const L& l : lines)
                        if (l.ItemNo == item)
                            taken += l.Base;
                    stock.ReportShortage(q, to, Currency(1), QString(), balance + taken, item);
                }
            }
        }
        const QString sql = QStringLiteral(
            "Insert Into ItemHist_Update (ItemNo, GLYear, GLPeriod, OldGLYear, OldGLPeriod, Qty, OldQty, TxType, Invert, "
            "ControlQty, OldControlQty, WarehouseID, OldWarehouseID) Values (?, ?, ?, ?, ?, 0, ?, '', 1, 0, ?, ?, ?)");
        // The new quantities are 0 and only the old ones are given, with the signs used at the
        // save. Deleting a move of 10 gives an old quantity of -10 at the source and 10 at the
        // destination; the new warehouse stays NULL.
        for (int side = 0; side < 2; ++side) {
            const int sign = side == 0 ? -1 : 1;
            const int wh = side == 0 ? from : to;
            for (const L& l : lines)
                ExecSQLValues(q, sql, {l.ItemNo, year, period, year, period, QVariant::fromValue(l.Base * Currency(sign)),
                                       QVariant::fromValue(l.Control * Currency(sign)), QVariant(), TrWarehouse(wh)});
        }
        q.Close();
        // The number is passed from memory, as the row that held it is gone.
        AddDeleteHistory(q, TransferHistoryKind, branch, number, FUserID, txID);
        if (IsAuditTriggerActive(q)) {
            TPostAudit_ItTrans audit;
            audit.SetUserID(FUserID);
            audit.SetOldNumber(number);
            WriteAuditTrail(audit, q, TPostAudit::amDelete, txID);
        }
        step.Release();
    } catch (...) {
        // After the savepoint the list's own transaction is rolled back too, which frees the row
        // locks. A caller's transaction goes on and is his to end. A transaction must be running
        // afterwards, because the list reads through it.
        q.Close();
        step.Rollback();
        if (FOwnTransaction && FTransaction->InTransaction())
            FTransaction->Rollback();
        if (!FTransaction->InTransaction())
            FTransaction->StartTransaction();
        throw;
    }
    // In a caller's transaction the deletion becomes permanent only with his commit.
    if (FOwnTransaction)
        FTransaction->Commit();
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    Refresh();
}
