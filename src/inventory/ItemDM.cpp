/*
 * Keeps one item, or the item list, on top of a tree-record module: it loads, fills in defaults,
 * checks, saves and deletes, and builds the list's select. FMode 0 is the card, 1 the list and 2
 * quick setup. In a save, SaveItem calls Save; BeforePostWork checks and completes the fields,
 * AfterPostWork writes what hangs on the item, and SaveRolledBack restores the opening-balance
 * lines. The stored number and snapshot must be taken anew after each load, as edits are compared
 * with them. Callbacks let a form focus, warn or ask, and may be unset.
 */
#include "ItemDM.h"

#include "core/UtilityCurrency.h"
#include "core/UtilityEvents.h"
#include "core/UtilityDefAccount.h"
#include "core/PostAudit.h"

#include "core/ActivityNumber.h"
#include "core/CheckTax.h"
#include "core/CompanyData.h"
#include "core/InputTaxExport.h"
#include "core/LockConflictUnit.h"
#include "core/MasterTaxExport.h"
#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityMasterRecord.h"
#include "core/UtilityItem.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySQL.h"
#include "core/UtilitySettings.h"
#include "core/UtilityTransHistory.h"
#include "core/UserPrivilage.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "inventory/ItemText.h"
#include "posting/ItemUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"
#include "vcl/Controls.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtGui/QImageReader>
#include <QtCore/QBuffer>

using namespace ProjectResourceString;

namespace {

// The silent abort of the serial-number check of an entry that lacks its numbers.
constexpr const char* SerialNumbersMissing = "ERRHAVENOSN";

// Used for loading the record and for the snapshot in StoredState, so a column added here also
// takes part in the comparison that detects another user's change.
const QString ItemColumns = QStringLiteral(
    "ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUBITEM, PARENTITEM, FIRSTPARENTITEM, "
    "INDENTLEVEL, TAXCODES, UNITPRICE, UNITPRICE2, UNITPRICE3, UNITPRICE4, "
    "UNITPRICE5, SUSPENDED, MINIMUMQTY, UNIT1, UNIT2, RATIO2, UNIT3, RATIO3, DISCPC, "
    "PREFEREDVENDOR, RESERVED1, RESERVED2, RESERVED3, RESERVED4, RESERVED5, "
    "RESERVED6, RESERVED7, RESERVED8, RESERVED9, RESERVED10, INVENTORYGLACCNT, "
    "COGSGLACCNT, PURCHASERETGLACCNT, SALESGLACCNT, SALESRETGLACCNT, NOTES, "
    "PTAXCODES, SALESDISCOUNTACCNT, GOODSTRANSITACCNT, INVENTORYGROUP, "
    "UNBILLEDACCOUNT, TRANSACTIONID, QUANTITY, COST, QTYCONTROL, COSTMETHOD, WAREHOUSEID, "
    "DEFSTANDARDCOST, SERIALNUMBERTYPE, MANAGESN, FORCESN, MANAGEEXPIRED, DELIVERNOSTOCKSN, FORMAT_LOGO, "
    "BRANCHCODEID, WEIGHT, DELIVERYLEADTIME, DIMHEIGHT, DIMWIDTH, DIMDEPTH, CATEGORYID, UNITCONTROL, DEPTID, PROJECTID");

bool IsReserved(const QString& no)
{
    // An exact text comparison: "00" is an ordinary number.
    return no == QLatin1String("0") || no == QLatin1String("-1");
}

QString S(TDataSet& d, const char* name)
{
    return d.FieldByName(QLatin1String(name))->AsString().trimmed();
}

Currency C(TDataSet& d, const char* name)
{
    return d.FieldByName(QLatin1String(name))->AsCurrency();
}

// The signed-in user's right; without signed-in user (program code alone) every right is given.
bool ItemRight(bool TUserPrivilageValues::*right)
{
    const TUserPrivilage* p = GetUserPrivilage();
    return !p || p->*right;
}

quint32 LittleEndian(const QByteArray& b, qsizetype at, int size)
{
    // Starts at the highest byte, the last one: the bytes 34 12 give 0x12 first and then 0x1234.
    // Nothing checks the length here, so callers must do so.
    quint32 v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}

// The header of a Windows metafile: the placeable key or the plain header (type 1 or 2, nine
// words long, version 1 or 3); an enhanced metafile: its header record with the signature.
bool IsMetafile(const QByteArray& b, bool enhanced)
{
    // The length is tested before the reads, which && leaves out when it fails. The signature lies
    // at bytes 40 to 43, well inside the 88 that are demanded.
    if (enhanced)
        return b.size() >= 88 && LittleEndian(b, 0, 4) == 1 && b.mid(40, 4) == QByteArray(" EMF");
    if (b.size() >= 22 && LittleEndian(b, 0, 4) == 0x9AC6CDD7u)
        return true;
    return b.size() >= 18 && (LittleEndian(b, 0, 2) == 1 || LittleEndian(b, 0, 2) == 2) && LittleEndian(b, 2, 2) == 9 &&
           (LittleEndian(b, 4, 2) == 0x0100 || LittleEndian(b, 4, 2) == 0x0300);
}

void Fire(const std::function<void()>& focus)
{
    if (focus)
        focus();
}

[[noreturn]] void Required(const QString& caption)
{
    // Does not return, so a caller that wants a control focused must do that before the call.
    throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {caption}));
}

} // namespace

TdmItem::TdmItem(QObject* owner, int mode, const QString& itemNo, int userID, TIBTransaction* transaction,
                 TIBDatabase* database)
    : TTreeRecordModule(owner, ItemTreeColumns, 15, ItemColumns, userID, itemNo, transaction, database, FIndentUpdate),
      FMode(mode), FList(std::make_unique<TIBQuery>())
{
    FOB.OnShowMessage = DialogsSNMessageCallback();
}

TdmItem::~TdmItem()
{
    // The listener's callback holds this module, so it is unregistered before the module goes.
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
    if (FMode == 1) {
        try {
            TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
            reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("ShowItemQty"), true);
        } catch (...) {
            // the setting is a convenience; a list closes whatever the registry does
        }
    }
}

void TdmItem::ConnectDatabase(bool connect)
{
    if (!connect)
        return;
    // Attach comes first: the reads after it take the item number from dstItem(), and without an
    // open record they would leave the picture, the snapshot and the commissions empty.
    Attach();
    LoadPicture(SQL());
    RememberStoredState();
    RefreshCommissions();
    // The card follows the chart of accounts another user changes; a module working in a
    // caller's transaction (an import, quick setup) has no window to tell.
    if (FMode == 0 && FIsRegisterEvent && OwnTransaction() && !FEvents)
        FEvents = NewDocumentListener(this, Database(), {QStringLiteral("GL_ACCOUNT")},
                                      [this](const QString& name) { EventAlert(name); });
    if (FMode != 0) {
        // A new list: its filter reset, the tree order, the quantity shown as last chosen.
        FLargeItemFile = SelectInteger(SQL(), QStringLiteral("select first 1 coalesce(TotalItemCount, 0) from COMPANY")) > LargeItemFile;
        if (FMode == 1) {
            try {
                TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
                FShowQuantity = reg.ReadBool(QStringLiteral("PREFERENCES"), QStringLiteral("ShowItemQty"), true);
            } catch (...) {
                FShowQuantity = true; // an unreadable setting counts as the default
            }
        }
        // ResetFilters reads both FLargeItemFile and FShowQuantity, so it has to follow the lines
        // that set them.
        ResetFilters();
        FListOrder = TItemListOrder();
    }
}

void TdmItem::RefreshItemList()
{
    Refresh();
    // Without a new snapshot the next edit would compare the refreshed row with old values and
    // refuse it as changed by another user.
    RememberStoredState();
    RefreshCommissions();
}

void TdmItem::RefreshCommissions()
{
    // Emptied before the early return, so a new item does not inherit the rules of the item shown
    // before it.
    FCommissions.clear();
    FCommissionsChanged = false;
    TDataSet& d = dstItem();
    if (!d.Active() || d.Eof() || d.State() == TDataSetState::dsInsert)
        return;
    TIBSQL& q = SQL();
    ExecSQLValues(q, QStringLiteral("select c.ComissionID, r.Code from ItemComission c left join ComissionRange r on "
                                    "r.ComissionID = c.ComissionID where c.ItemNo = ? order by r.Code, c.ComissionID"),
                  {S(d, "ITEMNO")});
    for (; !q.Eof(); q.Next())
        FCommissions << q.Fields(0).AsInteger();
    q.Close();
}

void TdmItem::SetCommissions(const QList<int>& ids)
{
    // The first of equal rules is kept and numbers below 1 are dropped, so 5, 0, 5, 7 becomes 5,
    // 7.
    QList<int> unique;
    for (int id : ids)
        if (id > 0 && !unique.contains(id))
            unique << id;
    // The same rules in the same order are no change, and the record is not put into edit state. A
    // different order does count as a change.
    if (unique == FCommissions)
        return;
    // Comes before the assignment because it can throw, on a missing right or a row held by
    // another user; the old list is then still in place.
    EditItem();
    FCommissions = unique;
    FCommissionsChanged = true;
}

bool TdmItem::HasSerialNumberHistory()
{
    TDataSet& d = dstItem();
    // The lookup goes by the stored number and not by the field, in which a new number may have
    // been typed that no row in the database has yet.
    if (!d.Active() || d.Eof() || FStoredNo.isEmpty())
        return false;
    return SelectExists(SQL(), QStringLiteral("select first 1 1 from SNHistory h where h.SNID in (select s.SNID from "
                                              "SerialNumbers s where s.ItemNo = ?)"),
                        {FStoredNo});
}

QString TdmItem::InventoryGroupText(int group)
{
    using namespace ProjectResourceString;
    // The position in the array is the value of INVENTORYGROUP, so the order must not change. A
    // value outside 0 to 4 gives empty text.
    const TResString* texts[] = {&STR_RAWMTRL, &STR_SUBSIDIARYMTRL, &STR_WIPMTRL, &STR_FINGOODSMTRL, &STR_OTHERMTRL};
    return group >= 0 && group < 5 ? texts[group]->Text() : QString();
}

bool TdmItem::IsParentItem()
{
    return !FStoredNo.isEmpty() && ItemHasChildren(SQL(), FStoredNo);
}

std::pair<int, int> TdmItem::TreeBounds()
{
    return TreeBoundsOf(FStoredNo);
}

std::pair<int, int> TdmItem::TreeBoundsOf(const QString& itemNo)
{
    if (itemNo.isEmpty())
        return {0, 0};
    ExecSQLValues(SQL(), QStringLiteral("select LFT, RGT from ITEM where ITEMNO = ?"), {itemNo});
    // An empty or unknown number and a row without bounds give the pair 0, 0, which IsLeafItem
    // treats as an item without children.
    std::pair<int, int> bounds{0, 0};
    if (!SQL().Eof() && !SQL().Fields(0).IsNull() && !SQL().Fields(1).IsNull())
        bounds = {SQL().Fields(0).AsInteger(), SQL().Fields(1).AsInteger()};
    SQL().Close();
    return bounds;
}

bool TdmItem::IsLeafItem()
{
    const auto [lft, rgt] = TreeBounds();
    // In the tree an item's bounds enclose those of its children: 4 and 5 differ by 1 and leave no
    // room for a child, while 4 and 7 hold one.
    return rgt == 0 || rgt - lft == 1;
}

TdmItem::TOnHand TdmItem::OnHandFigures()
{
    TOnHand h;
    if (FStoredNo.isEmpty())
        return h;
    TIBSQL& q = SQL();
    // The balance is asked for with tomorrow's date, whereas the control quantity further down
    // sums the movements dated up to and including today.
    const TDateTime tomorrow = IncDay(Date(), 1);
    ExecSQLValues(q, QStringLiteral("select QTYBAL, COSTBAL from GET_OBITEMS(?, ?)"), {FStoredNo, tomorrow.ToQDate()});
    if (!q.Eof()) {
        h.Quantity = q.Fields(0).AsCurrency();
        h.TotalValue = q.Fields(1).AsCurrency();
    }
    q.Close();
    ExecSQLValues(q, QStringLiteral("select coalesce(COSTMETHOD, ''), coalesce(ONORDER, 0), coalesce(ONSALES, 0), "
                                    "STOCKOPNAMEDATE from ITEM where ITEMNO = ?"),
                  {FStoredNo});
    if (!q.Eof()) {
        // Without stock on hand a FIFO item has no value: a quantity of -2 with a balance of 15 is
        // shown with value 0. This must precede the division below, which uses the corrected
        // value.
        if (q.Fields(0).AsString().trimmed().toUpper() == QLatin1String("FIFO") && h.Quantity <= Currency())
            h.TotalValue = Currency();
        h.OnOrder = q.Fields(1).AsCurrency();
        h.OnSales = q.Fields(2).AsCurrency();
        h.Counted = !q.Fields(3).IsNull();
        if (h.Counted)
            h.StockOpnameDate = q.Fields(3).AsDateTime();
    }
    q.Close();
    // Guards the division: a quantity of 4 worth 30 gives 7.5, while a quantity of 0 gives the
    // total value itself.
    h.UnitCost = h.Quantity == Currency() ? h.TotalValue : h.TotalValue / h.Quantity;
    ExecSQLValues(q, QStringLiteral("select coalesce(sum(QTYCONTROL), 0) from ITEMHIST where ITEMNO = ? and TXDATE <= ?"),
                  {FStoredNo, Date().ToQDate()});
    if (!q.Eof())
        h.ControlQty = q.Fields(0).AsCurrency();
    q.Close();
    return h;
}

