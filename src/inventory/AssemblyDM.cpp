/*
 * Edits one item group, an ITEM row of type 3 with its member lines and commissions, in memory and
 * writes it back as a whole. OpenGroup fills the fields and records their state as one text. The
 * setters first call CheckChanged, then check their input, then change the fields and set
 * FModified. SaveGroup checks everything again, writes inside a savepoint and takes a new state
 * text. Database events only set flags, which CheckChanged and SaveGroup act on later. Nearly all
 * queries share the statement FSQL, so a result must be read and closed before a helper that
 * queries is called.
 */
#include "AssemblyDM.h"

#include "core/ActivityNumber.h"
#include "core/CompanyData.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/ParentChild.h"
#include "core/UtilityDialog.h"
#include "core/UtilityItem.h"
#include "core/UtilityLookup.h"
#include "core/UtilityEvents.h"
#include "core/UtilityQuery.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "posting/ItemUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"
#include "core/CheckTax.h"
#include "core/ComDesc.h"
#include "core/PostAudit.h"
#include "inventory/ItemText.h"

#include <QtCore/QVariant>
#include <algorithm>

using namespace ProjectResourceString;

namespace AssemblyText {
constinit TResString NO_MEMBERS{"GROUPING_NO_MEMBERS", "You must enter at least one Items for Grouping"};
constinit TResString GROUP_CAPTION{"GROUPING_CAPTION", "Grouping - Group No: "};
constinit TResString NEW_GROUP_CAPTION{"GROUPING_NEW_CAPTION", "Grouping - New Group"};
constinit TResString CODE{"GROUPING_CODE", "Code"};
constinit TResString NO_LONGER_EXISTS{"GROUPING_NO_LONGER_EXISTS", "%s no longer exists"};

// The message tables translate these texts.
const TResStringGroup AssemblyTexts{&NO_MEMBERS, &GROUP_CAPTION, &NEW_GROUP_CAPTION, &CODE, &NO_LONGER_EXISTS};
} // namespace AssemblyText

namespace {
// The kind of transaction a grouping is recorded under in the transaction history.
constexpr int GroupingTransactionType = 16;

// Optional texts go to the database as null when empty, so an unset discount account, tax code or
// unit is stored as null and not as an empty text.
QVariant AsmText(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
QVariant AsmCur(Currency v) { return QVariant::fromValue(v); }
} // namespace

// The group number "-1" stands for no group: it is turned into an empty text, which OpenGroup
// takes as the request for a new group.
TdmAssembly::TdmAssembly(QObject* owner, int userID, const QString& groupNo, TIBTransaction* transaction,
                         TIBDatabase* database)
    : TDocumentSession(owner, userID, transaction, database),
      FGroupNo(groupNo == QLatin1String("-1") ? QString() : groupNo)
{
}

TdmAssembly::~TdmAssembly()
{
    // The listener's callback calls EventAlert on this object, so it must be unregistered before
    // the object is gone.
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

// The order matters: the listener is made before the group is opened, because OpenGroup ends in
// RegisterGroupEvents, which does nothing without a listener. A module in a caller's transaction
// therefore follows no events at all.
void TdmAssembly::ConnectDatabase()
{
    ConnectSession();
    LoadRights();
    // A module working in a caller's transaction (an exchange run) has no window to tell.
    if (IsRegisterEvent && OwnsTransaction())
        RegisterEvents();
    OpenGroup(FGroupNo);
}

namespace {
// What other users change that the window offers: the accounts, the company's multi-unit
// switch, and the items (the group is one, its members are others) and their numbers.
QStringList GroupingEventNames()
{
    return {QStringLiteral("COMPANY"), QStringLiteral("GL_ACCOUNT"), QStringLiteral("ITEM"), QStringLiteral("ITEMNOCHANGE")};
}
} // namespace

// Calling it again is harmless: a registered listener is left alone, and one that exists but is
// not registered is given the fixed names and registered again, so a second listener is not made.
void TdmAssembly::RegisterEvents()
{
    if (FEvents && FEvents->Registered())
        return;
    if (FEvents) {
        FEvents->SetEvents(GroupingEventNames());
        FEvents->RegisterEvents();
    } else {
        FEvents = NewDocumentListener(this, FDatabase, GroupingEventNames(), [this](const QString& name) { EventAlert(name); });
    }
    RegisterGroupEvents();
}

// The listener follows the open group by its own item and its members' items as they were read;
// another user's change of them is marked and taken when the clerk's next change begins.
void TdmAssembly::RegisterGroupEvents()
{
    // The flags are cleared because this runs right after the group was read or saved, when the
    // fields match what is stored. Changes reported from here on concern the new contents.
    FGroupChanged = FMembersChanged = false;
    if (!FEvents)
        return;
    // For a stored group G1 with members A and B the names are ITEMG1, ITEMA and ITEMB, followed
    // beside the fixed names. A new group has no stored row of its own, so only its members could
    // be followed.
    QStringList names;
    if (!FNewGroup && !FCurrentGroupNo.isEmpty())
        names << QStringLiteral("ITEM") + FCurrentGroupNo;
    for (const TGroupMember& m : Members)
        if (!m.ItemNo.isEmpty())
            names << QStringLiteral("ITEM") + m.ItemNo;
    ReplaceRecordEvents(FEvents, {QStringLiteral("ITEM")}, names, GroupingEventNames());
}

// Before the clerk's first change of a stored group: another user's change of the group is
// refused to go on with (the group is shown as now stored), and one of its members' items is
// told and the group read again, the change asked for then dropped. Once the group is changed,
// the save's own checks hold.
void TdmAssembly::CheckChanged()
{
    // Once the clerk has changed something, nothing is read again here, since that would throw
    // away what was typed; the flags stay set for SaveGroup.
    if (FNewGroup || (!FGroupChanged && !FMembersChanged) || IsModified())
        return;
    const bool group = FGroupChanged;
    FGroupChanged = FMembersChanged = false;
    // The module's own save raises the group's event too: stored as it is shown, nobody else
    // changed it.
    if (group && !StoredGroupChanged())
        return;
    // The number is copied because OpenGroup replaces FCurrentGroupNo, and empties it when the
    // group is gone and a new one is opened in its place. The message below still has to name the
    // old group.
    const QString number = FCurrentGroupNo;
    const auto reread = [this, number] {
        try {
            OpenGroup(number);
        } catch (const Exception&) {
            OpenGroup(QString());
        }
        // Set before OnReloaded is called, so that the handler already sees that the group was
        // read again.
        FReloaded = true;
        if (OnReloaded)
            OnReloaded();
    };
    if (group) {
        // Without a clerk to tell, the save's own check refuses it.
        if (!InformRefreshToUser)
            return;
        reread();
        throw Exception(Format(ItemText::CHANGED_BY_OTHER.Text(), {ItemText::ITEM_NO.Text() + QLatin1Char(' ') + number}));
    }
    if (InformRefreshToUser)
        ShowItemChangedMsg(parent());
    // Abort ends the setter that called CheckChanged, so its change is not applied to the lines
    // just read again, where an index could mean another line.
    reread();
    Abort();
}

void TdmAssembly::EventAlert(const QString& eventName)
{
    // Only names longer than "ITEM" are looked at here, so the bare ITEM event changes nothing. An
    // event still on its way for a record that is no longer followed is dropped by the check of
    // the listener's list. ITEMNOCHANGE also comes this way and counts as a change of the members.
    if (eventName.startsWith(QLatin1String("ITEM")) && eventName.size() > 4) {
        if (!FEvents || !FEvents->Events().contains(eventName))
            return;
        if (!FNewGroup && eventName == QStringLiteral("ITEM") + FCurrentGroupNo)
            FGroupChanged = true;
        else
            FMembersChanged = true;
        // Nothing is read from the database at this point: the flag waits until the clerk's next
        // change or save, so that lines do not change under an open editor.
        return;
    }
    if (eventName == QLatin1String("GL_ACCOUNT")) {
        if (OnAccountsChanged)
            OnAccountsChanged();
    } else if (eventName == QLatin1String("COMPANY") && OnSetMultiUnit) {
        // The company's switches as now committed (the preferences follow on their own event).
        const QString flags = SelectText(*FSQL, QStringLiteral("select first 1 Reserved1 from Company"));
        OnSetMultiUnit(PreferenceFlagOn(flags, 2), true);
    }
}

// A group is an item: the user's rights to create and to edit items hold for it.
void TdmAssembly::LoadRights()
{
    TIBSQL& q = *FSQL;
    // A user level of 0 gives both rights whatever the columns say; a null level counts as 3 and
    // leaves the decision to the columns, where only 1 grants. A user without a row gets neither
    // right, since each test looks at Eof before it reads a field.
    ExecSQLValues(q, QStringLiteral("select ITEMC, ITEME, coalesce(UserLevel, 3) from USERS where USERID = ?"), {FUserID});
    const bool administrator = !q.Eof() && q.Fields(2).AsInteger() == 0;
    FRightCreate = administrator || (!q.Eof() && !q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 1);
    FRightEdit = administrator || (!q.Eof() && !q.Fields(1).IsNull() && q.Fields(1).AsInteger() == 1);
    q.Close();
}

bool TdmAssembly::UserHasRight(const QString& column)
{
    static const QStringList known{QStringLiteral("ITEMC"), QStringLiteral("COAC"), QStringLiteral("GROUPINGC"),
                                   QStringLiteral("GROUPINGE")};
    if (!known.contains(column))
        return false;
    TIBSQL& q = *FSQL;
    // The column is one of the fixed names above, never outside text.
    ExecSQLValues(q, QStringLiteral("select coalesce(UserLevel, 3), %1 from USERS where USERID = ?").arg(column), {FUserID});
    // The same rule as in LoadRights, for one column: level 0 has the right, otherwise the column
    // must hold 1. An unknown column name was already answered with false, before any query.
    const bool right = !q.Eof() && (q.Fields(0).AsInteger() == 0 || (!q.Fields(1).IsNull() && q.Fields(1).AsInteger() == 1));
    q.Close();
    return right;
}

// Does not return: it moves the focus to the named field, when the window has given a handler, and
// then throws. The callers rely on this and go on without a return of their own, so it must keep
// throwing.
void TdmAssembly::Fail(const QString& field, const QString& message)
{
    if (OnFocusField)
        OnFocusField(field);
    throw Exception(message);
}

// A failed save: the module's own transaction is rolled back and started again; in a given
// transaction the save's savepoint has undone what it wrote and the rest stays the caller's.
void TdmAssembly::RollBackOwnTransaction()
{
    if (!OwnsTransaction())
        return;
    if (FTransaction->InTransaction())
        FTransaction->Rollback();
    FTransaction->StartTransaction();
}

void TdmAssembly::Caption()
{
    if (OnSetCaptionForm)
        OnSetCaptionForm(FNewGroup ? AssemblyText::NEW_GROUP_CAPTION.Text() : AssemblyText::GROUP_CAPTION.Text() + ItemNo);
}

// Replaces everything the module holds with the stored group, or with a new one when groupNo is
// empty. The lines are cleared before the group is looked up, so after a failed call the module
// holds no usable group, and the callers that catch the error open a new group instead.
void TdmAssembly::OpenGroup(const QString& groupNo)
{
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    TIBSQL& q = *FSQL;
    FGroupNo = groupNo;
    Members.clear();
    Commissions.clear();
    FLocked = false;
    FModified = false;
    FNextSeq = 0;
    const TPreferenceData* p = GetPreferenceData();
    if (groupNo.isEmpty()) {
        FNewGroup = true;
        // The next number the item numbering gives that no item has yet.
        TActivityNumber_Item numbering;
        QString number = numbering.GetNextNumber(&q);
        // The numbering can offer a number that was typed by hand for another item. Such a number
        // is handed to SaveNextNumber before the next one is asked for, so that the loop moves on
        // instead of meeting the same number again.
        while (SelectExists(q, QStringLiteral("select 1 from Item where ItemNo = ?"), {number})) {
            numbering.SaveNextNumber(&q, number, true);
            number = numbering.GetNextNumber(&q);
        }
        ItemNo = number;
        FCurrentGroupNo.clear();
        Description.clear();
        TaxCodes.clear();
        UnitPrice = Currency();
        OtherPrices = {};
        Unit1.clear();
        Suspended = false;
        AutoCalc = false;
        FPrintMembers = false;
        FTransactionID = 0;
        FDescriptionAtOpen.clear();
        // A new group starts with the company's default sales accounts; when none are found the
        // three stay empty, and SaveGroup then asks for the sales and the return account.
        ExecSQLValues(q, QStringLiteral("select Sales, SalesRet, SalesDiscount from Get_Item_Def_Account"));
        SalesAccount = q.Eof() ? QString() : q.Fields(0).AsString();
        SalesReturnAccount = q.Eof() ? QString() : q.Fields(1).AsString();
        SalesDiscountAccount = q.Eof() ? QString() : q.Fields(2).AsString();
        q.Close();
        // Taken last, so that the proposed number and the default accounts are part of the opening
        // state.
        FStateAtOpen = StateText();
        RegisterGroupEvents();
        Caption();
        if (OnSetMultiUnit)
            OnSetMultiUnit(p && p->MultiUnit, true);
        return;
    }
    // A group uses two item columns for switches of its own: IMPORTDUTY_TYPE holds AutoCalc and
    // MINIMUMQTY holds FPrintMembers, with 1 for on. The two writing statements in SaveGroup must
    // keep the same pairing. The type filter makes the number of an ordinary item count as not
    // found.
    ExecSQLValues(q, QStringLiteral("select ITEMDESCRIPTION, SALESGLACCNT, SALESRETGLACCNT, SALESDISCOUNTACCNT, TAXCODES, "
                                    "UNITPRICE, UNITPRICE2, UNITPRICE3, UNITPRICE4, UNITPRICE5, UNIT1, SUSPENDED, "
                                    "IMPORTDUTY_TYPE, MINIMUMQTY, TRANSACTIONID from ITEM where ITEMNO = ? and ITEMTYPE = 3"),
                  {groupNo});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_GROUPNO.Text() + QLatin1Char(' ') + groupNo}));
    }
    const auto cur = [&](int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); };
    const auto flag = [&](int i) { return !q.Fields(i).IsNull() && q.Fields(i).AsInteger() == 1; };
    FNewGroup = false;
    ItemNo = groupNo;
    FCurrentGroupNo = groupNo;
    Description = q.Fields(0).AsString();
    SalesAccount = q.Fields(1).AsString();
    SalesReturnAccount = q.Fields(2).AsString();
    SalesDiscountAccount = q.Fields(3).AsString();
    TaxCodes = q.Fields(4).AsString();
    UnitPrice = cur(5);
    // The fields follow the select list: k = 0 reads field 6 (UNITPRICE2) and k = 3 reads field 9
    // (UNITPRICE5). A column added before them shifts all these positions.
    for (int k = 0; k < 4; ++k)
        OtherPrices[size_t(k)] = cur(6 + k);
    Unit1 = q.Fields(10).AsString();
    Suspended = flag(11);
    AutoCalc = flag(12);
    FPrintMembers = flag(13);
    // A group stored without a transaction ID gets 0, which PreviousGroup treats like a new group:
    // it goes to the newest one.
    FTransactionID = q.Fields(14).IsNull() ? 0 : q.Fields(14).AsInteger();
    FDescriptionAtOpen = Description;
    q.Close();
    ExecSQLValues(q, QStringLiteral("select G.ITEMNO, G.ITEMUNIT, G.QUANTITY, I.ItemDescription, G.SEQ from GROUPDET G inner join "
                                    "Item I on I.ItemNo = G.ItemNo where G.GROUPNO = ? order by G.SEQ"),
                  {groupNo});
    for (; !q.Eof(); q.Next()) {
        // The select list is not in the order of the member's fields: the description is field 3
        // and comes second here, the unit is field 1 and comes third.
        Members.push_back({q.Fields(0).AsString(), q.Fields(3).AsString(), q.Fields(1).AsString(),
                           q.Fields(2).IsNull() ? Currency() : q.Fields(2).AsCurrency(), q.Fields(4).AsInteger()});
        FNextSeq = std::max(FNextSeq, Members.back().Seq + 1);
    }
    q.Close();
    // Must come after the members' result is closed, since it runs its own queries on the same
    // statement. The state text below needs the commissions too.
    RefreshCommissions();
    FModified = false;
    FStateAtOpen = StateText();
    RegisterGroupEvents();
    Caption();
    if (OnSetMultiUnit)
        OnSetMultiUnit(p && p->MultiUnit, true);
}