TdmItem::TDimensionNames TdmItem::ReopenDimensionNames()
{
    TDimensionNames n;
    ExecSQLValues(SQL(), QStringLiteral("select first 1 PREFIXITEMDIMENSION, ITEMDIMLENGTH, ITEMDIMWIDTH, ITEMDIMHEIGHT from COMPANY"));
    if (!SQL().Eof()) {
        n.Prefix = SQL().Fields(0).AsString().trimmed();
        n.Length = SQL().Fields(1).AsString().trimmed();
        n.Width = SQL().Fields(2).AsString().trimmed();
        n.Height = SQL().Fields(3).AsString().trimmed();
    }
    SQL().Close();
    return n;
}

void TdmItem::PostDimensionNames(const TDimensionNames& names)
{
    const QString prefix = names.Prefix.trimmed(), length = names.Length.trimmed(), width = names.Width.trimmed(),
                  height = names.Height.trimmed();
    // Tested after trimming, so a name made of blanks is refused as well. The four names are
    // stored together or not at all.
    if (prefix.isEmpty() || length.isEmpty() || width.isEmpty() || height.isEmpty())
        throw Exception(ItemText::DIMENSION_NAMES_EMPTY.Text());
    // A transaction of its own, so the names are committed without touching an item that is still
    // being edited.
    TIBTransaction tr;
    tr.SetDefaultDatabase(Database());
    tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(Database());
    q.SetTransaction(&tr);
    try {
        // Longer texts are cut without a message, the prefix to 10 characters and the other names
        // to 20.
        ExecSQLValues(q, QStringLiteral("update COMPANY set PREFIXITEMDIMENSION = ?, ITEMDIMLENGTH = ?, ITEMDIMWIDTH = ?, "
                                        "ITEMDIMHEIGHT = ?"),
                      {prefix.left(10), length.left(20), width.left(20), height.left(20)});
        q.Close();
        tr.Commit();
    } catch (...) {
        // The check is needed because the transaction may already have ended when the error
        // arrives.
        if (tr.InTransaction())
            tr.Rollback();
        throw;
    }
}

void TdmItem::SetInventoryGroup(int group)
{
    if (group < 0 || group > 4)
        return;
    TDataSet& d = dstItem();
    TField* field = d.FieldByName(QStringLiteral("INVENTORYGROUP"));
    // A null group counts as 4, so choosing 4 for such an item changes nothing and does not start
    // an edit.
    const int was = field->IsNull() ? 4 : field->AsInteger();
    if (was == group)
        return;
    // Groups 0 and 1 form one pair, 2 and 3 another, and leaving 4 is free. So 0 to 1 needs no
    // lookup, 0 to 2 looks in PRODBOMMAT, and 3 to 4 looks in PRODBOM. A new item has no stored
    // number and is not looked up.
    const bool samePair = (was <= 1 && group <= 1) || (was >= 2 && was <= 3 && group >= 2 && group <= 3) || was == 4;
    if (!samePair && !FStoredNo.isEmpty()) {
        const QString used = was <= 1 ? QStringLiteral("select first 1 1 from PRODBOMMAT where MATERIALNO = ?")
                                      : QStringLiteral("select first 1 1 from PRODBOM where ITEMNO = ?");
        if (SelectExists(SQL(), used, {FStoredNo}))
            throw Exception(Format(ItemText::PART_TYPE_IN_USE.Text(), {InventoryGroupText(group)}));
    }
    // Put into edit state after the checks, so a refused change leaves the record untouched.
    if (d.State() != TDataSetState::dsInsert && d.State() != TDataSetState::dsEdit)
        EditItem();
    field->SetAsInteger(group);
}

void TdmItem::SaveDefaultAccounts(int kind, const QStringList& accounts)
{
    // inventory, sales, sales return, purchase return, COGS, sales discount, goods in transit,
    // (finished material, unused), unbilled
    static const char* const names[] = {"ITEM_INVENTORY", "ITEM_SALES", "ITEM_SALESRET", "ITEM_PURCHASERET", "ITEM_COGS",
                                        "ITEM_SALESDISCOUNT", "ITEM_GOODINTRANSIT", nullptr, "ITEM_UNBILLED"};
    TIBTransaction tr;
    tr.SetDefaultDatabase(Database());
    tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(Database());
    q.SetTransaction(&tr);
    try {
        // No item default may be one of the production default accounts (work in process,
        // purchase variance): the refused one is focused and named.
        const auto at = [&accounts](int i) { return i < accounts.size() ? accounts[i].trimmed() : QString(); };
        QString message;
        // The arguments do not follow the order of the list: the sales discount (5) comes before
        // COGS (4) and purchase return (3). With kind 1 the first account moves from the inventory
        // argument to the expense argument.
        const int refused = CheckProductionDefaultAccounts(q, kind == 1 ? QString() : at(0), at(1), at(2), at(5), at(4),
                                                           at(3), kind == 1 ? at(0) : QString(), at(6), at(8), message);
        if (refused >= 0) {
            // the box of each code: 1 inventory, 2 sales, 3 sales return, 4 sales discount,
            // 5 COGS, 6 purchase return, 7 expense, 8 unbilled, 9 goods in transit
            static const int boxes[] = {0, 0, 1, 2, 5, 4, 3, 0, 8, 6};
            // Turns the refused code into a position in the accounts list: codes 4, 5 and 6 lead
            // to boxes 5, 4 and 3. A code above 9 goes to box 0 so that the array is not read past
            // its end.
            if (OnSetFocusDefAccount)
                OnSetFocusDefAccount(refused <= 9 ? boxes[refused] : 0);
            if (message.isEmpty())
                Abort();
            throw Exception(message);
        }
        for (int i = 0; i < 9 && i < accounts.size(); ++i) {
            // Position 7 has no name and is passed over, but keeps its place so that position 8
            // still means the unbilled account.
            if (!names[i])
                continue;
            const QString account = accounts[i].trimmed();
            // An account the item does not have (a service has no inventory account) leaves the
            // company's default as it is.
            if (account.isEmpty())
                continue;
            // (the hidden root of the chart of accounts is no account)
            ExecSQLValues(q, QStringLiteral("select coalesce(Suspended, 0), (select count(*) from GLAccnt c where "
                                            "c.ParentAccount = g.GLAccount) from GLAccnt g where g.GLAccount = ? and "
                                            "coalesce(g.IsRoot, 0) = 0"),
                          {account});
            // Usable means found, not suspended and without sub-accounts, since a parent account
            // takes no postings of its own.
            const bool usable = !q.Eof() && q.Fields(0).AsInteger() == 0 && q.Fields(1).AsInteger() == 0;
            q.Close();
            if (!usable) {
                if (OnSetFocusDefAccount)
                    OnSetFocusDefAccount(i);
                // Leaves through the handler below, so defaults already written in this loop are
                // rolled back too: either the whole set is stored or none of it.
                throw Exception(Format(ItemText::ACC_CANNOT_BE_USED.Text(), {account}));
            }
            // For kind 1 the first account is the purchase account and has its own default, which
            // leaves ITEM_INVENTORY as it was.
            const QString name = i == 0 && kind == 1 ? QStringLiteral("ITEM_PURCHASE") : QString::fromLatin1(names[i]);
            ExecSQLValues(q, QStringLiteral("update or insert into DefAccnt (Name, GLAccount) values (?, ?) matching (Name)"),
                          {name, account});
            q.Close();
        }
        tr.Commit();
    } catch (...) {
        if (tr.InTransaction())
            tr.Rollback();
        throw;
    }
}

QStringList TdmItem::StoredState(TIBSQL& q, const QString& itemNo)
{
    QStringList state;
    const auto read = [&](const QString& sql) {
        ExecSQLValues(q, sql, {itemNo});
        // Null is written as a character of its own, so that a column changed from null to empty
        // text still shows up as a difference.
        for (; !q.Eof(); q.Next())
            for (int i = 0; i < q.FieldCount(); ++i)
                state << (q.Fields(i).IsNull() ? QStringLiteral("\x01") : q.Fields(i).AsString());
        q.Close();
    };
    read(QStringLiteral("select ") + ItemColumns + QStringLiteral(" from ITEM where ITEMNO = ?"));
    // No such item: the empty result differs from a snapshot, so an item deleted meanwhile is
    // noticed by the comparison.
    if (state.isEmpty())
        return state;
    // The opening-balance adjustments belong to the snapshot, so another user's change to them
    // counts even where the item's own columns stayed the same. The fixed order keeps equal data
    // equal.
    read(QStringLiteral("select o.ItemAdjID, a.AdjNo, a.AdjDate, a.WarehouseID, d.QtyDifference, d.ValueDifference, "
                        "d.QtyControl, d.ItemHistID from ItemOBList o inner join ItemAdj a on o.ItemAdjID = a.ItemAdjID "
                        "inner join ItAdjDet d on a.ItemAdjID = d.ItemAdjID where o.ItemNo = ? order by o.ItemAdjID"));
    return state;
}

void TdmItem::RememberStoredState()
{
    TDataSet& d = dstItem();
    // A new item has no stored number, and an empty FStoredNo makes the checks that depend on it
    // return early. The number stays that of the database while the clerk types another one.
    FStoredNo = d.Active() && !d.Eof() && d.State() != TDataSetState::dsInsert ? S(d, "ITEMNO") : QString();
    FStoredDescription = FStoredNo.isEmpty() ? QString() : S(d, "ITEMDESCRIPTION");
    FStoredState = FStoredNo.isEmpty() ? QStringList() : StoredState(SQL(), FStoredNo);
}

void TdmItem::EditItem()
{
    TDataSet& d = dstItem();
    if (d.State() == TDataSetState::dsInsert || d.State() == TDataSetState::dsEdit)
        return;
    if (!ItemRight(&TUserPrivilageValues::ITEME))
        throw Exception(MSG_CANNOT_EDIT.Text());
    // The lock taken by the following check needs a running transaction and lasts as long as it
    // does.
    if (!WorkTransaction()->InTransaction())
        WorkTransaction()->StartTransaction();
    try {
        CheckNotChangedByOther(SQL());
    } catch (const EIBError& e) {
        // A row that another user holds is reported as being edited by him; other database errors
        // pass on unchanged.
        if (IsRowHeldError(e))
            throw Exception(FormatEditedByOtherMsg(ItemText::ITEM.Text(), FStoredNo));
        throw;
    }
    // Reached after the row is locked and found unchanged, so the clerk does not type into an
    // outdated record.
    d.Edit();
}

void TdmItem::CheckNotChangedByOther(TIBSQL& q)
{
    if (FStoredNo.isEmpty())
        return;
    // A row another user holds fails here at once ("nowait"); one committed since is compared.
    ExecSQLValues(q, QStringLiteral("update ITEM set ITEMNO = ITEMNO where ITEMNO = ?"), {FStoredNo});
    q.Close();
    // The current row is read by the same routine that made the snapshot, so a difference means
    // changed data and not a different way of reading it.
    if (StoredState(q, FStoredNo) != FStoredState)
        throw Exception(Format(ItemText::CHANGED_BY_OTHER.Text(), {ItemText::ITEM_NO.Text() + QLatin1Char(' ') + FStoredNo}));
}

// The warehouse an opening balance goes to when none is chosen: the company's first (the one
// made with the company has the number 0); -1 when there is none.
static int FirstWarehouseID(TIBSQL& q)
{
    return SelectInteger(q, QStringLiteral("select coalesce(min(WarehouseID), -1) from WareHs where WarehouseID >= 0 "
                                           "and coalesce(Suspended, 0) = 0"));
}

void TItemRunReads::Follow(const TIBTransaction* t)
{
    // Both marks are compared, as the same transaction object can come back with another
    // generation; values read earlier could then be out of date.
    const uint64_t generation = t ? t->Generation() : 0;
    if (t == Transaction && generation == Generation)
        return;
    *this = TItemRunReads();
    // Set after the reset, which has just wiped both marks together with the values.
    Transaction = t;
    Generation = generation;
}

TItemRunReads* TdmItem::RunReads()
{
    // Without a store of run reads the callers query the database each time. With one, values are
    // kept across items but dropped as soon as the working transaction has changed.
    if (!FRunReads)
        return nullptr;
    FRunReads->Follow(WorkTransaction());
    return FRunReads.get();
}

TDateTime TdmItem::CompanyStartDate()
{
    return CompanyStartDate(SQL());
}

TDateTime TdmItem::CompanyStartDate(TIBSQL& q)
{
    TItemRunReads* r = RunReads();
    if (!r)
        return GetCompanyStartDate(q);
    // Read on first use and then kept for the run; the helpers below work in the same way.
    if (!r->StartDate)
        r->StartDate = GetCompanyStartDate(q);
    return *r->StartDate;
}