QString TdmAssembly::CommissionDescription(int comissionID)
{
    TComDesc describer;
    return describer.GetDescription(*FSQL, comissionID);
}

void TdmAssembly::RefreshCommissions()
{
    Commissions.clear();
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("Select I.ComissionID, C.Code from ITEMCOMISSION I inner join COMISSIONRANGE C on "
                                    "I.ComissionID = C.ComissionID where I.ITEMNO = ? order by C.Code"),
                  {FCurrentGroupNo.isEmpty() ? ItemNo : FCurrentGroupNo});
    for (; !q.Eof(); q.Next())
        Commissions.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), QString()});
    q.Close();
    // The descriptions are looked up in a second pass because CommissionDescription works on the
    // same statement; called inside the loop above, it would disturb the result still being read.
    for (TGroupCommission& c : Commissions)
        c.Description = CommissionDescription(c.ComissionID);
}

// Refuses a member that is itself a group holding this group: with group A containing B, adding A
// to B is refused, since each would then contain the other.
void TdmAssembly::CheckGroupCycle(const QString& itemNo, const QString& groupNo)
{
    if (SelectExists(*FSQL, QStringLiteral("select 1 from GROUPDET g inner join Item i on i.ItemNo = g.GroupNo where "
                                         "g.GroupNo = ? and g.ItemNo = ?"),
                     {itemNo, groupNo}))
        Fail(QStringLiteral("ITEMNO"), Format(MSG_GROUP_CYCLE.Text(), {itemNo, groupNo}));
}