QString TdmItem::NewItemCostMethod(TIBSQL& q)
{
    TItemRunReads* r = RunReads();
    if (r && r->CostMethod)
        return *r->CostMethod;
    QString method = SelectText(q, QStringLiteral("select first 1 Reserved3 from Company")).trimmed().toUpper();
    // Anything but AVERAGE, an empty setting included, gives FIFO, so a new item has one of these
    // two methods.
    if (method != QLatin1String("AVERAGE"))
        method = QStringLiteral("FIFO");
    if (r)
        r->CostMethod = method;
    return method;
}

int TdmItem::FirstWarehouse(TIBSQL& q)
{
    TItemRunReads* r = RunReads();
    if (!r)
        return FirstWarehouseID(q);
    // The answer -1, no warehouse, is remembered as well and is not asked for again.
    if (!r->FirstWarehouse)
        r->FirstWarehouse = FirstWarehouseID(q);
    return *r->FirstWarehouse;
}

QString TdmItem::EquityAccount(TIBSQL& q)
{
    TItemRunReads* r = RunReads();
    if (r && r->Equity)
        return *r->Equity;
    // Empty text means that no such account is set. It is kept like a real answer, and callers
    // have to test for it.
    const QString equity =
        SelectText(q, QStringLiteral("select GLAccount from DefAccnt where Name = 'OPENING BALANCE EQUITY'")).trimmed();
    if (r)
        r->Equity = equity;
    return equity;
}

int TdmItem::NewItemHistID()
{
    return SelectInteger(SQL(), QStringLiteral("select ItemHistID from GETITEMHISTID"));
}

TInsertSNForm_Data TdmItem::OpenSerialNumberDetail(int itemHistID, Currency quantity)
{
    TInsertSNForm_Data data;
    data.SNDetail = itemHistID;
    // The serial numbers are handled in the item's working transaction, so what is written there
    // is kept or undone together with the item.
    data.SNTransaction = WorkTransaction();
    data.SNItemNo = dstItem().FieldByName(QStringLiteral("ITEMNO"))->AsString();
    data.SNDirection = 1;
    data.BaseQuantity = quantity;
    data.CheckOverQuantity = true;
    data.WarnDuplicateSN = true;
    data.SalesReturnID = 0;
    return data;
}

void TdmItem::ClearSerialNumberDetail(int itemHistID)
{
    TIBSQL& q = SQL();
    for (;;) {
        // Each round reads the lowest number left and closes the query before deleting, so no
        // cursor stays open over rows that are going away. The loop ends when the line has no
        // numbers left.
        ExecSQLValues(q, QStringLiteral("select first 1 SNID from SNHistory where ItemHistID = ? order by SNID"), {itemHistID});
        if (q.Eof()) {
            q.Close();
            return;
        }
        const int snID = q.Fields(0).AsInteger();
        q.Close();
        ExecSQLValues(q, QStringLiteral("delete from SNHistory where ItemHistID = ? and SNID = ?"), {itemHistID, snID});
        // A number no other line names is no number of the item any more.
        if (!SelectExists(q, QStringLiteral("select 1 from SNHistory where SNID = ?"), {snID}))
            DeleteSerialNumber(q, snID);
    }
}

bool TdmItem::HasAdjustmentTemplate(TIBSQL& q)
{
    TItemRunReads* r = RunReads();
    if (r && r->AdjustmentTemplate)
        return *r->AdjustmentTemplate;
    // The helper answers whether the template is missing, hence the negation: what is kept is that
    // there is one.
    const bool has = !HasNoTemplateType13(q);
    if (r)
        r->AdjustmentTemplate = has;
    return has;
}

QHash<QString, QString> TdmItem::DefaultAccounts(TIBSQL& q)
{
    TItemRunReads* r = RunReads();
    if (r && r->Defaults)
        return *r->Defaults;
    // The nine defaults in one read; a name held twice keeps its first account.
    QHash<QString, QString> defaults;
    ExecSQLValues(q, QStringLiteral("select Name, GLAccount from DefAccnt where Name in ('ITEM_INVENTORY', 'ITEM_PURCHASE', "
                                    "'ITEM_SALES', 'ITEM_SALESRET', 'ITEM_COGS', 'ITEM_PURCHASERET', 'ITEM_SALESDISCOUNT', "
                                    "'ITEM_GOODINTRANSIT', 'ITEM_UNBILLED')"),
                  {});
    for (; !q.Eof(); q.Next()) {
        const QString name = q.Fields(0).AsString().trimmed();
        if (!defaults.contains(name))
            defaults.insert(name, q.Fields(1).IsNull() ? QString() : q.Fields(1).AsString().trimmed());
    }
    q.Close();
    // Kept even when no default was found; a name without a row later reads as empty text, which
    // ApplyDefaultAccounts takes as no default.
    if (r)
        r->Defaults = defaults;
    return defaults;
}

TItemRunReads::TAccount TdmItem::ChartAccount(TIBSQL& q, const QString& account)
{
    TItemRunReads* r = RunReads();
    if (r) {
        const auto known = r->Accounts.constFind(account);
        if (known != r->Accounts.constEnd())
            return *known;
    }
    // (the hidden root of the chart of accounts is no account)
    ExecSQLValues(q, QStringLiteral("select AccountType, coalesce(Suspended, 0), (select count(*) from GLAccnt c where "
                                    "c.ParentAccount = g.GLAccount), (select count(*) from DefAccnt d where d.GLAccount = "
                                    "g.GLAccount and d.Name = 'WIP_INVENTORY'), (select count(*) from DefAccnt d where "
                                    "d.GLAccount = g.GLAccount and d.Name = 'PO_VARIANT') from GLAccnt g where g.GLAccount = ? "
                                    "and coalesce(g.IsRoot, 0) = 0"),
                  {account});
    // For an unknown account Found is false, the type is 0 and the other flags are false, so
    // callers can read them without a test. This answer is kept too, and an import that repeats a
    // wrong number asks once.
    TItemRunReads::TAccount a;
    a.Found = !q.Eof();
    a.Type = a.Found ? q.Fields(0).AsInteger() : 0;
    a.Suspended = a.Found && q.Fields(1).AsInteger() == 1;
    a.Parent = a.Found && q.Fields(2).AsInteger() > 0;
    a.WipInventory = a.Found && q.Fields(3).AsInteger() > 0;
    a.Variance = a.Found && q.Fields(4).AsInteger() > 0;
    q.Close();
    if (r)
        r->Accounts.insert(account, a);
    return a;
}

void TdmItem::LoadOpeningBalanceState()
{
    FOBList.clear();
    FOB.Reset();
    FEntriesEdited = false;
    TDataSet& d = dstItem();
    if (d.State() == TDataSetState::dsInsert || d.Eof())
        return;
    FOB.ItemNo = S(d, "ITEMNO");
    FOB.Load(SQL(), FOBList);
    // A single entry can be shown on the card in full, so its warehouse and date become the
    // card's. Several entries cannot, and the default warehouse is used instead.
    if (FOB.EntryCount == 1) {
        FCardWarehouseID = FOBList[0]->WarehouseID;
        FCardAsOf = FOBList[0]->Date;
    } else {
        // What the card shows is where a single entry typed there goes.
        FCardWarehouseID = FirstWarehouse(SQL());
    }
}

void TdmItem::LoadPicture(TIBSQL& q)
{
    // Cleared first, so an item without a picture, or a new one, does not keep the bytes of the
    // item before it.
    FPicture.clear();
    FPictureFormat.clear();
    FPictureChanged = false;
    TDataSet& d = dstItem();
    if (!d.Active() || d.Eof() || d.State() == TDataSetState::dsInsert)
        return;
    ExecSQLValues(q, QStringLiteral("select LOGO, FORMAT_LOGO from ITEM where ITEMNO = ?"), {S(d, "ITEMNO")});
    if (!q.Eof()) {
        if (!q.Fields(0).IsNull())
            FPicture = q.Fields(0).AsBytes();
        FPictureFormat = q.Fields(1).AsString();
    }
    q.Close();
}

QString TdmItem::NextItemNumber(TIBSQL& q)
{
    TActivityNumber_Item numbers;
    QString no = numbers.GetNextNumber(&q);
    // Used when the counter has no number to give.
    if (no.isEmpty())
        no = QStringLiteral("1000");
    // Each taken or reserved number is saved as used, which moves the counter on. If 1000 and 1001
    // exist and the counter goes up by one, the third round finds 1002 free. The limit ends the
    // search when the counter does not get past the taken numbers.
    for (int guard = 0; guard < 10000; ++guard) {
        if (!IsReserved(no) && !SelectExists(q, QStringLiteral("select 1 from Item where ItemNo = ?"), {no}))
            break;
        numbers.SaveNextNumber(&q, no, true);
        no = numbers.GetNextNumber(&q);
    }
    q.Close();
    return no;
}

void TdmItem::NewItem(int itemType, const QString& givenNumber)
{
    TDataSet& d = dstItem();
    TIBSQL& q = SQL();
    // What belonged to the previous item goes first, so its opening balance and picture cannot be
    // saved with the new one.
    FOBList.clear();
    FOB.Reset();
    FEntriesEdited = false;
    FPicture.clear();
    FPictureFormat.clear();
    FPictureChanged = false;
    d.Insert();
    d.FieldByName(QStringLiteral("SUBITEM"))->SetAsInteger(0);
    d.FieldByName(QStringLiteral("SUSPENDED"))->SetAsInteger(0);
    d.FieldByName(QStringLiteral("COSTMETHOD"))->SetAsString(NewItemCostMethod(q));
    // A negative type stands for no choice and becomes 0, an inventory part.
    d.FieldByName(QStringLiteral("ITEMTYPE"))->SetAsInteger(itemType < 0 ? 0 : itemType);
    for (const char* f : {"WAREHOUSEID", "MANAGESN", "MANAGEEXPIRED", "FORCESN", "DELIVERNOSTOCKSN"})
        d.FieldByName(QLatin1String(f))->SetAsInteger(0);
    d.FieldByName(QStringLiteral("DEFSTANDARDCOST"))->SetAsCurrency(Currency());
    d.FieldByName(QStringLiteral("SERIALNUMBERTYPE"))->SetAsInteger(1);
    d.FieldByName(QStringLiteral("INVENTORYGROUP"))->SetAsInteger(FCatItem == 3 ? 3 : 4);
    for (const char* f : {"QUANTITY", "COST", "QTYCONTROL"})
        d.FieldByName(QLatin1String(f))->SetAsCurrency(Currency());
    // A number from the caller is used as it is. One taken from the counter is also kept in
    // FGivenNumber, by which SaveItem later tells whether it may replace the number when another
    // user has taken it.
    FOwnNumber = !givenNumber.isEmpty();
    FGivenNumber = FOwnNumber ? QString() : NextItemNumber(q);
    d.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(FOwnNumber ? givenNumber : FGivenNumber);
    FCardAsOf = CompanyStartDate(q);
    FCardWarehouseID = FirstWarehouse(q);
    // Comes last, since the accounts chosen depend on the type set above.
    ApplyDefaultAccounts(true);
}

void TdmItem::ApplyDefaultAccounts(bool replace)
{
    TDataSet& d = dstItem();
    const QHash<QString, QString> defaults = DefaultAccounts(SQL());
    const auto def = [&](const char* name) { return defaults.value(QLatin1String(name)); };
    const QString inventory = def("ITEM_INVENTORY"), purchase = def("ITEM_PURCHASE"), sales = def("ITEM_SALES"),
                  salesRet = def("ITEM_SALESRET"), cogs = def("ITEM_COGS"), purchaseRet = def("ITEM_PURCHASERET"),
                  discount = def("ITEM_SALESDISCOUNT"), transit = def("ITEM_GOODINTRANSIT"), unbilled = def("ITEM_UNBILLED");
    const int type = d.FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger();
    // Fills an empty field. When replacing is allowed it also swaps a field that still holds the
    // other type's default: with defaults 1200 for inventory and 5100 for purchases, a type
    // changed from 0 to 1 turns 1200 into 5100, while an account of 1300 chosen by hand stays.
    const auto setIf = [&](const char* field, const QString& value, bool alsoWhen, const QString& other) {
        if (value.isEmpty())
            return;
        TField* f = d.FieldByName(QLatin1String(field));
        if (f->IsNull() || f->AsString().isEmpty() || (alsoWhen && !other.isEmpty() && f->AsString() == other))
            f->SetAsString(value);
    };
    // The field holds the stock account of an inventory part and the expense account of a
    // non-inventory part; services and group items get no default here.
    if (type == 0)
        setIf("INVENTORYGLACCNT", inventory, replace, purchase);
    else if (type == 1)
        setIf("INVENTORYGLACCNT", purchase, replace, inventory);
    setIf("SALESGLACCNT", sales, false, QString());
    setIf("COGSGLACCNT", cogs, false, QString());
    setIf("SALESRETGLACCNT", salesRet, false, QString());
    // An inventory part has a purchase-return default of its own, applied just when an inventory
    // default exists. A non-inventory part uses the purchase account for returns as well.
    if (type == 0 && !inventory.isEmpty())
        setIf("PURCHASERETGLACCNT", purchaseRet, replace, purchase);
    else if (type == 1 && !purchase.isEmpty())
        setIf("PURCHASERETGLACCNT", purchase, replace, purchaseRet);
    setIf("SALESDISCOUNTACCNT", discount, false, QString());
    setIf("GOODSTRANSITACCNT", transit, false, QString());
    setIf("UNBILLEDACCOUNT", unbilled, false, QString());
}