// Returns only when the item may be a member: it exists, is not suspended, is no parent item, does
// not hold this group and is not the group itself. It is used both when a line is entered and
// again in SaveGroup, since the item or the group's number may have changed in between.
void TdmAssembly::CheckMemberItem(const QString& itemNo)
{
    TIBSQL& q = *FSQL;
    // The hidden root of the item tree is no item: typed, it is not found.
    ExecSQLValues(q, QStringLiteral("select Suspended from Item where ItemNo = ? and coalesce(IsRoot, 0) = 0"), {itemNo});
    const bool found = !q.Eof();
    const bool suspended = found && !q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 1;
    q.Close();
    if (!found)
        Fail(QStringLiteral("ITEMNO"), Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ITEMNO.Text() + QLatin1Char(' ') + itemNo}));
    if (suspended)
        Fail(QStringLiteral("ITEMNO"), Format(MSG_ERROR_SUSPENDED.Text(), {itemNo}));
    // The check comes from the posting code, which does not know this window, so the focus is set
    // here before its error goes on unchanged.
    try {
        TPostItem::CheckItemNotParent(q, itemNo);
    } catch (...) {
        if (OnFocusField)
            OnFocusField(QStringLiteral("ITEMNO"));
        throw;
    }
    CheckGroupCycle(itemNo, ItemNo);
    // While a stored group is being renumbered it has two numbers, the one typed and the one still
    // stored. An item with either number is the group itself.
    if (itemNo == ItemNo || (!FCurrentGroupNo.isEmpty() && itemNo == FCurrentGroupNo))
        Fail(QStringLiteral("ITEMNO"), Format(MSG_GROUP_IS_GROUPNO.Text(), {itemNo}));
}

void TdmAssembly::AddMember(const QString& text, Currency quantity)
{
    CheckChanged();
    const QString itemNo = text.trimmed();
    if (itemNo.isEmpty())
        Fail(QStringLiteral("ITEMNO"), Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
    CheckMemberItem(itemNo);
    if (quantity.Raw() == 0)
        Fail(QStringLiteral("QUANTITY"), MSG_GROUP_ZERO_QTY.Text());
    // The row is read without a test for Eof because CheckMemberItem has just found the item. The
    // line starts with the item's first unit.
    ExecSQLValues(*FSQL, QStringLiteral("select Unit1, ItemDescription from Item where ItemNo = ?"), {itemNo});
    // A Seq of -1 marks a line that has never been stored; SaveGroup gives it its number. The
    // lines read from the database keep theirs.
    Members.push_back({itemNo, FSQL->Fields(1).AsString(), FSQL->Fields(0).AsString(), quantity, -1});
    FSQL->Close();
    FModified = true;
}

void TdmAssembly::DeleteMember(int i)
{
    // CheckChanged comes before the index is used: if it has to read the group again it throws, so
    // i is not applied to a list that was replaced. An index outside the list changes nothing.
    CheckChanged();
    if (i >= 0 && i < int(Members.size())) {
        Members.erase(Members.begin() + i);
        FModified = true;
    }
}

void TdmAssembly::SetMemberItem(int i, const QString& text)
{
    CheckChanged();
    // An index equal to the number of lines is allowed and means the empty row after the last one.
    // With three lines, 0 to 2 replace a line, 3 adds one, and 4 or -1 is an error of the caller.
    if (i < 0 || i > int(Members.size()))
        throw EAssertionFailed(QStringLiteral("Member out of range (Source\\Ap\\AssemblyDM)"));
    const QString itemNo = text.trimmed();
    if (itemNo.isEmpty())
        Fail(QStringLiteral("ITEMNO"), Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
    CheckMemberItem(itemNo);
    ExecSQLValues(*FSQL, QStringLiteral("select Unit1, ItemDescription from Item where ItemNo = ?"), {itemNo});
    const QString unit = FSQL->Fields(0).AsString(), description = FSQL->Fields(1).AsString();
    FSQL->Close();
    // A line added this way starts with quantity 1, because a quantity of 0 is refused at the
    // save. A replaced line keeps its quantity and its Seq and takes the unit and description of
    // the new item, as the old unit may not exist there.
    if (i == int(Members.size()))
        Members.push_back({itemNo, description, unit, Currency(1), -1});
    else {
        TGroupMember& m = Members[size_t(i)];
        m.ItemNo = itemNo;
        m.Description = description;
        m.ItemUnit = unit;
    }
    FModified = true;
}

void TdmAssembly::SetMemberQuantity(int i, Currency quantity)
{
    CheckChanged();
    if (i < 0 || i >= int(Members.size()))
        return;
    // The test is on the raw value, so only exactly zero is refused; a negative quantity passes.
    if (quantity.Raw() == 0)
        Fail(QStringLiteral("QUANTITY"), MSG_GROUP_ZERO_QTY.Text());
    Members[size_t(i)].Quantity = quantity;
    FModified = true;
}

// Lists the item's units trimmed, without empty ones and with a repeated unit taken once, in the
// order in which the ItemUnit procedure returns them.
QStringList TdmAssembly::ItemUnits(const QString& itemNo)
{
    QStringList units;
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("Select RetItemNo, Unit, Ratio from ItemUnit(?)"), {itemNo});
    for (; !q.Eof(); q.Next())
        if (const QString unit = q.Fields(1).AsString().trimmed(); !unit.isEmpty() && !units.contains(unit))
            units << unit;
    q.Close();
    return units;
}

void TdmAssembly::SetMemberUnit(int i, const QString& unit)
{
    CheckChanged();
    if (i < 0 || i >= int(Members.size()))
        return;
    TGroupMember& m = Members[size_t(i)];
    // The unit is trimmed for the comparison because ItemUnits trims its own list. A refused unit
    // leaves the line as it was.
    if (!ItemUnits(m.ItemNo).contains(unit.trimmed()))
        Fail(QStringLiteral("ITEMUNIT"), Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {STR_UNIT.Text() + QLatin1Char(' ') + unit}));
    m.ItemUnit = unit.trimmed();
    FModified = true;
}

QString TdmAssembly::CommissionCode(int comissionID)
{
    return SelectText(*FSQL, QStringLiteral("select Code from ComissionRange where ComissionID = ?"), {comissionID});
}