void TdmItem::CheckRequiredFields(TIBSQL& q, bool inserting)
{
    TDataSet& d = dstItem();
    const QString no = S(d, "ITEMNO");
    if (no.isEmpty()) {
        // The control is focused before the exception, which ends the method.
        Fire(OnItemNoSetFocus);
        Required(ItemText::ITEM_NO.Text());
    }
    if (no.contains(QLatin1Char('\'')))
        throw Exception(Format(ItemText::CANNOT_CONTAIN.Text(), {ItemText::ITEM_NO.Text(), QStringLiteral("'")}));
    if (S(d, "ITEMDESCRIPTION").isEmpty()) {
        Fire(OnFocusItemDesc);
        Required(ItemText::DESCRIPTION.Text());
    }
    if (S(d, "ITEMDESCRIPTION").contains(QLatin1Char('\'')))
        throw Exception(Format(ItemText::CANNOT_CONTAIN.Text(), {ItemText::DESCRIPTION.Text(), QStringLiteral("'")}));
    // A null type becomes -1 and falls under the range test below.
    const int type = d.FieldByName(QStringLiteral("ITEMTYPE"))->IsNull() ? -1 : d.FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger();
    if (type < 0 || type > 3) {
        Fire(OnFocusItemType);
        Required(ItemText::ITEM_TYPE.Text());
    }
    // Zero passes here; whether quantity and cost go together is decided later in BeforePostWork.
    for (const auto& [field, caption] : {std::pair{"QUANTITY", &ItemText::QUANTITY}, std::pair{"COST", &ItemText::COST},
                                         std::pair{"DEFSTANDARDCOST", &ItemText::DEFAULT_STD_COST}})
        if (C(d, field) < Currency())
            throw Exception(Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {caption->Text()}));
    // A new inventory part with a quantity of 5 and no cost is stopped here, with the cost box
    // focused.
    if (inserting && type == 0 && C(d, "QUANTITY") > Currency() && C(d, "COST") == Currency()) {
        Fire(OnFocusCost);
        Required(ItemText::COST.Text());
    }
    if (d.FieldByName(QStringLiteral("SUBITEM"))->AsInteger() == 1 && S(d, "PARENTITEM").isEmpty())
        Required(ItemText::PARENT_ITEM.Text());
    // The reserved items keep their numbers.
    const QString oldNo = inserting ? QString() : d.FieldByName(QStringLiteral("ITEMNO"))->OldValue().toString();
    if (IsReserved(oldNo) && oldNo != no)
        throw Exception(Format(ItemText::RESERVED_RENAME.Text(), {oldNo}));
    // The number of the hidden root of the item tree is no item's.
    if (IsTreeRootKey(no))
        throw Exception(Format(ItemText::RESERVED_NUMBER.Text(), {no}));
    // Quick setup is either a module of its own (FMode 2) or a grid that has set FQuickSetupGrid;
    // -2 means that no such grid is in use. The type the grid shows decides the wording of the
    // refusal.
    if (FMode == 2 || FQuickSetupGrid != -2)
        CheckQuickSetupNumber(q, no, oldNo, FMode == 2 ? FQuickSetupType : FQuickSetupGrid);
    if (!inserting) {
        const int oldType = d.FieldByName(QStringLiteral("ITEMTYPE"))->OldValue().toInt();
        if (oldType != type) {
            // A type change: not of a parent, nor of an item under a parent, nor to a stock item
            // whose stock account is the opening-balance equity, nor of a reserved item.
            if (SelectExists(q, QStringLiteral("select 1 from Item where ParentItem = ?"), {oldNo.isEmpty() ? no : oldNo}))
                throw Exception(Format(ItemText::PARENT_OF.Text(), {no, ItemText::ITEM.Text()}));
            if (!S(d, "PARENTITEM").isEmpty())
                throw Exception(Format(MSG_ERROR_KEY_VIOLATE_3.Text(), {ItemText::ITEM_TYPE.Text()}));
            if (type == 0 && !S(d, "INVENTORYGLACCNT").isEmpty()) {
                const QString equity = EquityAccount(q);
                if (!equity.isEmpty() && S(d, "INVENTORYGLACCNT") == equity)
                    throw Exception(ItemText::TYPE_TO_INVENTORY.Text());
            }
            if (IsReserved(oldNo) && type != 1)
                throw Exception(Format(MSG_ERROR_KEY_VIOLATE_3.Text(), {ItemText::ITEM_TYPE.Text()}));
        }
    }
    // The stored number is passed, because the tree still knows a renamed item by it; a new item
    // has just the typed one.
    CheckParentItem(q, inserting, type, oldNo.isEmpty() ? no : oldNo);
    // Every character of the sales and the purchase tax codes is a code of a tax; the field of
    // the first unknown one is focused before it is refused.
    for (const auto& [field, focus] : {std::pair{"TAXCODES", &OnFocusTax}, std::pair{"PTAXCODES", &OnFocusPTax}}) {
        TCheckTaxItem taxes;
        // A reference to the form's callback, which stays valid while Validate runs; it may be
        // empty and is tested before the call.
        const std::function<void()>& focused = *focus;
        taxes.OnInvalid = [&focused](TCheckTax*) {
            if (focused)
                focused();
        };
        taxes.Validate(q, S(d, field));
    }
    if (IsReserved(no)) {
        // The reserved numbers belong to non-inventory parts, so another type is refused for a new
        // item and for an existing one alike.
        if (type != 1)
            throw Exception(Format(MSG_ERROR_MUST_SPECIFIC.Text(), {ItemText::ITEM_NO.Text() + QLatin1Char(' ') + no,
                                                                    ItemText::TYPE_NON_INVENTORY.Text()}));
        if (!inserting) {
            // No existing item takes a reserved number.
            const QString old = d.FieldByName(QStringLiteral("ITEMNO"))->OldValue().toString();
            if (old != no)
                throw Exception(Format(ItemText::RESERVED_NUMBER.Text(), {no}));
        } else if (!FIsAutoInsert && OnContinueItemRsv &&
                   !SelectExists(q, QStringLiteral("select 1 from Item where ItemNo = ?"), {no})) {
            // A clerk makes the reserved item himself (one that exists already fails on its number).
            if (!OnContinueItemRsv(no))
                Abort();
        }
    }
}

void TdmItem::FocusAccountCombo(const char* combo)
{
    if (OnFocusAccountCombo)
        OnFocusAccountCombo(QLatin1String(combo));
}

void TdmItem::CheckRequiredAccounts()
{
    // The accounts the postings of the item's type need, each focused before it is refused.
    TDataSet& d = dstItem();
    const int type = d.FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger();
    struct Need {
        const char* field;
        const TResString* caption;
        bool needed;
        const char* combo;
    };
    // An inventory part (0) needs all six accounts, a non-inventory part (1) all but COGS, a
    // service (2) sales and sales discount, and a group item (3) sales return besides those two.
    // The order of the rows decides which missing account is reported first.
    const Need needs[] = {
        {"INVENTORYGLACCNT", type == 1 ? &ItemText::ACC_EXPENSE : &ItemText::ACC_INVENTORY, type == 0 || type == 1, "Inventory"},
        {"SALESGLACCNT", &ItemText::ACC_SALES, true, "Sales"},
        {"SALESRETGLACCNT", &ItemText::ACC_SALES_RETURN, type != 2, "SalesRet"},
        {"SALESDISCOUNTACCNT", &ItemText::ACC_SALES_DISCOUNT, true, "SalesDisc"},
        {"PURCHASERETGLACCNT", &ItemText::ACC_PURCHASE_RETURN, type == 0 || type == 1, "PurRet"},
        {"COGSGLACCNT", &ItemText::ACC_COGS, type == 0, "COGS"},
    };
    for (const Need& n : needs) {
        if (!n.needed || !S(d, n.field).isEmpty())
            continue;
        FocusAccountCombo(n.combo);
        Required(n.caption->Text());
    }
}

void TdmItem::CheckQuickSetupNumber(TIBSQL& q, const QString& no, const QString& oldNo, int typeFilter)
{
    // The quick-setup grids show one type each: a number another item has is said in the grid's terms.
    if (no.isEmpty() || no == oldNo)
        return;
    ExecSQLValues(q, QStringLiteral("select ItemType from Item where ItemNo = ?"), {no});
    const bool taken = !q.Eof();
    // A holder without a type counts as -1 and gets the general wording of the grid.
    const int otherType = taken && !q.Fields(0).IsNull() ? q.Fields(0).AsInteger() : -1;
    q.Close();
    if (!taken)
        return;
    Fire(OnItemNoSetFocus);
    // In the service grid a number held by an inventory part has its own message, and in the
    // inventory grid one held by a service. Grids with another filter end with the plain duplicate
    // message.
    if (typeFilter == 2)
        throw Exception(otherType != 0 ? ItemText::QS_SERVICE_TAKEN.Text() : ItemText::QS_SERVICE_IS_ITEM.Text());
    if (typeFilter == 0)
        throw Exception(otherType == 2 ? ItemText::QS_ITEM_IS_SERVICE.Text() : ItemText::QS_ITEM_TAKEN.Text());
    throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_1.Text(), {no}));
}

void TdmItem::CheckParentItem(TIBSQL& q, bool inserting, int type, const QString& storedNo)
{
    // A parent is an item of the same type outside the item's own part of the tree.
    TDataSet& d = dstItem();
    const QString parent = S(d, "PARENTITEM");
    if (parent.isEmpty())
        return;
    // Cases that need no query: the hidden root and the item itself, under its new number as well
    // as its stored one.
    bool valid = !IsTreeRootKey(parent) && parent != S(d, "ITEMNO") && parent != storedNo;
    if (valid) {
        // One row brings the bounds of the parent and, through the left join, those of the item.
        // No row means that the parent is missing or of another type. For a new item the empty
        // number finds nothing, and its bounds are null.
        ExecSQLValues(q,
                      QStringLiteral("select p.LFT, p.RGT, s.LFT, s.RGT from Item p left join Item s on s.ItemNo = ? "
                                     "where p.ItemNo = ? and p.ItemType = ?"),
                      {inserting ? QString() : storedNo, parent, type});
        valid = !q.Eof();
        // The parent must not lie inside the item's own branch, which would close the tree into a
        // ring. For an item at 4 to 9, a parent at 5 to 6 fails both comparisons and is refused,
        // while 2 to 11 and 12 to 13 pass. Without bounds this test is left out.
        if (valid && !q.Fields(2).IsNull() && !q.Fields(3).IsNull() && !q.Fields(0).IsNull() && !q.Fields(1).IsNull())
            valid = q.Fields(0).AsInteger() < q.Fields(2).AsInteger() || q.Fields(1).AsInteger() > q.Fields(3).AsInteger();
        q.Close();
    }
    if (!valid)
        throw Exception(Format(ItemText::INVALID_PARENT.Text(), {parent}));
}

void TdmItem::CheckUnits()
{
    TDataSet& d = dstItem();
    const QString u1 = S(d, "UNIT1");
    const QString u[2] = {S(d, "UNIT2"), S(d, "UNIT3")};
    const char* ratios[2] = {"RATIO2", "RATIO3"};
    for (int i = 0; i < 2; ++i) {
        // The second and third units are optional and checked independently; a third may be given
        // without a second.
        if (u[i].isEmpty())
            continue;
        if (u1.isEmpty())
            Required(ItemText::UNIT1.Text());
        if (d.FieldByName(QLatin1String(ratios[i]))->IsNull())
            throw Exception(Format(MSG_ERROR_EMPTY.Text(), {ItemText::RATIO.Text()}));
        // Letter case does not make a unit different: "PCS" and "pcs" are the same.
        if (u[i].compare(u1, Qt::CaseInsensitive) == 0)
            throw Exception(ItemText::UNIT_SAME_AS_DEFAULT.Text());
        const Currency r = C(d, ratios[i]);
        if (r < Currency())
            throw Exception(Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {ItemText::RATIO.Text()}));
        // A ratio of 0 could not be converted, and one of 1 would be the first unit again; 12 or
        // 0.5 passes.
        if (r == Currency() || r == Currency(1))
            throw Exception(Format(ItemText::CANNOT_CONTAIN.Text(), {ItemText::RATIO.Text(), QStringLiteral("0 / 1")}));
    }
    if (!u[0].isEmpty() && !u[1].isEmpty() && u[0].compare(u[1], Qt::CaseInsensitive) == 0)
        throw Exception(ItemText::UNIT_EXISTS.Text());
}