// Replaces commission i, or adds one when i is outside the list; AddCommission passes -1 for that.
// Everything is checked before the list is touched, so a refused code leaves it unchanged.
void TdmAssembly::SetCommissionCode(int i, const QString& text)
{
    CheckChanged();
    const QString code = text.trimmed();
    if (code.isEmpty())
        Fail(QStringLiteral("CODE"), Format(MSG_ERROR_UPDATEDATA_1.Text(), {AssemblyText::CODE.Text()}));
    TIBSQL& q = *FSQL;
    ValidateCommissionCode(q, code);
    // The code must belong to a range whose CalculateFromOf is 1; a code that exists only with
    // another value ends in the same refusal as an unknown one.
    const int id = SelectInteger(q, QStringLiteral("select ComissionID from ComissionRange where Code = ? and CalculateFromOf = 1"),
                                 {code});
    if (id <= 0)
        Fail(QStringLiteral("CODE"), Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {code}));
    // A commission may stand in the group once. The line being replaced is passed over, so
    // entering its own code again is accepted; with i = -1 no line is passed over.
    for (int k = 0; k < int(Commissions.size()); ++k)
        if (k != i && Commissions[size_t(k)].ComissionID == id)
            Fail(QStringLiteral("CODE"), Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {code}));
    TGroupCommission c{id, code, CommissionDescription(id)};
    if (i >= 0 && i < int(Commissions.size()))
        Commissions[size_t(i)] = c;
    else
        Commissions.push_back(c);
    FModified = true;
}

void TdmAssembly::AddCommission(const QString& code) { SetCommissionCode(-1, code); }

void TdmAssembly::DeleteCommission(int i)
{
    CheckChanged();
    if (i >= 0 && i < int(Commissions.size())) {
        Commissions.erase(Commissions.begin() + i);
        FModified = true;
    }
}

std::vector<TdmAssembly::TAccount> TdmAssembly::Accounts()
{
    std::vector<TAccount> rows;
    TIBSQL& q = *FSQL;
    // The hidden root of the account tree is no account to choose.
    ExecSQLValues(q, QStringLiteral("Select GLAccount, AccountName, AccountType from GLAccnt where coalesce(IsRoot, 0) = 0 "
                                    "Order by AccountName"));
    for (; !q.Eof(); q.Next())
        rows.push_back({q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger()});
    q.Close();
    return rows;
}

// A sales account the group takes must exist, be in use and take postings.
void TdmAssembly::CheckAccountUsable(const QString& account)
{
    // An empty account passes, as the discount account may stay empty. Whoever needs an account
    // has to test for that first, as SaveGroup does for the sales and return accounts.
    if (account.isEmpty())
        return;
    TIBSQL& q = *FSQL;
    const QString named = STR_ACCOUNTNO.Text() + QLatin1Char(' ') + account;
    const bool found = SelectGLAccount(q, account);
    const bool suspended = found && LookupSuspended(q);
    // Closed before any of the refusals below, since the statement is shared and SelectExists uses
    // it again. The suspended flag had to be read before that.
    q.Close();
    if (!found)
        throw Exception(Format(AssemblyText::NO_LONGER_EXISTS.Text(), {named}));
    if (suspended)
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {named}));
    // An account with others below it is a heading in the account tree and takes no postings.
    if (SelectExists(q, QStringLiteral("select 1 from GLAccnt where ParentAccount = ?"), {account}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {named}));
}

void TdmAssembly::SetAccount(const QString& field, const QString& text)
{
    CheckChanged();
    const QString account = text.trimmed();
    // Checked before the assignment, so a refused account leaves the old one in place. An unknown
    // field name throws before FModified is set.
    CheckAccountUsable(account);
    if (field == QLatin1String("SALESGLACCNT"))
        SalesAccount = account;
    else if (field == QLatin1String("SALESRETGLACCNT"))
        SalesReturnAccount = account;
    else if (field == QLatin1String("SALESDISCOUNTACCNT"))
        SalesDiscountAccount = account;
    else
        throw EAssertionFailed(QStringLiteral("Unknown account field (Source\\Ap\\AssemblyDM)"));
    FModified = true;
}

// Asks rather than refuses: an account of another type than the usual one is kept when the clerk
// confirms it, and EAbort stops the save otherwise. Without a handler to ask, the account is
// accepted. An account without a row or type passes here, because CheckAccountUsable deals with
// missing ones.
void TdmAssembly::CheckSalesAccount(const QString& account, const QString& caption, const QString& field)
{
    if (account.isEmpty())
        return;
    const Variant type = SelectValue(*FSQL, QStringLiteral("select AccountType from GLAccnt where GLAccount = ?"), {account});
    if (type.isNull() || type.toInt() == 17)
        return;
    if (OnFocusField)
        OnFocusField(field);
    if (OnUserWarning && !OnUserWarning(Format(MSG_ACCOUNT_USUALLY.Text(), {caption, ACCOUNTNAME_REVENUE.Text()})))
        throw EAbort();
}

// Runs in three stages: checks that touch no data, the writing inside a savepoint, and the taking
// over of the new state after the commit. An error in the first two leaves the typed lines and
// FNextSeq as they were, unless another user's change made the group be read again.
void TdmAssembly::SaveGroup()
{
    TIBSQL& q = *FSQL;
    FReloaded = false;
    // A group nothing was changed in is not written again (nor audited, nor held): the save only
    // ends the module's transaction, so that the window shows what others committed meanwhile.
    if (!IsModified()) {
        if (OwnsTransaction()) {
            if (FTransaction->InTransaction())
                FTransaction->Commit();
            // Other methods expect a running transaction, so a new one follows each commit. In a
            // caller's transaction neither step is taken.
            FTransaction->StartTransaction();
        }
        Caption();
        return;
    }
    // Another user changed a member's item while the group was being changed: what the members
    // took of it no longer holds; the group is saved only once it is opened again.
    if (FMembersChanged)
        RaiseItemChanged(1);
    if (FNewGroup)
        CheckCreateRight(FRightCreate);
    else if (!FRightEdit)
        throw Exception(MSG_CANNOT_EDIT.Text());
    ItemNo = ItemNo.trimmed();
    if (ItemNo.isEmpty())
        Fail(QStringLiteral("ITEMNO"), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_GROUPNO.Text() + QLatin1Char(' ')}));
    if (ItemNo.contains(QLatin1Char('\'')))
        Fail(QStringLiteral("ITEMNO"), Format(SValidateField.Text(), {STR_ITEMNO.Text(), QStringLiteral("'")}));
    if (Description.contains(QLatin1Char('\'')))
        Fail(QStringLiteral("ITEMDESCRIPTION"), Format(SValidateField.Text(), {STR_DESCRIPTION.Text(), QStringLiteral("'")}));
    // A stored group that keeps its number would find its own row here, so only a new or changed
    // number is looked up. An item stored by another user after this check is caught by the unique
    // key error further down.
    if (ItemNo != FCurrentGroupNo && SelectExists(q, QStringLiteral("select 1 from Item where ItemNo = ?"), {ItemNo}))
        Fail(QStringLiteral("ITEMNO"), Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {STR_GROUPNO.Text() + QStringLiteral(" /") +
                                                                               STR_ITEMNO.Text() + QLatin1Char(' ') + ItemNo}));
    if (Description.isEmpty())
        Fail(QStringLiteral("ITEMDESCRIPTION"), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_DESCRIPTION.Text()}));
    if (SalesAccount.isEmpty())
        Fail(QStringLiteral("SALESGLACCNT"), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_SALESACC.Text()}));
    if (SalesReturnAccount.isEmpty())
        Fail(QStringLiteral("SALESRETGLACCNT"), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_SLSRETACC.Text()}));
    for (const auto& [account, field] : {std::pair{SalesAccount, QStringLiteral("SALESGLACCNT")},
                                          std::pair{SalesReturnAccount, QStringLiteral("SALESRETGLACCNT")},
                                          std::pair{SalesDiscountAccount, QStringLiteral("SALESDISCOUNTACCNT")}}) {
        // CheckAccountUsable throws without naming a field, so the pair's field gets the focus
        // here. SetAccount needs no such step, since it is called for a single field.
        try {
            CheckAccountUsable(account);
        } catch (...) {
            if (OnFocusField)
                OnFocusField(field);
            throw;
        }
    }
    CheckSalesAccount(SalesAccount, STR_SALESACC.Text(), QStringLiteral("SALESGLACCNT"));
    CheckSalesAccount(SalesReturnAccount, STR_SLSRETACC.Text(), QStringLiteral("SALESRETGLACCNT"));
    CheckSalesAccount(SalesDiscountAccount, STR_SALESDISCACCNT.Text(), QStringLiteral("SALESDISCOUNTACCNT"));
    if (!TaxCodes.isEmpty()) {
        TCheckTaxItem taxes;
        try {
            taxes.Validate(q, TaxCodes);
        } catch (...) {
            if (OnFocusField)
                OnFocusField(QStringLiteral("TAXCODES"));
            throw;
        }
    }
    if (Members.empty())
        Fail(QStringLiteral("ITEMNO"), AssemblyText::NO_MEMBERS.Text());
    // The members were checked when they were entered, but an item may have been suspended,
    // deleted or made a parent since, and the group's own number may have been changed to that of
    // a member.
    for (const TGroupMember& m : Members) {
        CheckMemberItem(m.ItemNo);
        if (m.Quantity.Raw() == 0)
            Fail(QStringLiteral("QUANTITY"), MSG_GROUP_ZERO_QTY.Text());
    }
    // The new lines are numbered in a copy, which replaces Members only after the commit. With
    // FNextSeq at 3, two new lines get 3 and 4; if the save fails they are still -1 and the next
    // attempt numbers them again.
    std::vector<TGroupMember> members = Members;
    int nextSeq = FNextSeq;
    for (TGroupMember& m : members)
        if (m.Seq < 0)
            m.Seq = nextSeq++;
    const bool isNew = FNewGroup;
    int transactionID = FTransactionID;
    bool changedByOther = false;
    // Holds the member being inserted, so that a foreign key error can be told with the item's
    // number. It is cleared after the loop, and an error of a later statement is then not blamed
    // on a member.
    QString writingMember;
    try {
        // The group's row, its members, its commissions and its audit are written as a whole.
        TIBSavepoint step(FDatabase, FTransaction);
        const QVariantList prices{AsmCur(UnitPrice), AsmCur(OtherPrices[0]), AsmCur(OtherPrices[1]), AsmCur(OtherPrices[2]),
                                  AsmCur(OtherPrices[3])};
        if (isNew) {
            // Without company data the branch is stored as 0.
            const int branch = GetCompanyData() ? GetCompanyData()->NativeBranchCodeID : 0;
            transactionID = AddTransactionHistory(q, GroupingTransactionType, branch, FUserID);
            // The values must stand in the order of the question marks, not of the column list,
            // which has fixed values between them. ItemNo comes twice, the second time for
            // FIRSTPARENTITEM, and FPrintMembers and AutoCalc go into MINIMUMQTY and
            // IMPORTDUTY_TYPE.
            QVariantList values{ItemNo, Description, ItemNo, FPrintMembers ? 1 : 0, Suspended ? 1 : 0, AutoCalc ? 1 : 0,
                                SalesAccount, SalesReturnAccount, AsmText(SalesDiscountAccount), AsmText(TaxCodes),
                                AsmText(Unit1)};
            values << prices << QVariantList{transactionID, branch};
            ExecSQLValues(q, QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUBITEM, QUANTITY, COST, "
                                            "INDENTLEVEL, FIRSTPARENTITEM, INVENTORYGROUP, MINIMUMQTY, SUSPENDED, "
                                            "IMPORTDUTY_TYPE, SALESGLACCNT, SALESRETGLACCNT, SALESDISCOUNTACCNT, TAXCODES, "
                                            "UNIT1, UNITPRICE, UNITPRICE2, UNITPRICE3, UNITPRICE4, UNITPRICE5, TRANSACTIONID, "
                                            "BRANCHCODEID) values (?, ?, 3, 0, 0, 0, 0, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                            "?, ?, ?, ?)"),
                          values);
        } else {
            // This update changes no value; it is there to take the row lock. The comparison with
            // the stored group comes after it, so that nobody can change the row between the
            // comparison and the writing.
            if (!FLocked) {
                // The group's row stays held until the save commits.
                ExecSQLValues(q, QStringLiteral("update Item set ItemNo = ItemNo where ItemNo = ?"), {FCurrentGroupNo});
                FLocked = true;
            }
            // Another clerk's change committed since the group was opened is not written over.
            if (StoredGroupChanged()) {
                // Remembered for the handler below, which must roll back first and only then can
                // read the group again.
                changedByOther = true;
                throw Exception(Format(ItemText::CHANGED_BY_OTHER.Text(),
                                       {ItemText::ITEM_NO.Text() + QLatin1Char(' ') + FCurrentGroupNo}));
            }
            // The members and commissions of the old number go first: the number may change.
            ExecSQLValues(q, QStringLiteral("delete from GROUPDET where GROUPNO = ?"), {FCurrentGroupNo});
            ExecSQLValues(q, QStringLiteral("delete from ITEMCOMISSION where ITEMNO = ?"), {FCurrentGroupNo});
            // The update finds the row by the number stored so far, which stands last in the list,
            // while ItemNo may already be a new one. It also empties the inventory, cost and
            // purchase return accounts and sets cost and quantity to 0, since stock and cost are
            // not kept on a group's row.
            QVariantList values{ItemNo, Description, FPrintMembers ? 1 : 0, Suspended ? 1 : 0, AutoCalc ? 1 : 0, SalesAccount,
                                SalesReturnAccount, AsmText(SalesDiscountAccount), AsmText(TaxCodes), AsmText(Unit1)};
            values << prices << QVariantList{FCurrentGroupNo};
            ExecSQLValues(q, QStringLiteral("update ITEM set ITEMNO = ?, ITEMDESCRIPTION = ?, MINIMUMQTY = ?, SUSPENDED = ?, "
                                            "IMPORTDUTY_TYPE = ?, SALESGLACCNT = ?, SALESRETGLACCNT = ?, SALESDISCOUNTACCNT = ?, "
                                            "TAXCODES = ?, UNIT1 = ?, UNITPRICE = ?, UNITPRICE2 = ?, UNITPRICE3 = ?, "
                                            "UNITPRICE4 = ?, UNITPRICE5 = ?, INVENTORYGLACCNT = null, COGSGLACCNT = null, "
                                            "PURCHASERETGLACCNT = null, COST = 0, QUANTITY = 0 where ITEMNO = ?"),
                          values);
        }
        // For a new or renumbered group ItemNo is not the number cleared above, so rows under the
        // new number are removed as well before the lines are inserted.
        ExecSQLValues(q, QStringLiteral("delete from GROUPDET where GROUPNO = ?"), {ItemNo});
        ExecSQLValues(q, QStringLiteral("delete from ITEMCOMISSION where ITEMNO = ?"), {ItemNo});
        for (const TGroupMember& m : members) {
            writingMember = m.ItemNo;
            ExecSQLValues(q, QStringLiteral("insert into GROUPDET (GROUPNO, SEQ, ITEMNO, ITEMUNIT, QUANTITY) values "
                                            "(?, ?, ?, ?, ?)"),
                          {ItemNo, m.Seq, m.ItemNo, m.ItemUnit, AsmCur(m.Quantity)});
        }
        writingMember.clear();
        for (const TGroupCommission& c : Commissions)
            ExecSQLValues(q, QStringLiteral("insert into ITEMCOMISSION (ITEMNO, COMISSIONID) values (?, ?)"), {ItemNo, c.ComissionID});
        q.Close();
        // The number is recorded as used only when the group is stored, and inside the savepoint,
        // so a failed save undoes this as well.
        if (isNew) {
            TActivityNumber_Item numbering;
            numbering.SaveNextNumber(&q, ItemNo, true);
        }
        if (IsAuditTriggerActive(q)) {
            TPostAudit_Item audit;
            audit.SetUserID(FUserID);
            // For a new group FCurrentGroupNo is empty and so is the old number in the audit.
            // After a renumbering the audit holds both numbers.
            audit.SetOldNumber(FCurrentGroupNo);
            audit.SetOldDescription(FDescriptionAtOpen.left(60));
            audit.SetNewNumber(ItemNo);
            audit.SetNewDescription(Description.left(60));
            WriteAuditTrail(audit, q, isNew ? TPostAudit::amNew : TPostAudit::amEdit, isNew ? transactionID : -1);
        }
        // Releasing must be the last step inside the savepoint: an exception before it leaves the
        // savepoint to undo the writes while the stack unwinds, before a handler below runs.
        step.Release();
        // A transaction given by the caller (an exchange run) is the caller's to commit.
        if (OwnsTransaction())
            FTransaction->Commit();
    } catch (const EIBError& e) {
        // The statement is closed before the rollback, and FLocked is cleared because the next
        // attempt must take the row lock again. Only then is the error turned into a message, so
        // that no transaction with half a save stays open while the clerk reads it.
        q.Close();
        RollBackOwnTransaction();
        FLocked = false;
        // A member item another user deleted meanwhile (or is deleting) is not there for the group.
        if (!writingMember.isEmpty() && e.Message().contains(QLatin1String("FKITEMNO5"), Qt::CaseInsensitive))
            Fail(QStringLiteral("ITEMNO"), Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ITEMNO.Text() + QLatin1Char(' ') + writingMember}));
        // Tested after the missing member and before the double number: the remaining database
        // errors go on as they came.
        if (IsRowHeldError(e))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        // Another clerk stored an item of this number meanwhile.
        if (ClassifyIBError(e) == TIBErrorKind::UniqueKey)
            Fail(QStringLiteral("ITEMNO"), Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {STR_GROUPNO.Text() + QLatin1Char(' ') + ItemNo}));
        throw;
    } catch (...) {
        q.Close();
        RollBackOwnTransaction();
        FLocked = false;
        // The clerk is shown the group as it is now stored.
        if (changedByOther) {
            // FCurrentGroupNo still holds the stored number, even if the clerk typed another. If
            // the group was deleted it cannot be opened, and a new one is shown instead. The
            // original error still goes on afterwards.
            try {
                OpenGroup(FCurrentGroupNo);
            } catch (const Exception&) {
                OpenGroup(QString());
            }
            FReloaded = true;
        }
        throw;
    }
    if (OwnsTransaction())
        FTransaction->StartTransaction();
    // From here the fields become the new starting point. The numbered lines must be in Members
    // and FCurrentGroupNo must hold the new number before the state text is taken and the events
    // are registered, since both read them.
    Members = members;
    FNextSeq = nextSeq;
    FTransactionID = transactionID;
    FNewGroup = false;
    FLocked = false;
    FModified = false;
    FCurrentGroupNo = ItemNo;
    FDescriptionAtOpen = Description;
    FStateAtOpen = StateText();
    RegisterGroupEvents();
    Caption();
    if (OnPlaySound)
        OnPlaySound();
}