void TdmItem::ClearUnusedFields()
{
    TDataSet& d = dstItem();
    const int type = d.FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger();
    // Figures left over from a time when the item was an inventory part must not be stored with
    // the other types.
    if (type != 0) {
        for (const char* f : {"QUANTITY", "COST", "QTYCONTROL"})
            d.FieldByName(QLatin1String(f))->SetAsCurrency(Currency());
        d.FieldByName(QStringLiteral("INVENTORYGROUP"))->Clear();
    }
    if (d.FieldByName(QStringLiteral("DEFSTANDARDCOST"))->IsNull())
        d.FieldByName(QStringLiteral("DEFSTANDARDCOST"))->SetAsCurrency(Currency());
    if (d.FieldByName(QStringLiteral("WAREHOUSEID"))->IsNull())
        d.FieldByName(QStringLiteral("WAREHOUSEID"))->SetAsInteger(0);
    // The accounts a type does not use are emptied, so that no leftover of an earlier type keeps
    // referring to the chart of accounts.
    if (type == 1)
        d.FieldByName(QStringLiteral("COGSGLACCNT"))->Clear();
    if (type == 2)
        for (const char* f : {"INVENTORYGLACCNT", "SALESRETGLACCNT", "PURCHASERETGLACCNT", "GOODSTRANSITACCNT", "COGSGLACCNT"})
            d.FieldByName(QLatin1String(f))->Clear();
    // CheckUnits has already refused a second or third unit without a first, so what can still be
    // left here are their ratios.
    if (S(d, "UNIT1").isEmpty())
        for (const char* f : {"UNIT2", "UNIT3", "RATIO2", "RATIO3"})
            d.FieldByName(QLatin1String(f))->Clear();
    // Serial numbers cannot be demanded for an item that does not manage them.
    if (d.FieldByName(QStringLiteral("MANAGESN"))->AsInteger() == 0)
        d.FieldByName(QStringLiteral("FORCESN"))->SetAsInteger(0);
}

void TdmItem::BeforePostWork(TIBSQL& q, bool inserting)
{
    // Keep the card's opening-balance entries as they are before anything here can fail, so that
    // a failed save (a check refused, a row another clerk holds) puts back what the clerk typed.
    FOBBackup.clear();
    // Copied by value: the list holds pointers to entries that the save goes on changing, and the
    // copies have to stay as typed.
    for (const auto& e : FOBList)
        FOBBackup.push_back(*e);
    FOBBackupEntryCount = FOB.EntryCount;
    FOBBackupLoadedCount = FOB.LoadedCount;
    TDataSet& d = dstItem();
    // Items made by the program itself (FIsAutoInsert) need no right to create items.
    if (inserting && !FIsAutoInsert && !ItemRight(&TUserPrivilageValues::ITEMC))
        throw Exception(MSG_CANNOT_INSERT.Text());
    if (!inserting && !ItemRight(&TUserPrivilageValues::ITEME))
        throw Exception(MSG_CANNOT_EDIT.Text());
    // The row is locked and compared again here, since a record already in edit state makes
    // EditItem return without looking.
    if (!inserting)
        CheckNotChangedByOther(q);
    else {
        // A new item takes its place in the item tree: another user's new or moved item not yet
        // committed holds the tree, which is said plainly before anything is written.
        try {
            FIndentUpdate.SetDatabase(q);
            FIndentUpdate.Bean()->GetRoot(); // the first item of a company makes the tree's root
            FIndentUpdate.Bean()->LockTree();
        } catch (const EIBError& e) {
            // A unique-key error counts as a held tree too: it can come from two users making the
            // first root at the same time. Other errors pass on unchanged.
            if (!IsRowHeldError(e) && !e.HasGDSCode(IBErrorCodes::UniqueKeyViolation) && !e.HasGDSCode(IBErrorCodes::NoDup))
                throw;
            throw Exception(Format(MSG_ERROR_INDENTLOCK.Text(), {ItemText::ITEM.Text()}));
        }
    }
    // SUBITEM follows from whether a parent is given, and is set before the checks because
    // CheckRequiredFields reads it.
    if (S(d, "PARENTITEM").isEmpty())
        d.FieldByName(QStringLiteral("SUBITEM"))->SetAsInteger(0);
    else
        d.FieldByName(QStringLiteral("SUBITEM"))->SetAsInteger(1);
    CheckRequiredFields(q, inserting);
    if (!IsValidDiscountFormula(S(d, "DISCPC")))
        throw Exception(ItemText::DISCOUNT_OVER.Text());
    const int type = d.FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger();
    const bool quickSetup = FMode == 2 || FQuickSetupGrid != -2;
    // Called with false, so it fills empty fields and replaces nothing. It has to run before
    // CheckRequiredAccounts, which would otherwise refuse an account that the defaults can supply.
    if (quickSetup || (type == 0 && S(d, "INVENTORYGLACCNT").isEmpty() && !IsReserved(S(d, "ITEMNO"))))
        ApplyDefaultAccounts(false);
    CheckRequiredAccounts();
    CheckAccounts(q, inserting);
    CheckUnits();
    ClearUnusedFields();
    if (type == 0) {
        const Currency qty = C(d, "QUANTITY"), cost = C(d, "COST");
        // Quantity and cost must both be given or both be zero: 5 with 0 asks for the cost, 0 with
        // 12 asks for the quantity, and 0 with 0 means no opening balance.
        if (qty * cost == Currency() && !(qty == Currency() && cost == Currency())) {
            if (cost == Currency())
                Fire(OnFocusCost);
            Required(cost == Currency() ? ItemText::COST.Text() : ItemText::QUANTITY.Text());
        }
        // A control quantity alone is no opening balance (one stored is removed by clearing both).
        if (qty == Currency() && cost == Currency() && C(d, "QTYCONTROL").Raw() > 0 && FOB.EntryCount <= 1 &&
            FOB.TotalQty * FOB.AverageCost == Currency())
            throw Exception(Format(MSG_ERROR_EMPTY.Text(), {ItemText::QUANTITY.Text() + QLatin1Char(' ') +
                                                            ItemText::AND_WORD.Text() + QLatin1Char(' ') +
                                                            ItemText::COST.Text()}));
        // A new opening balance is booked in the home currency: an inventory account kept in
        // another currency takes none.
        if (qty != Currency() && (FOB.LoadedCount == 0 || FOB.EntryCount > FOB.LoadedCount) &&
            !S(d, "INVENTORYGLACCNT").isEmpty()) {
            ExecSQLValues(q, QStringLiteral("select CurrencyId, AccountType from GLAccnt where GLAccount = ?"),
                          {S(d, "INVENTORYGLACCNT")});
            // For an account type outside this list, or an account without a currency, the home
            // currency is assumed and the booking is allowed.
            const bool ownCurrency = !q.Eof() && !q.Fields(0).IsNull() && !q.Fields(1).IsNull() &&
                                     QList<int>{6, 7, 8, 10, 13, 14, 15}.contains(q.Fields(1).AsInteger());
            const int currency = ownCurrency ? q.Fields(0).AsInteger() : 0;
            q.Close();
            const bool foreign = ownCurrency && !IsHomeCurrency(q, currency);
            if (foreign)
                throw Exception(Format(ItemText::CANNOT_CREATE.Text(), {STR_Opening_Balance.Text()}) + QLatin1Char('\r') +
                                Format(MSG_ITEMACCOUNTINCORRECT.Text(), {STR_INVACC.Text(), S(d, "ITEMNO"),
                                                                         QStringLiteral("Default")}));
        }
        // A suspended item takes no opening stock.
        if (inserting && !(qty == Currency() && cost == Currency()) &&
            d.FieldByName(QStringLiteral("SUSPENDED"))->AsInteger() != 0)
            throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {ItemText::ITEM.Text() + QLatin1Char(' ') + S(d, "ITEMNO")}));
    }
    // A branch already set is kept; without company data the field stays null.
    if (inserting && d.FieldByName(QStringLiteral("BRANCHCODEID"))->IsNull() && GetCompanyData())
        d.FieldByName(QStringLiteral("BRANCHCODEID"))->SetAsInteger(GetCompanyData()->NativeBranchCodeID);
}

void TdmItem::StoreCardOpeningBalance(TIBSQL& q, bool inserting)
{
    TDataSet& d = dstItem();
    const QString no = S(d, "ITEMNO");
    if (FOB.ItemNo != no) {
        // A new item has nothing stored: the lines typed into its opening-balance window are its own.
        FOB.ItemNo = no;
        if (!inserting)
            FOB.Load(q, FOBList);
    }
    const bool inventory = d.FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger() == 0;
    if (!inventory) {
        // An item that keeps no stock has no opening balance, however its lines were split
        // before its type was changed.
        FEntriesEdited = false;
        // A count of 0 differs from LoadedCount, which is how AfterPostWork notices that stored
        // entries have to go. With nothing stored there is nothing to remove, and emptying the
        // list is enough.
        if (FOB.LoadedCount > 0)
            FOB.SetEntryCount(0);
        else
            FOBList.clear();
        return;
    }
    // Lines edited in their own window, or more than one of them, are the real data. The card then
    // shows a total and an average, and writing those back would merge the lines into one.
    if (FEntriesEdited || FOB.EntryCount > 1)
        return;
    const Currency qty = C(d, "QUANTITY");
    const Currency cost = C(d, "COST");
    // A control quantity counts goods the quantity and cost bring in: without both it is refused,
    // never dropped.
    if (C(d, "QTYCONTROL") > Currency() && (qty == Currency() || cost == Currency()))
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {qty == Currency() && cost == Currency() ? ItemText::QUANTITY_AND_COST.Text()
                                                        : qty == Currency()                   ? ItemText::QUANTITY.Text()
                                                                                              : ItemText::COST.Text()}));
    // Both figures cleared on the card mean that the opening balance is to be removed.
    if (qty == Currency() && cost == Currency()) {
        if (FOB.LoadedCount > 0)
            FOB.SetEntryCount(0);
        else
            FOBList.clear();
        return;
    }
    if (qty == Currency())
        throw Exception(ItemText::ZERO_QUANTITY.Text());
    if (cost == Currency()) {
        Fire(OnFocusCost);
        throw Exception(ItemText::ZERO_COST.Text());
    }
    TDetailOB e;
    // The card stands for entry number 1, the single entry it can show.
    e.EntryNo = 1;
    // A card without a date books on the company's start date, and one without a warehouse in the
    // first one. If there is none either, -1 is left and the entry is refused.
    e.Date = FCardAsOf == TDateTime() ? CompanyStartDate(q) : FCardAsOf;
    e.WarehouseID = FCardWarehouseID >= 0 ? FCardWarehouseID : FirstWarehouse(q);
    if (e.WarehouseID < 0)
        Required(ItemText::MULTI_OB.Text());
    e.Quantity = qty;
    e.UnitCost = cost;
    e.QuantityControl = C(d, "QTYCONTROL");
    // An existing entry is updated in place and not replaced, so that it can be compared with what
    // was loaded and stored as a change.
    if (FOBList.empty()) {
        ItemOB::TOpeningBalance::AddDetail(FOBList, e);
    } else {
        ItemOB::TItemOpeningBalance::UpdateDetail(FOBList, e);
    }
    FOB.SetEntryCount(1);
}

void TdmItem::AfterPostWork(TIBSQL& q, bool inserting)
{
    TDataSet& d = dstItem();
    const QString no = S(d, "ITEMNO");
    // A number brought by the caller leaves the counter alone; otherwise the saved number is
    // reported to it as used.
    if (inserting && !FOwnNumber) {
        TActivityNumber_Item numbers;
        numbers.SaveNextNumber(&q, no, true);
    }
    if (FPictureChanged) {
        // A cleared picture leaves no picture and an empty format name.
        ExecSQLValues(q, QStringLiteral("update ITEM set LOGO = ?, FORMAT_LOGO = ? where ITEMNO = ?"),
                      {FPicture.isEmpty() ? QVariant() : QVariant(FPicture),
                       QVariant(FPictureFormat.isEmpty() ? QString::fromLatin1("") : FPictureFormat), no});
    }
    // A new number alone is reason enough: the rules are filed under the item number and have to
    // move with it, even when the list itself was not touched.
    if (FCommissionsChanged || (!inserting && !FStoredNo.isEmpty() && FStoredNo != no)) {
        // Deletes under the new and the stored number, then writes the list anew; with no stored
        // number the new one stands in both places.
        ExecSQLValues(q, QStringLiteral("delete from ItemComission where ItemNo = ? or ItemNo = ?"),
                      {no, FStoredNo.isEmpty() ? no : FStoredNo});
        for (int id : FCommissions)
            ExecSQLValues(q, QStringLiteral("insert into ItemComission (ItemNo, ComissionID) values (?, ?)"), {no, id});
        q.Close();
    }
    // Must run before the comparison below, since it turns the card's figures into the entry that
    // is compared.
    StoreCardOpeningBalance(q, inserting);
    // Either the number of entries differs from what was loaded or one of them was altered. An
    // item saved with just a new description skips the whole posting.
    bool changed = FOB.EntryCount != FOB.LoadedCount;
    for (int i = 0; i < FOB.EntryCount && i < int(FOBList.size()); ++i)
        changed = changed || ItemOB::TItemOpeningBalance::IsDetailChanged(*FOBList[size_t(i)]);
    if (!FOBList.empty() && changed) {
        for (int i = 0; i < FOB.EntryCount && i < int(FOBList.size()); ++i) {
            const TDetailOB& e = *FOBList[size_t(i)];
            // The whole set must be complete, but the date is tested for changed entries alone, so
            // an old entry does not block a change to another one.
            if (e.Quantity == Currency() || e.UnitCost == Currency() || e.WarehouseID < 0)
                throw Exception(ItemText::CHECK_OPENING_BALANCE.Text());
            if (ItemOB::TItemOpeningBalance::IsDetailChanged(e))
                CheckOpeningBalanceDate(q, e.Date);
        }
        // Each entry is an inventory adjustment, printed with the adjustments' form.
        if (!HasAdjustmentTemplate(q))
            throw Exception(Format(ItemText::CREATE_TEMPLATE_FIRST.Text(), {TypeItemAdjustment.Text()}));
        const QString equity = EquityAccount(q);
        if (equity.isEmpty())
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("Opening Balance Equity")}));
        try {
            FOB.Save(q, FOBList, equity, UserID());
        } catch (const EAbort& e) {
            // This abort means missing serial numbers. With a form attached it goes up to
            // SaveItem, which opens the window for them; without one, as in an import, it becomes
            // an error that names the item.
            if (e.Message() != QLatin1String(SerialNumbersMissing))
                throw;
            // The window that takes the numbers opens once the save is undone (SaveItem).
            if (OnShowOBForm)
                throw;
            throw Exception(Format(ProjectResourceString::MSG_SNHASNOTCOMPLETELYENTERED.Text(), {no}));
        }
        // The card's figures follow what is stored.
        FOB.Load(q, FOBList);
        // Written by a statement of its own: quantity and cost are the total and average of the
        // entries, known just now that they are saved, after the record itself was posted.
        ExecSQLValues(q, QStringLiteral("update Item set Quantity = ?, Cost = ?, QtyControl = ? where ItemNo = ?"),
                      {QVariant::fromValue(FOB.TotalQty), QVariant::fromValue(FOB.AverageCost),
                       QVariant::fromValue(FOB.TotalQtyControl), no});
        FEntriesEdited = false;
    }
    if (inserting)
        ExecSQLValues(q, QStringLiteral("update company set TotalItemCount = coalesce(TotalItemCount, 0) + 1"));
    // An item sold in more than one unit switches the company's units on.
    if (!S(d, "UNIT2").isEmpty() || !S(d, "UNIT3").isEmpty()) {
        // The switch is an extra, and its failure must not undo the item's save. The statement is
        // closed so that the audit below can use it.
        try {
            EnableCompanyFeatureFlag(q, 2);
        } catch (const std::exception&) {
            q.Close();
        }
    }
    // The card's change in the audit trail, inside the save (the item's description and number as
    // they were and became): a new item names its own history row.
    if (IsAuditTriggerActive(q)) {
        TPostAudit_Item audit;
        audit.SetUserID(UserID());
        if (!inserting) {
            audit.SetOldDescription(FStoredDescription.left(TPostAudit::NameLength));
            audit.SetOldNumber(FStoredNo);
        }
        audit.SetNewDescription(S(d, "ITEMDESCRIPTION").left(TPostAudit::NameLength));
        audit.SetNewNumber(no);
        // A new item passes its own transaction number, an edit passes -1.
        WriteAuditTrail(audit, q, inserting ? TPostAudit::amNew : TPostAudit::amEdit,
                        inserting ? d.FieldByName(QStringLiteral("TRANSACTIONID"))->AsInteger() : -1);
    }
}

void TdmItem::SaveRolledBack()
{
    // The entries and both counts are restored together: AfterPostWork compares the counts, and a
    // count from the failed attempt would make the next save see the wrong changes.
    FOBList.clear();
    for (const TDetailOB& e : FOBBackup)
        ItemOB::TOpeningBalance::AddDetail(FOBList, e);
    FOB.EntryCount = FOBBackupEntryCount;
    FOB.LoadedCount = FOBBackupLoadedCount;
}

void TdmItem::SaveItem()
{
    TDataSet& item = dstItem();
    // Noted before the save, which changes the state once it succeeds.
    const bool inserting = item.State() == TDataSetState::dsInsert;
    for (int attempt = 0;; ++attempt) {
        try {
            Save();
            break;
        } catch (const EAbort& e) {
            // An entry without its serial numbers: the save is undone, the window for them opens.
            if (e.Message() != QLatin1String(SerialNumbersMissing) || !OnShowOBForm)
                throw;
            OnShowOBForm();
            // The save has not happened even though the window was shown, so the caller still gets
            // an abort, which carries no message.
            throw EAbort();
        } catch (const Exception&) {
            // Another user's new item took the number this one was given: the next free one.
            const QString no = S(item, "ITEMNO");
            // Tries again just for a new item whose collision was on the key, which is still being
            // inserted and still has the number handed out by the counter; a number typed by the
            // clerk is not replaced behind his back. After 20 renumberings the error goes out.
            if (!inserting || !KeyTakenAtPost() || item.State() != TDataSetState::dsInsert || FGivenNumber.isEmpty() ||
                no != FGivenNumber || attempt >= 20) {
                // A number another item has: the number is what to change.
                if (KeyTakenAtPost())
                    Fire(OnItemNoSetFocus);
                throw;
            }
            TIBSQL& q = SQL();
            TActivityNumber_Item numbers;
            // Marks the taken number as used, so that the search goes on behind it: with 1005
            // taken, 1006 may be next.
            numbers.SaveNextNumber(&q, no, true);
            const QString next = NextItemNumber(q);
            // The same number again would fail again, so the original error is raised.
            if (next == no)
                throw;
            FGivenNumber = next;
            item.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(next);
        }
    }
    // Cleared after success alone, since a failed save must keep the new picture and the number
    // for the next attempt.
    FPictureChanged = false;
    FGivenNumber.clear();
    FOwnNumber = false;
    // A caller that saves many items can do without the reload; the snapshot then stays as it was
    // before the save.
    if (!FReloadAfterSave)
        return;
    // The record as stored now (the opening balance and the tree may have changed it).
    Refresh();
    RememberStoredState();
    RefreshCommissions();
}

bool TdmItem::IsItemInUse(const QString& itemNo)
{
    TIBSQL& q = SQL();
    static const char* const tables[][2] = {
        {"Item", "ParentItem"}, {"GroupDet", "ItemNo"},    {"PODet", "ItemNo"},       {"SODet", "ItemNo"},
        {"ARInvDet", "ItemNo"}, {"APItmDet", "ItemNo"},    {"WTranDet", "ItemNo"},    {"MtrlAdjDet", "MaterialNo"},
        {"WOExecutionDet", "ItemNo"}, {"WOExecutionMat", "ItemNo"}, {"WOFormula", "ItemNo"}, {"WorkOrderDet", "ItemNo"},
        {"CancelWOEDet", "ItemNo"}, {"CancelWOEMat", "ItemNo"}, {"BOM", "ItemNo"},  {"BOMMATDET", "MaterialNo"},
        {"ItAdjDet", "ItemNo"}};
    for (const auto& t : tables) {
        const QString table = QLatin1String(t[0]);
        // A table that the database does not have is skipped instead of failing the query. The
        // catalog keeps the names in capitals.
        if (!SelectExists(q, QStringLiteral("select 1 from rdb$relations where rdb$relation_name = ?"), {table.toUpper()}))
            continue;
        QString sql = QStringLiteral("select first 1 1 from %1 where %2 = ?").arg(table, QLatin1String(t[1]));
        // The adjustments that hold the item's own opening balance are no use of it, as DeleteItem
        // removes them with the item. This condition has a second parameter, so the number is
        // added once more below.
        if (table == QLatin1String("ItAdjDet"))
            sql += QStringLiteral(" and ItemAdjID not in (select ItemAdjID from ItemOBList where ItemNo = ?)");
        QVariantList values{itemNo};
        if (table == QLatin1String("ItAdjDet"))
            values << itemNo;
        if (SelectExists(q, sql, values))
            return true;
    }
    // Last, the stock history: a movement counts unless it is an adjustment ('A') that belongs to
    // the item's opening balance.
    return SelectExists(q,
                        QStringLiteral("select first 1 1 from ItemHist h where h.ItemNo = ? and (h.TxType <> 'A' or "
                                       "h.InvoiceID not in (select ItemAdjID from ItemOBList where ItemNo = ?))"),
                        {itemNo, itemNo});
}

void TdmItem::DeleteItem()
{
    TDataSet& d = dstItem();
    if (!d.Active() || d.Eof() || d.State() == TDataSetState::dsInsert)
        return;
    // Group items have a delete right of their own, apart from that of other items.
    const bool grouping = d.FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger() == 3;
    if (!ItemRight(grouping ? &TUserPrivilageValues::GROUPINGD : &TUserPrivilageValues::ITEMD))
        throw Exception(MSG_NOTALLOW_DELETE.Text());
    TIBSQL& q = SQL();
    // Copied now, as the messages, the delete history and the audit need them after the row is
    // gone.
    const QString no = S(d, "ITEMNO");
    const QString description = S(d, "ITEMDESCRIPTION");
    if (SelectExists(q, QStringLiteral("select 1 from Item where ParentItem = ?"), {no}))
        throw Exception(MSG_DELETE_CHILD_FIRST.Text() + QLatin1Char('!'));
    if (IsItemInUse(no))
        throw Exception(Format(ItemText::ITEM_IN_USE.Text(), {ItemText::ITEM.Text() + QStringLiteral(": ") + description}));
    const int transactionID = d.FieldByName(QStringLiteral("TRANSACTIONID"))->AsInteger();
    try {
        // In the savepoint the deletions succeed or fail as one, without undoing what else the
        // transaction holds; this matters when a caller works in it too.
        RunInSavepoint(q, [&] {
            // Changes nothing but locks the row, so that an item held by another user fails here
            // before something has been deleted.
            ExecSQLValues(q, QStringLiteral("update Item set ItemDescription = ItemDescription where ItemNo = ?"), {no});
            ItemOB::TItemOpeningBalance ob;
            ob.ItemNo = no;
            // The opening balance goes while the item still exists, along with the adjustments
            // that IsItemInUse has left out of account.
            ob.DeleteAll(q, UserID());
            for (const char* t : {"ItemHist_Update", "ItemHist_Recalc", "ItemBalance", "ItemBalanceWarehouse", "ItemComission"})
                if (SelectExists(q, QStringLiteral("select 1 from rdb$relations where rdb$relation_name = ?"),
                                 {QString::fromLatin1(t).toUpper()}))
                    ExecSQLValues(q, QStringLiteral("delete from %1 where ItemNo = ?").arg(QLatin1String(t)), {no});
            // The history must go before the serial numbers, since the subselect finds it through
            // them.
            ExecSQLValues(q, QStringLiteral("delete from SNHistory where SNID in (select SNID from SerialNumbers where ItemNo = ?)"),
                          {no});
            ExecSQLValues(q, QStringLiteral("delete from SerialNumbers where ItemNo = ?"), {no});
            // A group item's members go with it.
            ExecSQLValues(q, QStringLiteral("delete from GROUPDET where GROUPNO = ?"), {no});
            // The node leaves the tree while its row can still be read.
            FIndentUpdate.DeleteNode(q, no);
            ExecSQLValues(q, QStringLiteral("delete from Item where ItemNo = ?"), {no});
            AddDeleteHistory(q, d.FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger() == 3 ? 16 : 15,
                             GetCompanyData() ? GetCompanyData()->NativeBranchCodeID : 0, no, UserID(), transactionID);
            ExecSQLValues(q, QStringLiteral("update company set TotalItemCount = coalesce(TotalItemCount, 0) - 1"));
            if (IsAuditTriggerActive(q)) {
                TPostAudit_Item audit;
                audit.SetUserID(UserID());
                audit.SetOldDescription(description.left(TPostAudit::NameLength));
                audit.SetOldNumber(no);
                WriteAuditTrail(audit, q, TPostAudit::amDelete, -1);
            }
        });
    } catch (const EIBError& e) {
        if (IsRowHeldError(e))
            throw Exception(FormatEditedByOtherMsg(STR_ITEM.Text(), no));
        // A posting of the item that another user has not committed yet still refers to it.
        if (e.HasGDSCode(IBErrorCodes::ForeignKey))
            throw Exception(Format(ItemText::ITEM_IN_USE.Text(), {ItemText::ITEM.Text() + QStringLiteral(": ") + description}));
        throw;
    }
    // A module working in a caller's transaction does not commit; whether the deletion stands is
    // then the caller's decision.
    if (OwnTransaction() && OwnTransaction()->InTransaction())
        OwnTransaction()->CommitRetaining();
    // The number is cleared before the refresh, so that the module does not go on pointing at a
    // deleted item.
    SetSItemNo(QString());
    FOBList.clear();
    FOB.Reset();
    Refresh();
}

QString TdmItem::NormalisePictureFormat(const QString& format)
{
    QString f = format;
    // Accepts the format with or without a dot and in either case: ".jpg" becomes "JPG". Empty
    // text is returned as it is and the caller decides; "png" is refused.
    f.remove(QLatin1Char('.'));
    f = f.toUpper();
    if (f.isEmpty())
        return f;
    static const QStringList accepted{QStringLiteral("BMP"), QStringLiteral("ICO"), QStringLiteral("WMF"),
                                      QStringLiteral("EMF"), QStringLiteral("JPG"), QStringLiteral("JPEG")};
    if (!accepted.contains(f))
        throw Exception(Format(ItemText::NOT_VALID_PICTURE.Text(), {f}));
    return f;
}