// Whether the stored group differs from what this module opened (or is gone).
bool TdmAssembly::StoredGroupChanged()
{
    // Reads the group a second time through a module of its own in the same transaction, so the
    // clerk's fields are not touched. Because the transaction is given, that module registers no
    // events and commits nothing. Comparing the state texts as opened shows what others changed
    // and leaves out what the clerk typed.
    TdmAssembly stored(nullptr, FUserID, FCurrentGroupNo, FTransaction, FDatabase);
    try {
        stored.ConnectDatabase();
    } catch (const Exception&) {
        // The usual reason is that the number no longer exists, but any failure to read the group
        // counts as changed, so nothing is written over a group that could not be compared.
        return true;
    }
    return stored.FStateAtOpen != FStateAtOpen;
}

// Puts all that SaveGroup stores of a group into one text, so that two states can be compared as
// strings. A new stored field has to be added here too, or another user's change of it would not
// be noticed.
QString TdmAssembly::StateText() const
{
    QStringList parts{ItemNo, Description, SalesAccount, SalesReturnAccount, SalesDiscountAccount, TaxCodes,
                      QString::number(UnitPrice.Raw()), Unit1, QString::number(int(Suspended)), QString::number(int(AutoCalc)),
                      QString::number(int(FPrintMembers))};
    for (const Currency& price : OtherPrices)
        parts << QString::number(price.Raw());
    // Members in line order, commissions by ID: as the stored group is read.
    QStringList members;
    // The line number is padded to ten digits so that sorting the texts sorts by number: 2 becomes
    // 0000000002 and stands before 0000000010, whereas "10" would stand before "2".
    for (const TGroupMember& m : Members)
        members << QStringLiteral("%1|%2|%3|%4")
                       .arg(m.Seq, 10, 10, QLatin1Char('0'))
                       .arg(m.ItemNo, m.ItemUnit)
                       .arg(m.Quantity.Raw());
    // Lines not yet stored have Seq -1 and no place in the stored order, so with one of them
    // present the lines stay in the order of the list.
    if (std::all_of(Members.begin(), Members.end(), [](const TGroupMember& m) { return m.Seq >= 0; }))
        members.sort();
    QList<int> commissions;
    for (const TGroupCommission& c : Commissions)
        commissions << c.ComissionID;
    // Commissions are read by code but compared by ID, so a code renamed elsewhere does not by
    // itself make the group look changed.
    std::sort(commissions.begin(), commissions.end());
    // The fixed word marks where the members end and the commissions begin, so that the lengths of
    // the two lists cannot be confused.
    parts << members << QStringLiteral("commissions");
    for (const int id : commissions)
        parts << QString::number(id);
    // The separator is a control character, which typed text is not expected to hold, so that
    // moving characters from one field to the next gives another text.
    return parts.join(QChar(0x1f));
}