void TdmItem::LoadItemPictureFromFile(const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString format = NormalisePictureFormat(info.suffix());
    if (format.isEmpty() || !info.isFile())
        throw Exception(ItemText::PICTURE_NOT_READABLE.Text());
    // Tested before the file is read, so a huge file does not fill the memory. The message rounds
    // up to whole kilobytes: 2049 bytes are shown as 3.
    if (info.size() > MaxPictureBytes)
        throw Exception(Format(ItemText::PICTURE_TOO_LARGE.Text(),
                               {QString::number((info.size() + 1023) / 1024), QString::number(MaxPictureBytes / 1024)}));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(ItemText::PICTURE_NOT_READABLE.Text());
    const QByteArray bytes = file.readAll();
    if (format != QLatin1String("WMF") && format != QLatin1String("EMF")) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        // "JPG" is passed under the name that Qt's reader knows, "jpeg"; the other formats need
        // just small letters.
        QImageReader reader(&buffer, format == QLatin1String("JPG") ? QByteArray("jpeg") : format.toLower().toLatin1());
        if (reader.read().isNull())
            throw Exception(ItemText::PICTURE_NOT_READABLE.Text());
        // A JPEG cut short still decodes (the missing part grey): its image data must end.
        if (format.startsWith(QLatin1String("JP"))) {
            // The end is searched from the last scan on, because an end marker further up, such as
            // that of an embedded preview, would not show that the picture itself is complete.
            const qsizetype scan = bytes.lastIndexOf(QByteArray("\xFF\xDA", 2));
            if (scan < 0 || bytes.indexOf(QByteArray("\xFF\xD9", 2), scan) < 0)
                throw Exception(ItemText::PICTURE_NOT_READABLE.Text());
        }
    } else if (!IsMetafile(bytes, format == QLatin1String("EMF"))) {
        throw Exception(ItemText::PICTURE_NOT_READABLE.Text());
    }
    // Reached after the checks, so a refused file leaves the record and the old picture as they
    // were.
    TDataSet& d = dstItem();
    if (d.State() != TDataSetState::dsInsert && d.State() != TDataSetState::dsEdit)
        d.Edit();
    d.FieldByName(QStringLiteral("FORMAT_LOGO"))->SetAsString(format);
    FPicture = bytes;
    FPictureFormat = format;
    // The bytes wait in FPicture, and AfterPostWork writes them during the save because of this
    // mark.
    FPictureChanged = true;
}

void TdmItem::ClearItemPicture()
{
    TDataSet& d = dstItem();
    if (d.State() != TDataSetState::dsInsert && d.State() != TDataSetState::dsEdit)
        d.Edit();
    d.FieldByName(QStringLiteral("FORMAT_LOGO"))->SetAsString(QString());
    FPicture.clear();
    FPictureFormat.clear();
    // An empty picture with the mark set makes AfterPostWork store null, which removes the old
    // one.
    FPictureChanged = true;
}

QString TdmItem::ListSelectText(bool withSearch) const
{
    const bool quick = FMode == 2;
    // The quantity on hand comes with the rows from the item balances; a parent item shown with
    // quantity sums its branch. Not shown, it is not read at all.
    QString quantity = QStringLiteral("cast(0 as numeric(18,4))");
    // Quick setup shows the figure kept in the item itself and does not sum the history.
    if (quick)
        quantity = QStringLiteral("a.QUANTITY");
    else if (FShowQuantity && FListFilter.ShowQtyOnParent)
        quantity = QStringLiteral("coalesce(case when a.RGT - a.LFT > 1 then (select sum(h.QUANTITY) from ITEM c join "
                                  "ITEMHIST h on h.ITEMNO = c.ITEMNO where c.LFT >= a.LFT and c.RGT <= a.RGT) else "
                                  "(select sum(h.QUANTITY) from ITEMHIST h where h.ITEMNO = a.ITEMNO) end, 0)");
    else if (FShowQuantity)
        quantity = QStringLiteral("coalesce((select sum(h.QUANTITY) from ITEMHIST h where h.ITEMNO = a.ITEMNO), 0)");
    // The four type names come as parameters, so the list shows them in the program's language.
    // The casts give them a type, which Firebird cannot derive for a parameter in a select list.
    QString sql = QStringLiteral(
        "select a.ITEMNO, a.ITEMDESCRIPTION, case a.ITEMTYPE when 0 then cast(:T0 as varchar(40)) when 1 then "
        "cast(:T1 as varchar(40)) when 2 then cast(:T2 as varchar(40)) when 3 then cast(:T3 as varchar(40)) else '' end "
        "ITEMTYPENAME, a.UNIT1, a.UNITPRICE, %1 QTY");
    sql = sql.arg(quantity);
    if (quick)
        sql += QStringLiteral(
            ", a.ITEMTYPE, a.TAXCODES, a.PTAXCODES, a.COST, a.QTYCONTROL, a.UNIT2, a.UNIT3, a.RATIO2, a.RATIO3, "
            "a.WAREHOUSEID, DW.NAME DEFWHNAME, (select count(*) from ITEM c where c.PARENTITEM = a.ITEMNO) CHILDCOUNT, "
            "ob.ADJDATE, ob.WAREHOUSEID OBWAREHOUSEID, ob.NAME OBWAREHOUSENAME, "
            "(select count(*) from ITEMOBLIST o where o.ITEMNO = a.ITEMNO) COUNTOB");
    else
        // The tax codes and whether the item has sub-items, for the e-invoice export; the tree
        // bounds tell the latter without a read per row.
        // (and the type, for the commands of an inventory part).
        sql += QStringLiteral(", a.TAXCODES, a.ITEMTYPE, case when a.RGT - a.LFT > 1 then 1 else 0 end CHILDCOUNT");
    sql += QStringLiteral(" from ITEM a");
    // The inner select picks one opening adjustment per item, the first by number. A plain join
    // would repeat an item once for every entry it has; COUNTOB tells how many there are.
    if (quick)
        sql += QStringLiteral(" left outer join WAREHS DW on DW.WAREHOUSEID = a.WAREHOUSEID "
                              "left outer join (select o.ITEMNO, j.ADJDATE, j.WAREHOUSEID, w.NAME from ITEMOBLIST o "
                              "join ITEMADJ j on j.ITEMADJID = o.ITEMADJID left outer join WAREHS w on w.WAREHOUSEID = "
                              "j.WAREHOUSEID where j.ITEMADJID = (select first 1 o2.ITEMADJID from ITEMOBLIST o2 join "
                              "ITEMADJ j2 on j2.ITEMADJID = o2.ITEMADJID where o2.ITEMNO = o.ITEMNO order by j2.ADJNO)) ob "
                              "on ob.ITEMNO = a.ITEMNO");
    if (quick) {
        // With a type chosen the grid shows items without children, whose bounds differ by 1. A
        // negative type shows parents as well; the hidden root is left out in both cases.
        if (FQuickSetupType >= 0)
            sql += QStringLiteral(" where a.ItemType = %1 and (a.Rgt - a.Lft) = 1 and ((a.IsRoot = 0) or (a.IsRoot is NULL))")
                       .arg(FQuickSetupType);
        else
            sql += QStringLiteral(" where (1=1) and ((a.IsRoot = 0) or (a.IsRoot is NULL))");
    } else {
        // The filter gets the same expression that the column shows, so a condition on the
        // quantity agrees with the figure on the screen.
        sql += QStringLiteral(" where ") + FListFilter.Condition(quantity);
    }
    // Joined with "and", which is why both branches above must have written a "where".
    if (withSearch)
        sql += QStringLiteral(" and (upper(a.ITEMNO) containing upper(:SEARCH) or upper(a.ITEMDESCRIPTION) containing upper(:SEARCH))");
    return sql + QLatin1Char(' ') + FListOrder.Text();
}

void TdmItem::OpenList(const QString& search, bool showSuspended)
{
    // The choice stays in the filter and so applies to later calls without this argument, too.
    FListFilter.Suspended = showSuspended ? TItemListFilter::AnySuspended : TItemListFilter::NotSuspended;
    OpenList(search);
}

void TdmItem::OpenList(const QString& search)
{
    TIBQuery& l = *FList;
    // Closed before the statement and its parameters are replaced.
    l.Close();
    l.SetDatabase(Database());
    l.SetTransaction(WorkTransaction());
    if (!WorkTransaction()->InTransaction())
        WorkTransaction()->StartTransaction();
    // A search of blanks is no search. The parameter is set below just when the statement has it,
    // so both places must test the same text.
    const QString text = search.trimmed();
    l.SetSQLText(ListSelectText(!text.isEmpty()));
    l.ParamByName(QStringLiteral("T0")).SetAsString(ItemText::TYPE_INVENTORY.Text());
    l.ParamByName(QStringLiteral("T1")).SetAsString(ItemText::TYPE_NON_INVENTORY.Text());
    l.ParamByName(QStringLiteral("T2")).SetAsString(ItemText::TYPE_SERVICE.Text());
    l.ParamByName(QStringLiteral("T3")).SetAsString(ItemText::TYPE_GROUPING.Text());
    if (!text.isEmpty())
        l.ParamByName(QStringLiteral("SEARCH")).SetAsString(text);
    // Bounds of -1 mark an item without a place in the tree, set by SetFilterItemNo; it is then
    // filtered by its number, and the statement has this extra parameter.
    if (FMode != 2 && FListFilter.Lft == -1 && FListFilter.Rgt == -1)
        l.ParamByName(QStringLiteral("FILTERITEMNO")).SetAsString(FListFilter.SingleItemNo);
    l.Open();
}

void TdmItem::SetListTypes(const QList<int>& types)
{
    // Sets the four flags anew, so a type left out of the list is switched off: 0 and 2 show
    // inventory parts and services.
    for (int t = 0; t < 4; ++t)
        FListFilter.Types[t] = types.contains(t);
}

void TdmItem::ResetFilters()
{
    FListFilter.Reset(FLargeItemFile);
    // With the quantity not shown, ListSelectText puts a constant 0 in its place, and a filter
    // that hides zero quantities would leave the list empty.
    if (!FShowQuantity)
        FListFilter.HideZero = false;
}

void TdmItem::ApplyFilter(bool refresh)
{
    // Caption and filter mark are brought up to date even when the list itself is not to be read
    // again.
    const bool filtered = FListFilter.IsFiltered();
    const QString caption = filtered ? STR_ITEMS.Text() + QLatin1Char(' ') + STR_SFiltered.Text() : STR_ITEMS.Text();
    if (OnSetCaptionForm)
        OnSetCaptionForm(caption);
    if (OnSetFilter)
        OnSetFilter(filtered);
    if (refresh)
        OpenList();
}

void TdmItem::SetIsShowQuantity(bool v)
{
    FShowQuantity = v;
    // The same rule as in ResetFilters. Showing the quantity again does not bring the zero filter
    // back, and the list is not reopened here.
    if (!v)
        FListFilter.HideZero = false;
}

void TdmItem::ExportItemsForTaxInvoice(const QString& fileName)
{
    TaxUnit::TExportItem exporter;
    exporter.SetSeparator(QStringLiteral(","));
    QStringList lines{exporter.GetHeader()};
    TDataSet& ds = tblList();
    // Spares the screen the walk through the rows; the destructor of Restore undoes it on every
    // way out, an exception included.
    ds.DisableControls();
    const TBookmark place = ds.Active() ? ds.GetBookmark() : InvalidBookmark;
    struct Restore {
        TDataSet& DataSet;
        TBookmark Place;
        ~Restore()
        {
            // A destructor must not throw while another exception is on its way, so a failed jump
            // back to the old row is ignored and the controls are still switched on.
            try {
                if (Place != InvalidBookmark && DataSet.BookmarkValid(Place))
                    DataSet.GotoBookmark(Place);
            } catch (...) {
            }
            DataSet.EnableControls();
        }
    } restore{ds, place};
    if (ds.Active())
        for (ds.First(); !ds.Eof(); ds.Next()) {
            // Left out are items without a sales tax code and items with sub-items.
            if (ds.FieldByName(QStringLiteral("TAXCODES"))->AsString().trimmed().isEmpty() ||
                ds.FieldByName(QStringLiteral("CHILDCOUNT"))->AsInteger() != 0)
                continue;
            exporter.SetItemCode(ds.FieldByName(QStringLiteral("ITEMNO"))->AsString());
            exporter.SetPersonName(ds.FieldByName(QStringLiteral("ITEMDESCRIPTION"))->AsString());
            exporter.SetUnitPrice(ds.FieldByName(QStringLiteral("UNITPRICE"))->AsCurrency());
            lines << exporter.GetRow();
        }
    // Put in place only once whole: a file that cannot be written leaves nothing behind.
    QString error;
    if (TaxUnit::SaveTaxFile(fileName, lines, error) != TaxUnit::TTaxFileWrite::Written)
        throw EInOutError(Format(ItemListText::WRITE_FAILED.Text(), {fileName, error}));
}

void TdmItem::SetItemOrder(int kind)
{
    // Only stored, to take effect when the list is next opened; ToggleTreeOrder reopens it at
    // once.
    FListOrder.Set(kind);
}

void TdmItem::ToggleTreeOrder()
{
    FListOrder.ToggleTree();
    OpenList();
}

QList<TdmItem::TFilterItem> TdmItem::QueryItemFilters()
{
    QList<TFilterItem> items;
    // The first entry stands for all items and has an empty number, which SetFilterItemNo takes as
    // no filter.
    TFilterItem all;
    all.Description = STR_ALL_FOR_CBO.Text();
    items << all;
    TIBSQL& q = SQL();
    // Ordered by the left bound, a parent comes right before its branch, so the indent level is
    // enough to show the list as a tree.
    ExecSQLValues(q, QStringLiteral("select ITEMNO, ITEMDESCRIPTION, LFT, RGT, coalesce(INDENTLEVEL, 0) from ITEM "
                                    "where (ISROOT is null or ISROOT = 0) order by LFT, ITEMNO"));
    for (; !q.Eof(); q.Next()) {
        TFilterItem i;
        i.ItemNo = q.Fields(0).AsString();
        i.Description = q.Fields(1).AsString();
        const bool bounded = !q.Fields(2).IsNull() && !q.Fields(3).IsNull();
        i.Lft = bounded ? q.Fields(2).AsInteger() : -1;
        i.Rgt = bounded ? q.Fields(3).AsInteger() : -1;
        i.IndentLevel = q.Fields(4).AsInteger();
        items << i;
    }
    q.Close();
    return items;
}

void TdmItem::SetFilterItemNo(const QString& itemNo)
{
    FListFilter.SingleItemNo.clear();
    // Bounds of 0 and 0 mean no filter, -1 and -1 the single item named in SingleItemNo, and other
    // values a whole branch. An unknown number leaves the filter off.
    FListFilter.Lft = FListFilter.Rgt = 0;
    if (!itemNo.isEmpty()) {
        TIBSQL& q = SQL();
        ExecSQLValues(q, QStringLiteral("select LFT, RGT from ITEM where ITEMNO = ?"), {itemNo});
        if (!q.Eof()) {
            if (q.Fields(0).IsNull() || q.Fields(1).IsNull()) {
                FListFilter.Lft = FListFilter.Rgt = -1;
                FListFilter.SingleItemNo = itemNo;
            } else {
                FListFilter.Lft = q.Fields(0).AsInteger();
                FListFilter.Rgt = q.Fields(1).AsInteger();
            }
        }
        q.Close();
    }
    if (OnDoRunFilters)
        OnDoRunFilters();
}

QList<QPair<int, QString>> TdmItem::QueryItemCategories()
{
    // The entry for all categories has the number -1.
    QList<QPair<int, QString>> categories{{-1, STR_ALL_FOR_CBO.Text()}};
    TIBSQL& q = SQL();
    ExecSQLValues(q, QStringLiteral("select CATEGORYID, NAME from ITEMCATEGORY order by NAME"));
    for (; !q.Eof(); q.Next())
        categories << qMakePair(q.Fields(0).AsInteger(), q.Fields(1).AsString());
    q.Close();
    return categories;
}

void TdmItem::SetFilterCategory(int categoryID)
{
    FListFilter.CategoryID = categoryID;
    if (OnDoRunFilters)
        OnDoRunFilters();
}

void TdmItem::CheckAccounts(TIBSQL& q, bool inserting)
{
    TDataSet& d = dstItem();
    const int type = d.FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger();
    const QString no = S(d, "ITEMNO");
    const bool reserved = IsReserved(no);
    struct Use {
        const char* field;
        TResString* caption;
        int expected;    // the type the account usually has; 0 any (only cash/bank refused)
        bool applies;
        int changeTag;   // 1-4: refused to change once the item has history
        const char* combo;   // the box a refusal or warning of the account focuses
    };
    // Checked in this order, so the first row with a problem is the one reported. What the field
    // of INVENTORYGLACCNT means depends on the type: an expense account (19) for type 1, an
    // inventory account (9) for type 0.
    const Use uses[] = {
        {"SALESGLACCNT", &ItemText::ACC_SALES, 17, true, 0, "Sales"},
        {"COGSGLACCNT", &ItemText::ACC_COGS, 18, true, 2, "COGS"},
        {"INVENTORYGLACCNT", type == 1 ? &ItemText::ACC_EXPENSE : &ItemText::ACC_INVENTORY, type == 1 ? 19 : 9,
         type == 0 || type == 1, 1, "Inventory"},
        {"UNBILLEDACCOUNT", &ItemText::ACC_UNBILLED, 14, true, 0, "UnBilled"},
        {"GOODSTRANSITACCNT", &ItemText::ACC_GOODS_IN_TRANSIT, type == 0 ? 9 : 0, type != 2, 4, "GIT"},
        {"SALESRETGLACCNT", &ItemText::ACC_SALES_RETURN, 0, type != 2, 0, "SalesRet"},
        {"SALESDISCOUNTACCNT", &ItemText::ACC_SALES_DISCOUNT, 0, true, 0, "SalesDisc"},
        {"PURCHASERETGLACCNT", &ItemText::ACC_PURCHASE_RETURN, 0, type == 0 || type == 1, 3, "PurRet"},
    };
    const auto focus = [this](const Use& u) {
        if (OnFocusAccountCombo)
            OnFocusAccountCombo(QString::fromLatin1(u.combo));
    };
    const QString equity = EquityAccount(q);
    const QString oldNo = inserting ? QString() : d.FieldByName(QStringLiteral("ITEMNO"))->OldValue().toString();
    for (const Use& u : uses) {
        TField* f = d.FieldByName(QLatin1String(u.field));
        const QString account = f->AsString().trimmed();
        // Empty accounts pass here, as CheckRequiredAccounts has already asked for those the type
        // needs.
        if (account.isEmpty() || !u.applies)
            continue;
        // An inventory part kept on the opening-balance equity would book its opening balance from
        // an account to itself.
        if (type == 0 && u.changeTag == 1 && account == equity && !reserved)
            throw Exception(Format(ItemText::ACC_OB_EQUITY.Text(), {STR_ACCNTNO.Text() + account}));
        const TItemRunReads::TAccount chart = ChartAccount(q, account);
        const bool found = chart.Found;
        const int accountType = chart.Type;
        const bool suspended = chart.Suspended;
        const bool parent = chart.Parent;
        // The work-in-process and purchase-variance defaults take no item's postings.
        RefuseSpecialAccount(account, chart.WipInventory, chart.Variance, false);
        if (!found)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {ItemText::ACC_GL_ACCOUNT.Text() + QLatin1Char(' ') + account}));
        if (parent)
            throw Exception(Format(ItemText::ACC_PARENT.Text(), {account}));
        if (suspended)
            throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {ItemText::ACC_GL_ACCOUNT.Text() + QLatin1Char(' ') + account}));
        // An account of an item with history keeps what it was opened with.
        if (!inserting && u.changeTag > 0) {
            const QString before = f->OldValue().toString().trimmed();
            // The history is still filed under the stored number while the item is being renamed.
            const QString item = oldNo.isEmpty() ? no : oldNo;
            // Setting an account that was empty is allowed. With tag 4 just movements of type 'SD'
            // block a change; with the other tags every movement blocks it except the adjustments
            // of the item's own opening balance.
            if (!before.isEmpty() && before != account &&
                SelectExists(q,
                             u.changeTag == 4
                                 ? QStringLiteral("select first 1 1 from ItemHist where ItemNo = ? and TxType = 'SD'")
                                 : QStringLiteral("select first 1 1 from ItemHist where ItemNo = ? and (TxType <> 'A' or "
                                                  "InvoiceID not in (select ItemAdjID from ItemOBList where ItemNo = ?))"),
                             u.changeTag == 4 ? QVariantList{item} : QVariantList{item, item}))
                throw Exception(Format(ItemText::ACC_CHANGE_HISTORY.Text(),
                                       {(u.changeTag == 1 ? ItemText::ACC_INVENTORY : *u.caption).Text(), account, item}));
        }
        if (reserved) {
            // The reserved items book against the opening-balance equity: another account is
            // warned about (not the COGS and goods-in-transit accounts, which they do not use).
            const bool equityUse = u.changeTag != 2 && u.changeTag != 4;
            if (equityUse && !equity.isEmpty() && account != equity) {
                focus(u);
                if (OnWarningRangeData &&
                    !OnWarningRangeData(Format(ItemText::ACC_USUALLY.Text(), {u.caption->Text(), STR_Opening_Balance.Text()})))
                    Abort();
            }
            // The usual account types are not asked of a reserved item.
            continue;
        }
        // The box is focused before the refusal or the question, so the clerk sees which account
        // is meant. An expected type of 0 leaves type 7 as the single reason.
        if (accountType == 7 || (u.expected != 0 && accountType != u.expected))
            focus(u);
        if (accountType == 7)
            throw Exception(Format(ItemText::ACC_CANNOT_BE_USED.Text(),
                                   {ItemText::ACC_CASH_BANK.Text() + QStringLiteral(" (") + u.caption->Text() + QLatin1Char(')')}));
        // An unusual type is a question and not an error: without a callback, as in an import, it
        // is accepted, and a "no" ends the save without a further message.
        if (u.expected != 0 && accountType != u.expected && OnWarningRangeData) {
            const TResString& expected = u.expected == 17   ? ItemText::ACC_TYPE_REVENUE
                                         : u.expected == 18 ? ItemText::ACC_TYPE_COGS
                                         : u.expected == 9  ? ItemText::ACC_TYPE_INVENTORY
                                         : u.expected == 19 ? ItemText::ACC_TYPE_EXPENSE
                                                            : ItemText::ACC_TYPE_OTHER_LIABILITY;
            // The unbilled account is the billed side of a receipt of goods: its warning says so.
            const TResString& warning = u.expected == 14 ? ItemText::ACC_UNBILLED_USUALLY : ItemText::ACC_USUALLY;
            if (!OnWarningRangeData(Format(warning.Text(), {u.caption->Text(), expected.Text()})))
                Abort();
        }
    }
}

void TdmItem::CheckOpeningBalanceDate(TIBSQL& q, TDateTime date)
{
    // CHECK_PERIOD gets month and year. Results 1 to 3 refuse the date, 4 asks when a form is
    // attached and otherwise lets it pass, and other results accept it.
    const int res = SelectInteger(q, QStringLiteral("SELECT RES FROM CHECK_PERIOD(?, ?)"), {MonthOfDate(date), YearOfDate(date)});
    switch (res) {
    case 1: throw Exception(MSG_EROR_FISCAL_YEAR.Text());
    case 2: throw Exception(Format(MSG_ERROR_DATA_RANGE_2.Text(), {ItemText::AS_OF_DATE.Text()}));
    case 3: throw Exception(Format(MSG_ERROR_DATA_RANGE_1.Text(), {ItemText::AS_OF_DATE.Text()}));
    case 4:
        if (OnWarningRangeData && !OnWarningRangeData(Format(MSG_WARN_DATA_RANGE_3.Text(), {ItemText::AS_OF_DATE.Text()})))
            Abort();
        break;
    default: break;
    }
}

// Another user changed the chart of accounts: an item being entered loses each account that is
// no longer a leaf, unsuspended account of the chart (the sales and sales-discount accounts of
// every item, the stock-side and sales-return accounts of all but services, the COGS account
// of inventory parts), and the card reads its account lists again.
void TdmItem::EventAlert(const QString& eventName)
{
    if (eventName != QLatin1String("GL_ACCOUNT") || FMode == 1)
        return;
    TDataSet& d = dstItem();
    // A record that is merely shown is left alone; changing it would start an edit that nobody
    // asked for.
    if (d.Active() && (d.State() == TDataSetState::dsEdit || d.State() == TDataSetState::dsInsert)) {
        const int type = d.FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger();
        const std::pair<const char*, bool> fields[] = {
            {"SALESGLACCNT", true},        {"SALESDISCOUNTACCNT", true}, {"INVENTORYGLACCNT", type != 2},
            {"SALESRETGLACCNT", type != 2}, {"PURCHASERETGLACCNT", type != 2}, {"GOODSTRANSITACCNT", type != 2},
            {"COGSGLACCNT", type == 0}};
        TGoneValues gone(Database(), WorkTransaction());
        for (const auto& [name, applies] : fields) {
            TField* f = d.FieldByName(QLatin1String(name));
            // The conditions match what CheckAccounts accepts: in the chart, not suspended,
            // without sub-accounts and not the root. A cleared account that the type needs is
            // asked for again by CheckRequiredAccounts at the next save.
            if (applies && !f->IsNull() &&
                gone.Gone(f->AsString().trimmed(),
                          "select 1 from GLAccnt g where g.GLAccount = ? and coalesce(g.Suspended, 0) = 0 and "
                          "coalesce(g.IsRoot, 0) = 0 and not exists (select 1 from GLAccnt c where c.ParentAccount = "
                          "g.GLAccount)"))
                f->Clear();
        }
    }
    // Told even when no item is being edited, since the account lists on the card are out of date
    // either way.
    if (OnAccountsChanged)
        OnAccountsChanged();
}