// Moving on saves only a group that was changed: browsing an unchanged one neither rewrites nor
// audits it, nor needs the right to edit it or its row free of another clerk.
void TdmAssembly::SaveIfChanged()
{
    // The test for changes is SaveGroup's own. If the save is refused its exception also ends
    // PreviousGroup or NextGroup, and the clerk stays on the group.
    SaveGroup();
}

// An ID of 0 or below gives an empty number and so opens a new group; the two moves below use
// this.
void TdmAssembly::OpenByTransactionID(int transactionID)
{
    const QString groupNo =
        transactionID > 0
            ? SelectText(*FSQL, QStringLiteral("Select ItemNo from Item Where ItemType = 3 and TRANSACTIONID = ?"), {transactionID})
            : QString();
    OpenGroup(groupNo);
}

// The grouping of the highest transaction ID below this one's (the newest for a new one; this
// one again when it is the oldest).
void TdmAssembly::PreviousGroup()
{
    SaveIfChanged();
    // With groups 10, 14 and 20, going back from 14 gives 10. From 10 nothing lower is found, t
    // stays 10 and that group is read again. A new group has 0 and goes to 20. The ID is read
    // after the save, because saving a new group gives it one.
    int t = FTransactionID;
    const Variant found =
        t != 0 ? SelectValue(*FSQL, QStringLiteral("Select Max(TRANSACTIONID) TXID from Item Where ItemType = 3 and TRANSACTIONID < ?"), {t})
               : SelectValue(*FSQL, QStringLiteral("Select Max(TRANSACTIONID) TXID from Item Where ItemType = 3"));
    if (!found.isNull() && found.toInt() > 0)
        t = found.toInt();
    OpenByTransactionID(t);
}

// The grouping of the lowest transaction ID above this one's; a new one after the newest.
void TdmAssembly::NextGroup()
{
    SaveIfChanged();
    // Still true only for a new group that had nothing to save, since a save clears it; the next
    // one is then another new group.
    if (FNewGroup) {
        OpenGroup(QString());
        return;
    }
    const Variant found = SelectValue(
        *FSQL, QStringLiteral("Select Min(TRANSACTIONID) TXID from Item Where ItemType = 3 and TRANSACTIONID > ?"), {FTransactionID});
    // With groups 10, 14 and 20, going on from 14 gives 20; from 20 the query returns null, which
    // becomes 0 and opens a new group.
    OpenByTransactionID(found.isNull() ? 0 : found.toInt());
}
