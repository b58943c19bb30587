/*
 * Holds one job-costing sheet in memory and stores it: the header in MFSHT, item lines in
 * MFSHTDET, expense lines in MFSHTGL, with item history and a balanced journal beside them.
 * OpenJobCost resets the state and starts a new sheet or reads a stored one. The setters pass
 * through BeginEdit, which locks a stored sheet and reads it again, and they clear a line's Stored
 * and Posted marks. Posting a line checks and numbers it; SaveJobCost posts what is left and
 * writes the sheet inside a savepoint, and SaveAndCommit commits it. FLines is the sheet as the
 * clerk sees it, FStoredLines as the database has it, and stock, cost and history work compare the
 * two.
 */
#include "manufacturing/JobCostDM.h"

#include "core/LockConflictUnit.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDefAccount.h"
#include "core/DocumentStatements.h"
#include "core/UtilityDialog.h"
#include "core/UtilityEvents.h"
#include "core/UtilityItem.h"
#include "core/UtilityMasterRecord.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/CompanyData.h"
#include "core/UtilityTransHistory.h"
#include "core/UtilitySerialNumber.h"
#include "core/UtilityText.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "ledger/RecurringInvoice.h"
#include "manufacturing/JobCostText.h"
#include "model/xml/NvXMLDocument.h"
#include "model/xml/StoredDocumentFields.h"
#include "posting/ItemUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "inventory/StockText.h"
#include "settings/Registry.h"

#include <QtCore/QSet>
#include <QtCore/QVariant>
#include <algorithm>
#include <optional>
#include <map>
#include <set>
#include <tuple>

using namespace ProjectResourceString;
namespace JT = JobCostText;

namespace {
// The kind of transaction a job-costing sheet is registered as.
constexpr int JobCostHistoryKind = 115;
} // namespace

namespace {

// The element names of a memorized sheet. MemorizedDocument writes them and CopyFromMemorized
// looks for them, passing over nodes of another name, so a renamed element would make lines of
// documents already stored disappear without a message.
const QString JcSheetElement = QStringLiteral("MFSHT");
const QString JcItemElement = QStringLiteral("ITEMLINE");
const QString JcExpenseElement = QStringLiteral("EXPENSELINE");
// These names serve twice: as the columns WriteRows fills in MFSHTDET and as the elements of a
// memorized item line. Their order is the index into Reserved, and LoadLines reads the same ten
// columns by position.
const char* const JcReservedNames[10] = {"ITEMRESERVED1", "ITEMRESERVED2", "ITEMRESERVED3", "ITEMRESERVED4",
                                         "ITEMRESERVED5", "ITEMRESERVED6", "ITEMRESERVED7", "ITEMRESERVED8",
                                         "ITEMRESERVED9", "ITEMRESERVED10"};
// The memorized-transaction type of job-costing sheets.
constexpr int JobCostMemorizeType = 115;

QVariant JcCur(Currency v) { return QVariant::fromValue(v); }
QVariant JcDay(TDateTime d) { return QVariant::fromValue(d); }
// An id of zero or below stands for "none" and is written as null: 7 stays 7, while 0 and -1
// become null. Warehouse ids are not passed through here and are written as they are.
QVariant JcID(int id) { return id > 0 ? QVariant(id) : QVariant(); }
// Empty text is stored as null, so an emptied description or note leaves a null column and not an
// empty string.
QVariant JcText(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// The preferences the sheet follows (all off when none are loaded).
struct TJcPrefs {
    // When off, a line is given warehouse 0 as it is added or takes its item, and stock messages
    // show an empty warehouse name.
    bool MultiWarehouse = false;
    // When on, a line keeps its own warehouse, proposed from the item. When off while several
    // warehouses are in use, the sheet's warehouse counts for its lines; see LineWarehouse.
    bool WarehousePerItem = false;
    // When off, a shortage refuses the line, and RecheckStock looks again after the history is
    // written. When on, a shortage is at most a question to the clerk and RecheckStock does
    // nothing.
    bool WarehouseQtyCanBeNegative = false;
    // Decides whether lines copied from a memorized sheet take the department kept there; without
    // it they stay with the department of the sheet.
    bool MultiDepartment = false;
};
// Read afresh at each call and returned as a copy, so a changed preference counts from the next
// check on, even while a sheet is open.
TJcPrefs Prefs()
{
    TJcPrefs r;
    if (const TPreferenceData* p = GetPreferenceData()) {
        r.MultiWarehouse = p->MultiWarehouse;
        r.WarehousePerItem = p->WarehousePerItem;
        r.WarehouseQtyCanBeNegative = p->WarehouseQtyCanBeNegative;
        r.MultiDepartment = p->MultiDepartment;
    }
    return r;
}

// Revenue, cost of goods sold, expense, other expense and other income keep a line's department
// and project on their side of the journal; every other kind takes none.
bool KeepsCostCentre(int accountType) { return accountType >= 17 && accountType <= 21; }

} // namespace

// The quantity in the item's first unit, which stock, cost and history work with. 3 boxes at a
// ratio of 12 give 36; a ratio of 0 counts as no conversion, so 3 stays 3 and does not become 0.
Currency TJobCostItemLine::BaseQuantity() const
{
    return UnitRatio.Raw() == 0 ? Quantity : Quantity * UnitRatio;
}

// ------------------------------------------------------------------ opening

TdmJobCost::TdmJobCost(QObject* owner, int userID, int sheetID, TIBTransaction* transaction, TIBDatabase* database)
    : TEnteredDocumentSession(owner, userID, transaction, database, true), FInitialSheetID(sheetID),
      FNumbering(std::make_unique<TActivityNumber_JobCosting>()), FItemPost(std::make_unique<TPostItem_JC>())
{
    // A proposed number taken by another clerk meanwhile is replaced; the form may ask first.
    AskBeforeRenumbering(*FNumbering, OnConfirmNumberChange);
}

// The listener's callback holds a pointer to this object, so its events are given up before the
// object goes. FEvents is null when the module was connected without event registration.
TdmJobCost::~TdmJobCost()
{
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

TActivityNumber& TdmJobCost::Numbering() { return *FNumbering; }

// The order matters: the session is connected before the rights are read, and the listener is made
// before the sheet is opened, because TakeFingerprint and RegisterSheetEvents have nothing to do
// without one. A second call keeps the listener it finds. A negative initial id opens a new sheet.
void TdmJobCost::ConnectDatabase()
{
    ConnectSession();
    ReadDocumentRights(QStringLiteral("select JOBCOSTINGC, JOBCOSTINGE from USERS where USERID = ?"));
    if (IsRegisterEvent && !FEvents)
        FEvents = NewDocumentListener(this, FDatabase, {QStringLiteral("JOB_COSTING")},
                                      [this](const QString& name) { EventAlert(name); });
    OpenJobCost(FInitialSheetID);
}

// ---- other users' work

// The listener follows the open sheet by its own name; its alert (also after this module's own
// save) marks the sheet, and the next change of it compares it with what was opened.
void TdmJobCost::RegisterSheetEvents()
{
    // The mark is cleared even without a listener, since the sheet has just been read when this
    // runs.
    FSheetStale = false;
    if (!FEvents)
        return;
    QStringList names;
    // A new sheet has no committed row that others could change, so it listens without a name of
    // its own; SaveAndCommit registers again once the sheet is stored.
    if (!FNew)
        names << QStringLiteral("JOB_COSTING%1").arg(FSheet.MFID);
    ReplaceRecordEvents(FEvents, {QStringLiteral("JOB_COSTING")}, names, {QStringLiteral("JOB_COSTING")});
}

// The alert does no more than set a mark; reading the database waits until BeginEdit needs the
// answer. With sheet 42 open, JOB_COSTING42 counts, while the general JOB_COSTING and the events
// of other sheets are passed over.
void TdmJobCost::EventAlert(const QString& eventName)
{
    if (!FNew && eventName == QStringLiteral("JOB_COSTING%1").arg(FSheet.MFID))
        FSheetStale = true;
}

// Everything a save writes of the sheet, as committed now.
QString TdmJobCost::Fingerprint(int id)
{
    // The lines are read in SEQ order, so unchanged lines arrive in the same order at each
    // reading. The comparison sees just the columns named here: a change by another user in a
    // column that is not listed goes unnoticed.
    return DocumentFingerprint(Statement("stamp of sheet"),
                               QStringLiteral("select MFNO, SHEETDATE, DESCRIPTION, WIPACCOUNT, WAREHOUSEID, GLHISTID, FINISHED, "
                                              "TEMPLATEID, DEPTID, PROJECTID, ACCOUNTAMOUNT, ITEMAMOUNT from MFSHT where MFID = ?"),
                               Statement("stamp of lines"),
                               {QStringLiteral("select SEQ, ITEMNO, ITEMOVDESC, QUANTITY, ITEMUNIT, UNITRATIO, QTYCONTROL, MFDATE, "
                                               "WAREHOUSEID, DEPTID, PROJECTID, ITEMHISTID, COST from MFSHTDET where MFID = ? "
                                               "order by SEQ"),
                                QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT, GLDATE, NOTES, DEPTID, PROJECTID from MFSHTGL "
                                               "where MFID = ? order by SEQ")},
                               id);
}

// What the sheet is as committed when it is opened or saved, kept while its event is heard.
void TdmJobCost::TakeFingerprint()
{
    // An empty fingerprint is left when there is no listener or the sheet is new. That is enough,
    // because in both cases no event marks the sheet and the comparison is not reached.
    FOpenedFingerprint.clear();
    if (!FEvents || FNew)
        return;
    FOpenedFingerprint = Fingerprint(FSheet.MFID);
    FSQL->Close();
}

// Before the first change of a stored sheet its event marked: when another user changed it since it was opened,
// it is opened again as it is now (the current lines kept), the clerk is told (when the window
// asks for it) and the change is given up.
void TdmJobCost::ReloadIfChangedByOthers()
{
    // BeginEdit calls this while FModified is off, so opening the sheet again costs the clerk no
    // entries. An empty result means that the sheet's row is gone.
    const QString now = Fingerprint(FSheet.MFID);
    FSQL->Close();
    if (now.isEmpty())
        throw Exception(MSG_DATAHASDELETE.Text());
    // The module's own save raises the sheet's event too. The content then equals what
    // TakeFingerprint kept after the commit, so the mark is dropped and the change goes on.
    if (now == FOpenedFingerprint) {
        FSheetStale = false;
        return;
    }
    if (InformRefreshToUser)
        ShowTransactionChangedMsg(this);
    // OpenJobCost empties the lines and reads them again. Refreshed is set afterwards, so a caller
    // that catches the EAbort can tell a reload from a change the clerk gave up.
    OpenJobCost(FSheet.MFID);
    Refreshed = true;
    if (OnSheetReloaded)
        OnSheetReloaded();
    throw EAbort();
}

// The result is empty when the key cannot be opened, when nothing was kept, or when the kept text
// holds an apostrophe. StartNewSheet takes an empty result as nothing to propose.
QString TdmJobCost::ReadRememberedAccount()
{
    TRegistry reg;
    if (!reg.OpenKey(QStringLiteral("\\Software\\NVR\\KestrovaVer5\\JobCost"), true))
        return QString();
    const QString account = reg.ValueExists(QStringLiteral("Account")) ? reg.ReadString(QStringLiteral("Account")) : QString();
    return account.contains(QLatin1Char('\'')) ? QString() : account.trimmed();
}

// A key that cannot be opened is passed over in silence: what is lost is the proposal for the next
// new sheet, and a save must not fail over it.
void TdmJobCost::RememberAccount(const QString& account)
{
    TRegistry reg;
    if (reg.OpenKey(QStringLiteral("\\Software\\NVR\\KestrovaVer5\\JobCost"), true))
        reg.WriteString(QStringLiteral("Account"), account);
}

// The one way into a sheet: a negative id starts a new one, any other is read. The per-sheet
// caches (item facts, expense accounts, warehouse names) are emptied first, so master data changed
// meanwhile is read again. The fingerprint and the events come last because they need the sheet's
// id and FNew settled.
void TdmJobCost::OpenJobCost(int sheetID)
{
    StartTransaction();
    FNextNumber.Forget();
    FLines.clear();
    FExpenses.clear();
    FStoredLines.clear();
    FStoredExpenseSeqs.clear();
    FPendingQtyLines.clear();
    FItemFacts.clear();
    FExpenseAccounts.clear();
    FWarehouseNames.clear();
    FEditing = false;
    FSaving = false;
    FModified = false;
    FSheet = TJobCostSheet();
    if (sheetID < 0) {
        StartNewSheet();
    } else {
        ReadStoredSheet(sheetID);
        LoadLines();
        // Dates moved here do not set FModified, so a save without another change returns early
        // and the stored dates stay as they are.
        FollowLaterSheetDate();
        FNew = false;
        FHeaderStored = true;
        FStoredNumber = FSheet.MFNo;
        EnteredNumber = FSheet.MFNo;
        DoSetCaptionForm(STR_JOBFORM.Text() + QLatin1Char(' ') + FSheet.MFNo);
    }
    SetRelationID(QString::number(FSheet.MFID));
    TakeFingerprint();
    RegisterSheetEvents();
    if (OnSetBatchNo)
        OnSetBatchNo(EnteredNumber);
    if (OnSetFinishLabel)
        OnSetFinishLabel(FSheet.Finished != 0);
    // Finishing is offered for a stored sheet that is not finished and whose amount is not zero.
    if (OnSetFinishingBtn)
        OnSetFinishingBtn(!FNew && FSheet.Finished == 0 && AmountJC().Raw() != 0);
    NotifyTotals();
}

// Nothing is written here: the sheet gets its id and a proposed number, and its header row is
// inserted by the first save, which FHeaderStored = false tells it to do.
void TdmJobCost::StartNewSheet()
{
    TIBSQL& q = Statement("new sheet");
    FNew = true;
    FHeaderStored = false;
    FSheet.MFID = SelectInteger(q, QStringLiteral("Select MFShtID from GETMFSHTID"));
    EnteredNumber = FNumbering->GetNextNumber(&q);
    // The proposal is also kept as the stored number. SaveJobCost compares the two to see whether
    // a number was typed, and WriteNumberedHeader to see whether a taken number was the proposal.
    FStoredNumber = EnteredNumber;
    // Until the save the sheet carries a placeholder built from its id, such as #$57 for id 57.
    // SaveJobCost replaces it with the real number just before the header is written.
    FSheet.MFNo = QStringLiteral("#$") + QString::number(FSheet.MFID);
    FSheet.SheetDate = Date();
    FSheet.TemplateID = FPost.GetDefaultTemplateID(q);
    FNextLineSeq = FNextExpenseSeq = 1;
    // Zero says that no line was there when the sheet was opened, so with InsertOnly the lines of
    // a new sheet can still be edited.
    FLastLineSeqAtOpen = FLastExpenseSeqAtOpen = 0;
    FNewLineDate = FNewExpenseDate = FSheet.SheetDate;
    // The job cost account the workstation used last, when it may still be one.
    const QString remembered = ReadRememberedAccount();
    if (!remembered.isEmpty()) {
        // A remembered account that no longer passes the check is dropped without a message, and
        // the sheet starts with an empty job cost account. The statement is closed because the
        // exception may have left it open.
        try {
            CheckJobAccount(remembered);
            FSheet.WIPAccount = remembered;
        } catch (const std::exception&) {
            q.Close();
        }
    }
    DoSetCaptionForm(JT::NEW_JOB_COSTING.Text());
}

void TdmJobCost::ReadStoredSheet(int id)
{
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select MFNO, SHEETDATE, DESCRIPTION, WIPACCOUNT, WAREHOUSEID, GLHISTID, FINISHED, "
                                    "TEMPLATEID, DEPTID, PROJECTID, ACCOUNTAMOUNT from MFSHT where MFID = ?"),
                  {id});
    // No row means that the sheet was deleted after its id was taken, for instance between two
    // clicks on a list; the clerk is told so.
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    using StoredDocumentFields::CurAt;
    using StoredDocumentFields::IntAt;
    FSheet.MFID = id;
    FSheet.MFNo = q.Fields(0).AsString();
    FSheet.SheetDate = q.Fields(1).AsDateTime();
    FSheet.Description = q.Fields(2).AsString();
    FSheet.WIPAccount = q.Fields(3).AsString();
    FSheet.WarehouseID = IntAt(q, 4);
    // -1 marks a sheet without a journal id: SaveJobCost then takes a new one, and WriteHeader
    // would write it as null.
    FSheet.GLHistID = q.Fields(5).IsNull() ? -1 : q.Fields(5).AsInteger();
    FSheet.Finished = IntAt(q, 6);
    FSheet.TemplateID = IntAt(q, 7);
    FSheet.DeptID = IntAt(q, 8);
    FSheet.ProjectID = IntAt(q, 9);
    FSheet.AccountAmount = CurAt(q, 10);
    q.Close();
}

// The stored lines, each item line at the cost its item history carries.
void TdmJobCost::LoadLines()
{
    using StoredDocumentFields::CurAt;
    using StoredDocumentFields::IntAt;
    TIBSQL& q = *FSQL;
    FLines.clear();
    FExpenses.clear();
    // The columns are read by position below: the reserved texts are 17 to 26, the department
    // number 27, the project number 28 and ForceSN 29. A column put in the middle shifts them.
    // Warehouse, department and project are left joins, so a line without them is still loaded.
    ExecSQLValues(q, QStringLiteral("select d.SEQ, d.ITEMNO, d.ITEMOVDESC, d.ITEMUNIT, d.UNITRATIO, d.QUANTITY, d.QTYCONTROL, "
                                    "d.MFDATE, d.WAREHOUSEID, w.NAME, d.DEPTID, d.PROJECTID, d.ITEMHISTID, i.ITEMTYPE, "
                                    "i.INVENTORYGLACCNT, i.MANAGESN, (select c.COST from GET_COSTITEMJC(d.ITEMHISTID, 1) c), "
                                    "d.ITEMRESERVED1, d.ITEMRESERVED2, d.ITEMRESERVED3, d.ITEMRESERVED4, d.ITEMRESERVED5, "
                                    "d.ITEMRESERVED6, d.ITEMRESERVED7, d.ITEMRESERVED8, d.ITEMRESERVED9, d.ITEMRESERVED10, "
                                    "dp.DEPTNO, pr.PROJECTNO, i.FORCESN from MFSHTDET d inner join ITEM i on i.ITEMNO = d.ITEMNO left "
                                    "join WAREHS w on w.WAREHOUSEID = d.WAREHOUSEID left join DEPARTMENT dp on dp.DEPTID = "
                                    "d.DEPTID left join PROJECT pr on pr.PROJECTID = d.PROJECTID where d.MFID = ? order by "
                                    "d.MFDATE, d.SEQ"),
                  {FSheet.MFID});
    for (; !q.Eof(); q.Next()) {
        TJobCostItemLine l;
        l.Seq = q.Fields(0).AsInteger();
        l.ItemNo = q.Fields(1).AsString();
        l.Description = q.Fields(2).AsString();
        l.Unit = q.Fields(3).AsString();
        // A missing or zero ratio is read as 1, so quantities can be multiplied and divided by it.
        l.UnitRatio = q.Fields(4).IsNull() || CurAt(q, 4).Raw() == 0 ? Currency(1) : CurAt(q, 4);
        l.Quantity = CurAt(q, 5);
        l.QtyControl = CurAt(q, 6);
        l.Date = q.Fields(7).IsNull() ? FSheet.SheetDate : q.Fields(7).AsDateTime();
        l.WarehouseID = IntAt(q, 8);
        l.WarehouseName = q.Fields(9).AsString();
        l.DeptID = IntAt(q, 10);
        l.ProjectID = IntAt(q, 11);
        l.ItemHistID = q.Fields(12).IsNull() ? -1 : q.Fields(12).AsInteger();
        l.ItemType = IntAt(q, 13);
        l.InventoryAccount = q.Fields(14).AsString();
        l.ManageSN = IntAt(q, 15);
        l.Cost = CurAt(q, 16);
        for (int r = 0; r < 10; ++r)
            l.Reserved[size_t(r)] = q.Fields(17 + r).AsString();
        l.DeptNo = q.Fields(27).AsString();
        l.ProjectNo = q.Fields(28).AsString();
        l.ForceSN = IntAt(q, 29);
        // The item that the history row belongs to. When the clerk puts another item on the line,
        // ItemNo changes and this stays, which is how PostItemLine and SaveJobCost notice that the
        // row no longer fits.
        l.HistItemNo = l.ItemNo;
        l.SNChecked = true;
        // Stored means that the line is as the database has it; Posted means that it passed the
        // checks of PostItemLine. An edit clears both, while a moved sheet date clears Stored
        // alone.
        l.Stored = l.Posted = true;
        FLines.push_back(l);
    }
    q.Close();
    ExecSQLValues(q, QStringLiteral("select m.SEQ, m.GLACCOUNT, g.ACCOUNTNAME, m.GLAMOUNT, m.GLDATE, m.NOTES, m.DEPTID, "
                                    "m.PROJECTID, dp.DEPTNO, pr.PROJECTNO from MFSHTGL m inner join GLACCNT g on "
                                    "g.GLACCOUNT = m.GLACCOUNT left join DEPARTMENT dp on dp.DEPTID = m.DEPTID left join "
                                    "PROJECT pr on pr.PROJECTID = m.PROJECTID where "
                                    "m.MFID = ? order by m.GLDATE, m.SEQ"),
                  {FSheet.MFID});
    for (; !q.Eof(); q.Next()) {
        TJobCostExpenseLine e;
        e.Seq = q.Fields(0).AsInteger();
        e.Account = q.Fields(1).AsString();
        e.AccountName = q.Fields(2).AsString();
        e.Amount = CurAt(q, 3);
        e.Date = q.Fields(4).IsNull() ? FSheet.SheetDate : q.Fields(4).AsDateTime();
        e.Notes = q.Fields(5).AsString();
        e.DeptID = IntAt(q, 6);
        e.ProjectID = IntAt(q, 7);
        e.DeptNo = q.Fields(8).AsString();
        e.ProjectNo = q.Fields(9).AsString();
        e.Stored = e.Posted = true;
        FExpenses.push_back(e);
    }
    q.Close();
    FNextLineSeq = 1;
    FNewLineDate = FNewExpenseDate = FSheet.SheetDate;
    for (const TJobCostItemLine& l : FLines) {
        FNextLineSeq = std::max(FNextLineSeq, l.Seq + 1);
        FNewLineDate = std::max(FNewLineDate, l.Date);
    }
    FNextExpenseSeq = 1;
    for (const TJobCostExpenseLine& e : FExpenses) {
        FNextExpenseSeq = std::max(FNextExpenseSeq, e.Seq + 1);
        FNewExpenseDate = std::max(FNewExpenseDate, e.Date);
    }
    // The highest number present at opening. With InsertOnly, EditItemLine refuses lines up to
    // this number and lets later ones through.
    FLastLineSeqAtOpen = FNextLineSeq - 1;
    FLastExpenseSeqAtOpen = FNextExpenseSeq - 1;
}

// A sheet dated after every one of its lines (its date was moved on elsewhere) carries its lines
// to its own date: they are shown so and stored so with the sheet's next save, which posts them
// again at that date; a sheet given up keeps what is stored.
void TdmJobCost::FollowLaterSheetDate()
{
    if (FLines.empty() && FExpenses.empty())
        return;
    // Finds the latest date over both kinds of lines. The flag is needed because the date has no
    // meaning until the first line has been seen.
    TDateTime last;
    bool any = false;
    for (const TJobCostItemLine& l : FLines) {
        last = any ? std::max(last, l.Date) : l.Date;
        any = true;
    }
    for (const TJobCostExpenseLine& e : FExpenses) {
        last = any ? std::max(last, e.Date) : e.Date;
        any = true;
    }
    // With the sheet on the 10th and lines on the 3rd and the 7th, all of them move to the 10th.
    // One line on the 10th or later is enough to leave every date alone.
    if (!(last < FSheet.SheetDate))
        return;
    // Posted stays set, so the moved lines are written and booked again without passing the line
    // checks a second time. Clearing Stored is what puts them on the work list of the save.
    for (TJobCostItemLine& l : FLines) {
        l.Date = FSheet.SheetDate;
        l.Stored = false;
    }
    for (TJobCostExpenseLine& e : FExpenses) {
        e.Date = FSheet.SheetDate;
        e.Stored = false;
    }
    FNewLineDate = FNewExpenseDate = FSheet.SheetDate;
}

// The first change of a stored sheet holds its row and reads it again as committed: what its
// save takes back is what is stored now. After a refused commit the clerk's lines stay and only
// the hold and what is stored are taken again.
void TdmJobCost::BeginEdit()
{
    // A new sheet has no row to lock. The right to create is checked at its first change; once
    // FModified is set the test is not repeated.
    if (FNew) {
        if (!FModified)
            CheckCreateRight(FRightCreate);
        FModified = true;
        return;
    }
    // The row is already held and FStoredLines already filled, so the setters can call this before
    // each change at little cost.
    if (FEditing)
        return;
    if (!FRightEdit)
        throw Exception(MSG_CANNOT_EDIT.Text());
    Refreshed = false;
    // The comparison is made while nothing has been entered yet. After a refused commit the
    // clerk's lines are in memory, and opening the sheet again would throw them away.
    if (!FModified && FSheetStale)
        ReloadIfChangedByOthers();
    // A finished sheet is refused here on what is in memory and again below on the row as read
    // under the lock, since another clerk may have finished it in between. ResaveTx lets both
    // pass.
    if (FSheet.Finished != 0 && !ResaveTx)
        throw Exception(Format(MSG_ERROR_EDIT.Text(), {STR_DATA.Text()}));
    if (!FPost.LockRecord(*FSQL, FSheet.MFID, true))
        throw Exception(MSG_CANNOT_LOCKED.Text());
    FSQL->Close();
    // FModified without FEditing is the state after a refused commit: the entries are kept aside,
    // the stored sheet is read for comparison, and the entries are put back afterwards.
    const bool keepEntered = FModified;
    const std::vector<TJobCostItemLine> entered = FLines;
    const std::vector<TJobCostExpenseLine> enteredExpenses = FExpenses;
    const TJobCostSheet enteredSheet = FSheet;
    ReadStoredSheet(FSheet.MFID);
    if (FSheet.Finished != 0 && !ResaveTx) {
        // Rolling back lets go of the row lock just taken, so the finished sheet is not blocked
        // for others; a new transaction is begun for further reading.
        FTransaction->Rollback();
        StartTransaction();
        throw Exception(Format(MSG_ERROR_EDIT.Text(), {STR_DATA.Text()}));
    }
    LoadLines();
    // Copied before FollowLaterSheetDate moves any date, so that it holds the lines as they stand
    // in the database. Costs, stock and the take-back of history are worked out against this copy.
    FStoredLines = FLines;
    FStoredExpenseSeqs.clear();
    for (const TJobCostExpenseLine& e : FExpenses)
        FStoredExpenseSeqs.push_back(e.Seq);
    FollowLaterSheetDate();
    if (keepEntered) {
        FLines = entered;
        FExpenses = enteredExpenses;
        // The journal id is the one in the database, also when the entered sheet is put back,
        // because the journal to be replaced is the one stored under that id.
        const int glHistID = FSheet.GLHistID;
        FSheet = enteredSheet;
        FSheet.GLHistID = glHistID;
    }
    FEditing = true;
    FModified = true;
}

// Puts the cursor on the field, when the window offers that, and throws. It does not return, and
// callers count on it: the code after a call may assume that the check was passed.
void TdmJobCost::Fail(const std::function<void(const QString&)>& focus, const QString& field, const QString& message)
{
    if (focus)
        focus(field);
    throw Exception(message);
}

// ------------------------------------------------------------------ the sheet's fields

void TdmJobCost::SetSheetDate(TDateTime date)
{
    // An unchanged date returns before BeginEdit, so leaving the field does not lock the sheet.
    if (date == FSheet.SheetDate)
        return;
    BeginEdit();
    try {
        CheckTransactionPeriod(Statement("period"), STR_DATE.Text(), nullptr, date, false);
    } catch (...) {
        if (OnFocusSheetDate)
            OnFocusSheetDate();
        throw;
    }
    const TDateTime old = FSheet.SheetDate;
    if (!FNew && OnConfirm) {
        // Asked about are lines before the new date that were not on the old one. Moving from the
        // 5th to the 10th, a line on the 7th raises the question, a line on the 5th follows
        // without it, and a line on the 12th stays where it is.
        bool earlier = false;
        for (const TJobCostItemLine& l : FLines)
            earlier = earlier || (l.Date < date && l.Date != old);
        for (const TJobCostExpenseLine& e : FExpenses)
            earlier = earlier || (e.Date < date && e.Date != old);
        // A "no" ends in EAbort before any date has been changed. Without OnConfirm the lines
        // follow without a question.
        if (earlier && !OnConfirm(Format(JT::EARLIER_LINES.Text(), {FormatDateTime(QStringLiteral("d mmm yyyy"), old),
                                                                   FormatDateTime(QStringLiteral("d mmm yyyy"), date)}) +
                                  JT::CONTINUE_QUESTION.Text()))
            throw EAbort();
    }
    // Lines dated before the new date, or on the old one, follow it.
    for (TJobCostItemLine& l : FLines)
        if (l.Date < date || l.Date == old) {
            // The line stays Posted: it is not checked again, but with Stored cleared it is
            // written and booked at its new date. Its CostDate still holds the earlier date, which
            // makes the save work out its cost again.
            l.Date = date;
            l.Stored = false;
        }
    for (TJobCostExpenseLine& e : FExpenses)
        if (e.Date < date || e.Date == old) {
            e.Date = date;
            e.Stored = false;
        }
    // The dates proposed for the next new lines follow by the same rule as the lines themselves.
    if (FNewLineDate < date || FNewLineDate == old)
        FNewLineDate = date;
    if (FNewExpenseDate < date || FNewExpenseDate == old)
        FNewExpenseDate = date;
    FSheet.SheetDate = date;
}

void TdmJobCost::SetDescription(const QString& text)
{
    if (text == FSheet.Description)
        return;
    BeginEdit();
    // The text is cut to 2000 characters. The comparison above uses the uncut text, so the same
    // overlong text typed again counts as a change.
    FSheet.Description = text.left(2000);
}

// An emptied account is accepted here and refused by the save. A typed one is checked before
// BeginEdit, so a wrong account does not take the lock on the sheet.
void TdmJobCost::SetWIPAccount(const QString& account)
{
    const QString a = account.trimmed();
    if (a == FSheet.WIPAccount)
        return;
    if (!a.isEmpty()) {
        try {
            CheckJobAccount(a);
        } catch (...) {
            FSQL->Close();
            if (OnFocusWIPAcc)
                OnFocusWIPAcc();
            throw;
        }
    }
    // A stored sheet's account moves its journal: the sheet's date must be open for it.
    if (!FNew)
        CheckTransactionPeriod(Statement("period"), STR_DATE.Text(), nullptr, FSheet.SheetDate, false);
    BeginEdit();
    FSheet.WIPAccount = a;
}

// The job cost account: a leaf account of a kind a job collects its cost on, not an inventory
// part's inventory account, active, in the home currency, not a special default account.
void TdmJobCost::CheckJobAccount(const QString& account)
{
    // The account, what it is, whether an item keeps its stock on it and whether it is a default
    // account of production, in one read.
    TIBSQL& q = Statement("job account");
    // Each sub-select gives 1 or null, so "is not null" below reads as yes. Root accounts are left
    // out by the condition and come back as not found.
    ReadOneRow(q, QStringLiteral("select a.AccountType, a.Suspended, a.CurrencyID, (select DefaultCurrencyID from Company), "
                                 "(select first 1 1 from Item i where i.InventoryGLAccnt = a.GLAccount and i.Suspended = 0 and "
                                 "i.ItemType = 0), (select first 1 1 from DefAccnt d where d.GLAccount = a.GLAccount and d.Name "
                                 "= 'WIP_INVENTORY'), (select first 1 1 from DefAccnt d where d.GLAccount = a.GLAccount and "
                                 "d.Name = 'PO_VARIANT'), (select first 1 1 from GLAccnt c where c.ParentAccount = a.GLAccount) "
                                 "from GLAccnt a where a.GLAccount = ? and coalesce(a.IsRoot, 0) = 0"),
               {account});
    using StoredDocumentFields::IntAt;
    const bool found = !q.Eof();
    const int type = found ? IntAt(q, 0) : 0;
    const bool suspended = found && IntAt(q, 1) == 1;
    // The account counts as foreign when both its currency and the company's are known and differ;
    // an account without a currency passes.
    const bool foreign = found && !q.Fields(2).IsNull() && !q.Fields(3).IsNull() && IntAt(q, 2) != IntAt(q, 3);
    const bool itemAccount = found && !q.Fields(4).IsNull();
    const bool wip = found && !q.Fields(5).IsNull();
    const bool variance = found && !q.Fields(6).IsNull();
    const bool parent = found && !q.Fields(7).IsNull();
    q.Close();
    // The special accounts come first, before the messages for an unknown, suspended or unfit
    // account.
    RefuseSpecialAccount(account, wip, variance, false);
    if (!found)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {STR_ACCOUNT.Text() + QStringLiteral(" '") + account + QLatin1Char('\'')}));
    if (suspended)
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {QStringLiteral("GL Account '") + account + QLatin1Char('\'')}));
    // The kind, inventory account and currency tests can be switched off with IsCheckWIPAcc. The
    // tests for an unknown, suspended or parent account apply in either case.
    if (IsCheckWIPAcc) {
        // Accepted are the types 6, 9, 10 and 16 to 21. Type 17 passes, type 12 is refused, and an
        // accepted type is still refused when an item keeps its stock on the account.
        const bool kind = type == 6 || type == 9 || type == 10 || (type >= 16 && type <= 21);
        if (!kind || itemAccount)
            throw Exception(JT::INVALID_JOB_ACCOUNT.Text());
        if (foreign)
            throw Exception(Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_ACCOUNT.Text(), STR_DEFAULTCURRENCY.Text()}));
    }
    if (parent)
        TPostGL::RefuseParentAccount(account);
}

// The warehouse is checked before BeginEdit, so a refused one leaves the sheet unlocked and
// unchanged.
void TdmJobCost::SetWarehouseID(int id)
{
    if (id == FSheet.WarehouseID)
        return;
    CheckWarehouseSuspended(*FSQL, id);
    BeginEdit();
    FSheet.WarehouseID = id;
    // Without a warehouse per line every line leaves the sheet's warehouse.
    if (!Prefs().WarehousePerItem)
        for (TJobCostItemLine& l : FLines) {
            // Posted is cleared as well, so the save runs PostItemLine again and looks at the
            // stock in the new warehouse.
            l.WarehouseID = id;
            l.Stored = false;
            l.Posted = false;
        }
}

// The sheet's department goes on the job cost account's side of the journal and is the default for
// new lines; lines already there keep theirs. SetProjectID works the same way.
void TdmJobCost::SetDeptID(int id)
{
    if (id == FSheet.DeptID)
        return;
    BeginEdit();
    FSheet.DeptID = id;
}

void TdmJobCost::SetProjectID(int id)
{
    if (id == FSheet.ProjectID)
        return;
    BeginEdit();
    FSheet.ProjectID = id;
}

// Offers departments that are not suspended, have no sub-department and are not the root. The
// sheet's present one is added whatever its state, so a stored sheet still shows its choice.
std::vector<std::pair<int, QString>> TdmJobCost::Departments()
{
    std::vector<std::pair<int, QString>> rows;
    TIBSQL& q = Statement("departments");
    ExecSQLValues(q, QStringLiteral("select a.DeptID, a.DeptNo, a.DeptName from Department a where ((a.Suspended <> 1 or a.Suspended "
                                    "is null) and not exists (select SubDeptID from Department where SubDeptID = a.DeptID) and "
                                    "((a.IsRoot = 0) or (a.IsRoot is Null))) or a.DeptID = ? order by a.DeptNo"),
                  {FSheet.DeptID});
    for (; !q.Eof(); q.Next())
        rows.emplace_back(q.Fields(0).AsInteger(), q.Fields(1).AsString() + QStringLiteral(" - ") + q.Fields(2).AsString());
    q.Close();
    return rows;
}

// Offers projects that are neither suspended nor finished, are of type 0 and have no sub-project,
// together with the one the sheet already has, so a project finished later can still be shown.
std::vector<std::pair<int, QString>> TdmJobCost::Projects()
{
    std::vector<std::pair<int, QString>> rows;
    TIBSQL& q = Statement("projects");
    ExecSQLValues(q, QStringLiteral("select p.ProjectID, p.ProjectNo, p.ProjectName from Project p where (coalesce(p.Suspended, 0) = 0 "
                                    "and coalesce(p.Finished, 0) = 0 and coalesce(p.TypeOfProject, 0) = 0 and not exists (select 1 "
                                    "from Project c where c.ParentProjectID = p.ProjectID)) or p.ProjectID = ? order by p.ProjectNo"),
                  {FSheet.ProjectID});
    for (; !q.Eof(); q.Next())
        rows.emplace_back(q.Fields(0).AsInteger(), q.Fields(1).AsString() + QStringLiteral(" - ") + q.Fields(2).AsString());
    q.Close();
    return rows;
}

void TdmJobCost::SetTemplateID(int id)
{
    if (id == FSheet.TemplateID)
        return;
    BeginEdit();
    FSheet.TemplateID = id;
}

// Refuses an empty or blank job cost account and puts the cursor on it. SaveJobCost makes a
// similar test of its own before it writes.
void TdmJobCost::RequireJobAccount()
{
    if (!FSheet.WIPAccount.trimmed().isEmpty())
        return;
    if (OnFocusWIPAcc)
        OnFocusWIPAcc();
    throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_JOBACC.Text()}));
}

void TdmJobCost::CheckSheetPeriod()
{
    CheckTransactionPeriod(Statement("period"), STR_DATE.Text(), nullptr, FSheet.SheetDate, false);
}

// ------------------------------------------------------------------ item lines

int TdmJobCost::AppendItemLine()
{
    // On an untouched new sheet the period is checked before the first line, so the clerk hears of
    // a closed period before typing the lines and not at the save.
    if (FNew && !FModified)
        CheckTransactionPeriod(Statement("period"), STR_DATE.Text(), nullptr, FSheet.SheetDate, false);
    BeginEdit();
    TJobCostItemLine l;
    // The line has no number yet; PostItemLine gives it one. Until then SaveJobCost can tell an
    // abandoned empty line by its negative Seq and drop it.
    l.Date = FNewLineDate;
    l.DeptID = FSheet.DeptID;
    l.ProjectID = FSheet.ProjectID;
    l.DeptNo = DeptNoOf(l.DeptID);
    l.ProjectNo = ProjectNoOf(l.ProjectID);
    l.WarehouseID = Prefs().MultiWarehouse ? FSheet.WarehouseID : 0;
    FLines.push_back(l);
    return int(FLines.size()) - 1;
}

TJobCostItemLine& TdmJobCost::EditItemLine(int i)
{
    if (i < 0 || i >= int(FLines.size()))
        throw EAssertionFailed(QStringLiteral("Item line out of range"));
    TJobCostItemLine& l = FLines[size_t(i)];
    if (InsertOnly && l.Seq > 0 && l.Seq <= FLastLineSeqAtOpen)
        throw Exception(Format(MSG_ERROR_EDIT.Text(), {STR_DATA.Text()}));
    // A stored line is already booked at its present date, and changing it changes that booking,
    // so the period of that date must be open.
    if (!FNew && l.Stored)
        CheckTransactionPeriod(Statement("period"), STR_DATE.Text(), nullptr, l.Date, false);
    BeginEdit();
    // The line is looked up again and the reference above is not returned: BeginEdit can refill
    // FLines from the database, which leaves earlier references to its elements invalid.
    return FLines[size_t(i)];
}

// The item's facts the line takes and its checks, in one read (kept for the sheet while it is open);
// the hidden root of the item tree is no item.
const TdmJobCost::TItemFacts& TdmJobCost::ItemFacts(const QString& itemNo)
{
    // An unknown item is kept as well, with Found off, so asking for it again does not read the
    // database until the sheet is opened anew.
    if (const auto found = FItemFacts.find(itemNo); found != FItemFacts.end())
        return found->second;
    TIBSQL& q = Statement("item facts");
    ExecSQLValues(q, QStringLiteral("Select i.ItemDescription, i.ItemType, i.InventoryGLAccnt, i.Unit1, i.Suspended, i.WarehouseID, "
                                    "i.ManageSN, i.Reserved1, i.Reserved2, i.Reserved3, i.Reserved4, i.Reserved5, i.Reserved6, "
                                    "i.Reserved7, i.Reserved8, i.Reserved9, i.Reserved10, (select first 1 1 from Item c where "
                                    "c.ParentItem = i.ItemNo), g.AccountType, g.CurrencyID, (select DefaultCurrencyID from "
                                    "Company), (select w.Suspended from WareHS w where w.WarehouseID = i.WarehouseID), i.ForceSN from Item i "
                                    "left join GLAccnt g on g.GLAccount = i.InventoryGLAccnt Where i.ItemNo = ? and "
                                    "coalesce(i.IsRoot, 0) = 0"),
                  {itemNo});
    using StoredDocumentFields::IntAt;
    TItemFacts f;
    f.Found = !q.Eof();
    if (f.Found) {
        f.Line.ItemNo = itemNo;
        f.Line.Description = q.Fields(0).AsString();
        f.Line.ItemType = IntAt(q, 1);
        f.Line.InventoryAccount = q.Fields(2).AsString();
        f.Line.Unit = q.Fields(3).AsString();
        f.Suspended = IntAt(q, 4) == 1;
        f.WarehouseID = q.Fields(5).IsNull() ? 0 : IntAt(q, 5);
        f.WarehouseSuspended = IntAt(q, 21) == 1;
        f.Line.ManageSN = IntAt(q, 6);
        f.Line.ForceSN = IntAt(q, 22);
        for (int r = 0; r < 10; ++r)
            f.Line.Reserved[size_t(r)] = q.Fields(7 + r).AsString();
        f.Parent = !q.Fields(17).IsNull();
        const int accountType = IntAt(q, 18);
        // The currency is compared for these account types alone; for an account of another type,
        // or one without a currency, the flag stays off.
        const bool currencyTyped = accountType == 6 || accountType == 7 || accountType == 8 || accountType == 10 ||
                                   accountType == 13 || accountType == 14 || accountType == 15;
        f.ForeignInventoryAccount = !q.Fields(18).IsNull() && currencyTyped && !q.Fields(19).IsNull() && IntAt(q, 19) != IntAt(q, 20);
    }
    q.Close();
    return FItemFacts.emplace(itemNo, f).first->second;
}

void TdmJobCost::SetLineItemNo(int i, const QString& itemNo)
{
    // Empty text and the item already on the line change nothing, so leaving the cell keeps a
    // description, unit or warehouse the clerk had altered.
    const QString no = itemNo.trimmed();
    if (no.isEmpty() || no == FLines[size_t(i)].ItemNo)
        return;
    const QString caption = STR_ITEM.Text() + QStringLiteral(" \"") + no + QLatin1Char('"');
    const TItemFacts& f = ItemFacts(no);
    // The checks run from unknown item to foreign inventory account, and each one throws. All of
    // them come before EditItemLine, so a refused item leaves the line as it was.
    if (!f.Found)
        Fail(OnFocusGrid1, QStringLiteral("ITEMNO"), Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {caption}));
    if (f.Suspended)
        Fail(OnFocusGrid1, QStringLiteral("ITEMNO"), Format(MSG_ERROR_SUSPENDED.Text(), {caption}));
    if (f.Line.ItemType != 0)
        Fail(OnFocusGrid1, QStringLiteral("ITEMNO"), MSG_ERR_NOT_INV_PART.Text());
    if (f.Parent)
        Fail(OnFocusGrid1, QStringLiteral("ITEMNO"), Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {no}));
    if (f.ForeignInventoryAccount)
        Fail(OnFocusGrid1, QStringLiteral("ITEMNO"),
             Format(MSG_ITEMACCOUNTINCORRECT.Text(), {STR_INVACC.Text(), no, QStringLiteral("Default")}));
    // Copied, not referred to, because EditItemLine may open the sheet again, and that empties the
    // cache f points into. A suspended warehouse becomes 0, which leaves the choice to the clerk.
    const TJobCostItemLine item = f.Line;
    const int itemWarehouse = f.WarehouseSuspended ? 0 : f.WarehouseID;
    // The numbers put on the line for the item it held go when the line is taken in; they must
    // be free to go.
    CheckLineSNDeletable(FLines[size_t(i)]);
    TJobCostItemLine& l = EditItemLine(i);
    l.ItemNo = item.ItemNo;
    l.Description = item.Description;
    l.ItemType = item.ItemType;
    l.InventoryAccount = item.InventoryAccount;
    l.Unit = item.Unit;
    // The unit is the item's first one, so the ratio goes back to 1. A unit chosen before the item
    // is lost, which is why callers set the item first.
    l.UnitRatio = Currency(1);
    l.ManageSN = item.ManageSN;
    l.ForceSN = item.ForceSN;
    l.SNChecked = false;
    l.Reserved = item.Reserved;
    // Three cases: a single warehouse gives 0, a warehouse per line gives the item's own, and a
    // shared one gives the sheet's.
    if (!Prefs().MultiWarehouse)
        l.WarehouseID = 0;
    else if (Prefs().WarehousePerItem)
        l.WarehouseID = itemWarehouse;
    else
        l.WarehouseID = FSheet.WarehouseID;
    l.WarehouseName = WarehouseName(l.WarehouseID);
    // ItemHistID and HistItemNo still belong to the item before. PostItemLine compares HistItemNo
    // with the new item and then gives up the old numbers and history row.
    l.Stored = l.Posted = false;
}

// Names are kept until another sheet is opened, because stock messages and line checks ask for the
// same few warehouses over and over.
QString TdmJobCost::WarehouseName(int id)
{
    if (const auto found = FWarehouseNames.find(id); found != FWarehouseNames.end())
        return found->second;
    TIBSQL& q = Statement("warehouse name");
    const QString name = SelectText(q, QStringLiteral("select Name from WareHS where WarehouseID = ?"), {id});
    q.Close();
    FWarehouseNames[id] = name;
    return name;
}

// Zero and negative quantities are taken here and refused by PostItemLine, so the clerk can still
// correct the cell before leaving the line.
void TdmJobCost::SetLineQuantity(int i, Currency quantity)
{
    TJobCostItemLine& l = EditItemLine(i);
    l.Quantity = quantity;
    l.Stored = l.Posted = false;
}

// The caller lends the statement, which is closed again on return. The list has to be read to its
// end before that statement runs another query.
QStringList JobCostItemUnits(TIBSQL& q, const QString& itemNo)
{
    QStringList units;
    ExecSQLValues(q, QStringLiteral("select Unit from ItemUnit(?)"), {itemNo});
    for (; !q.Eof(); q.Next())
        units << q.Fields(0).AsString();
    q.Close();
    return units;
}

// Lists the warehouses in use and also the current one, even when it is suspended, so a line or
// sheet that already has it can show its name.
std::vector<std::pair<int, QString>> JobCostWarehouses(TIBSQL& q, int current)
{
    std::vector<std::pair<int, QString>> rows;
    ExecSQLValues(q, QStringLiteral("select w.WareHouseID, w.Name from WareHS w Where (w.WarehouseID = ?) or (w.Suspended = 0) "
                                    "order by w.Name"),
                  {current});
    for (; !q.Eof(); q.Next())
        rows.emplace_back(q.Fields(0).AsInteger(), q.Fields(1).AsString());
    q.Close();
    return rows;
}

QStringList TdmJobCost::ItemUnits(const QString& itemNo) { return JobCostItemUnits(*FSQL, itemNo); }

// The unit is matched without regard to case and stored in the item's own spelling. Unknown units
// are refused once the line has an item; without one the text is taken with a ratio of 1.
// EditItemLine comes before the query because BeginEdit works with the same FSQL statement.
void TdmJobCost::SetLineUnit(int i, const QString& unit)
{
    TJobCostItemLine& l = EditItemLine(i);
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select Unit, Ratio from ItemUnit(?) where upper(Unit) = upper(?)"), {l.ItemNo, unit});
    const bool found = !q.Eof();
    const Currency ratio = found ? StoredDocumentFields::CurAt(q, 1) : Currency(1);
    const QString stored = found ? q.Fields(0).AsString() : unit;
    q.Close();
    if (!found && !l.ItemNo.isEmpty())
        Fail(OnFocusGrid1, QStringLiteral("ITEMUNIT"),
             Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {strUnit.Text() + QStringLiteral(" \"") + unit + QLatin1Char('"')}));
    // The unit text is cut to three characters after the match, so a longer name is still found by
    // its full spelling.
    l.Unit = stored.left(3);
    l.UnitRatio = ratio.Raw() == 0 ? Currency(1) : ratio;
    l.Stored = l.Posted = false;
}

// The date is not compared with the sheet's date here; PostItemLine refuses a line dated before
// the sheet.
void TdmJobCost::SetLineDate(int i, TDateTime date)
{
    TJobCostItemLine& l = EditItemLine(i);
    l.Date = date;
    l.Stored = l.Posted = false;
}

void TdmJobCost::SetLineWarehouseID(int i, int id)
{
    CheckWarehouseSuspended(*FSQL, id);
    TJobCostItemLine& l = EditItemLine(i);
    l.WarehouseID = id;
    l.WarehouseName = WarehouseName(id);
    l.Stored = l.Posted = false;
}

void TdmJobCost::SetLineWarehouseName(int i, const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty()) {
        // An emptied name is refused on a line with an inventory part; on a line without an item
        // it is passed over and the warehouse id stays.
        if (FLines[size_t(i)].ItemType == 0 && !FLines[size_t(i)].ItemNo.isEmpty())
            Fail(OnFocusGrid1, QStringLiteral("WHNAME"), JT::ITEM_NEEDS_WAREHOUSE.Text());
        return;
    }
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select WarehouseID from WAREHS where Upper(Name) = Upper(?)"), {n});
    const bool found = !q.Eof();
    const int id = found ? q.Fields(0).AsInteger() : 0;
    q.Close();
    if (!found)
        Fail(OnFocusGrid1, QStringLiteral("WHNAME"), Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {STR_WAREHOUSE.Text()}));
    SetLineWarehouseID(i, id);
}

// Kept as typed. BuildItemList hands it to the item posting with the sign turned, so 5 on the line
// goes out as -5.
void TdmJobCost::SetLineQtyControl(int i, Currency quantity)
{
    TJobCostItemLine& l = EditItemLine(i);
    l.QtyControl = quantity;
    l.Stored = l.Posted = false;
}

void TdmJobCost::SetLineDescription(int i, const QString& text)
{
    TJobCostItemLine& l = EditItemLine(i);
    l.Description = text.left(240);
    l.Stored = l.Posted = false;
}

void TdmJobCost::SetLineReserved(int i, int index, const QString& text)
{
    // An index outside the reserved texts is passed over before the line is touched, so it neither
    // locks the sheet nor marks the line as changed.
    if (index < 0 || index >= int(FLines[size_t(i)].Reserved.size()))
        return;
    TJobCostItemLine& l = EditItemLine(i);
    l.Reserved[size_t(index)] = text.left(80);
    l.Stored = l.Posted = false;
}

// The first flag chooses the expense grid, the second the project number; the work is the same for
// the four setters.
void TdmJobCost::SetLineDeptNo(int i, const QString& deptNo) { SetCostCentreNo(false, false, i, deptNo); }
void TdmJobCost::SetLineProjectNo(int i, const QString& projectNo) { SetCostCentreNo(false, true, i, projectNo); }
void TdmJobCost::SetExpenseDeptNo(int i, const QString& deptNo) { SetCostCentreNo(true, false, i, deptNo); }
void TdmJobCost::SetExpenseProjectNo(int i, const QString& projectNo) { SetCostCentreNo(true, true, i, projectNo); }

// A department or project number typed on an item line or an expense line: the line is taken
// into the change, the number checked, the line to be taken in again.
void TdmJobCost::SetCostCentreNo(bool expense, bool project, int i, const QString& number)
{
    // One body for both line types, which have the same field names here. The id is looked up
    // before anything is assigned, so a refused number leaves the old id and number together on
    // the line.
    const auto assign = [&](auto& line, const std::function<void(const QString&)>& focus) {
        const QString no = number.trimmed();
        // The search a window offers for the column (department 1 / project 2 of an item line,
        // 6 / 7 of an expense line).
        const int tag = (expense ? 6 : 1) + (project ? 1 : 0);
        const int id = project ? ProjectIDOfNo(no, focus, tag) : DeptIDOfNo(no, focus, tag);
        (project ? line.ProjectID : line.DeptID) = id;
        (project ? line.ProjectNo : line.DeptNo) = no;
        line.Stored = line.Posted = false;
    };
    if (expense) {
        // The line is taken by index after the edit has begun, because beginning it can refill the
        // vector.
        EditExpenseLine(i);
        assign(FExpenses[size_t(i)], OnFocusGrid2);
    } else {
        EditItemLine(i);
        assign(FLines[size_t(i)], OnFocusGrid1);
    }
}

void TdmJobCost::RequestLookupOrFail(int tag, const std::function<void(const QString&)>& focus, const QString& field,
                                     const QString& number)
{
    // A window that offers the column's search opens it instead, and the change ends silently;
    // a save is refused with the message (a search would leave it half done).
    if (OnLookupRequest && tag > 0 && !FSaving) {
        // Both ways out are exceptions, so DeptIDOfNo and ProjectIDOfNo do not go on with a number
        // that failed its check. A tag of 0 asks for the message even where the window offers a
        // search.
        OnLookupRequest(tag);
        throw EAbort();
    }
    Fail(focus, field, Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {number}));
}

// An empty number means no department: the id is 0, which JcID stores as null. The id is read
// after the number has passed CheckDepartment, which answers true for one that is refused.
int TdmJobCost::DeptIDOfNo(const QString& deptNo, const std::function<void(const QString&)>& focus, int tag)
{
    if (deptNo.isEmpty())
        return 0;
    TIBSQL& q = Statement("department");
    if (FPost.CheckDepartment(q, deptNo))
        RequestLookupOrFail(tag, focus, QStringLiteral("DEPTNO"), deptNo);
    return SelectInteger(q, QStringLiteral("select DeptID from Available_Departments where DeptNo = ?"), {deptNo});
}

// Works like DeptIDOfNo, but CheckProject answers with a code, where 0 means that the project may
// be used.
int TdmJobCost::ProjectIDOfNo(const QString& projectNo, const std::function<void(const QString&)>& focus, int tag)
{
    if (projectNo.isEmpty())
        return 0;
    TIBSQL& q = Statement("project");
    if (FPost.CheckProject(q, projectNo, 0) != 0)
        RequestLookupOrFail(tag, focus, QStringLiteral("PROJECTNO"), projectNo);
    return SelectInteger(q, QStringLiteral("select ProjectID from Project where ProjectNo = ?"), {projectNo});
}

QString TdmJobCost::DeptNoOf(int id)
{
    return id > 0 ? SelectText(Statement("department"), QStringLiteral("select DeptNo from Department where DeptID = ?"), {id})
                  : QString();
}

QString TdmJobCost::ProjectNoOf(int id)
{
    return id > 0 ? SelectText(Statement("project"), QStringLiteral("select ProjectNo from Project where ProjectID = ?"), {id})
                  : QString();
}

// Gives the warehouse that the line's stock leaves from. With several warehouses but one per
// sheet, the sheet's id wins over whatever the line holds, so the stock checks compare lines by
// this result and not by WarehouseID.
int TdmJobCost::LineWarehouse(const TJobCostItemLine& l) const
{
    if (!Prefs().MultiWarehouse || Prefs().WarehousePerItem)
        return l.WarehouseID;
    return FSheet.WarehouseID;
}

// The history row of the line as stored (same number and item), which its cost leaves out; -1.
int TdmJobCost::StoredHistoryOf(const TJobCostItemLine& l) const
{
    for (const TJobCostItemLine& s : FStoredLines)
        if (s.Seq == l.Seq && s.ItemNo == l.ItemNo)
            return s.ItemHistID;
    return -1;
}

// The cost the stock valuation gives the line's quantity at its date; a stored line of the same
// item leaves its own history row out.
Currency TdmJobCost::LineCost(const TJobCostItemLine& l)
{
    // A line without an item or quantity costs zero and does not reach the database. The valuation
    // is asked for the quantity in the item's first unit.
    if (l.ItemNo.isEmpty() || l.Quantity.Raw() == 0)
        return Currency();
    return SelectCurrency(*FSQL, QStringLiteral("select Cost from get_ItemCost(?, ?, ?, ?)"),
                          {l.ItemNo, JcDay(l.Date), JcCur(l.BaseQuantity()), StoredHistoryOf(l)});
}

// The columns of a read of the costs of several lines, and their values.
namespace {
const QString JcCostColumn = QStringLiteral("(select Cost from get_ItemCost(?, ?, ?, ?))");
} // namespace

void TdmJobCost::ReadLineCosts(const std::vector<TJobCostItemLine*>& lines)
{
    // Asks for the costs as columns of a single row, up to fifty at a time: 120 lines take reads
    // of 50, 50 and 20. Column k - first belongs to line k. The results go straight into the lines
    // pointed to, so FLines must not grow or shrink between collecting the pointers and this call.
    constexpr size_t PerRead = 50;
    TIBSQL& q = Statement("line costs");
    for (size_t first = 0; first < lines.size(); first += PerRead) {
        const size_t last = std::min(lines.size(), first + PerRead);
        QStringList columns;
        QVariantList values;
        for (size_t k = first; k < last; ++k) {
            const TJobCostItemLine& l = *lines[k];
            columns << JcCostColumn;
            values << l.ItemNo << JcDay(l.Date) << JcCur(l.BaseQuantity()) << StoredHistoryOf(l);
        }
        ReadOneRow(q, QStringLiteral("select %1 from RDB$DATABASE").arg(columns.join(QStringLiteral(", "))), values);
        for (size_t k = first; k < last; ++k)
            lines[k]->Cost = StoredDocumentFields::CurAt(q, int(k - first));
        q.Close();
    }
}

void TdmJobCost::CheckStockAvailable(const TJobCostItemLine& l, bool mayConfirm, std::optional<Currency> onHand)
{
    // Stock is counted for items of type 0; other lines and lines without an item pass.
    if (l.ItemType != 0 || l.ItemNo.isEmpty())
        return;
    TIBSQL& q = Statement("stock");
    const int warehouse = LineWarehouse(l);
    // The stock as committed, what the sheet as stored took of it back, and what its other lines
    // take now.
    Currency available = onHand ? *onHand
                                : SelectCurrency(q, QStringLiteral("select Quantity from GET_ITEMBALANCEWH(?, ?, ?)"),
                                                 {JcDay(EncodeDate(2099, 1, 1)), l.ItemNo, warehouse});
    // With 10 in stock, a stored line of 4 and another posted line of 5 now, the line may take 10
    // + 4 - 5 = 9. The balance is asked for a day far ahead, so movements dated later than the
    // sheet count too.
    for (const TJobCostItemLine& s : FStoredLines)
        if (s.ItemNo == l.ItemNo && LineWarehouse(s) == warehouse)
            available += s.BaseQuantity();
    // The line itself is recognised by its address, so l has to be an element of FLines and not a
    // copy; a copy of a posted line would be counted twice. Lines not yet posted are left out.
    for (const TJobCostItemLine& o : FLines)
        if (&o != &l && o.Posted && o.ItemNo == l.ItemNo && LineWarehouse(o) == warehouse)
            available -= o.BaseQuantity();
    if (available >= l.BaseQuantity())
        return;
    q.Close();
    // Refused with the item and the warehouse in quotes (empty ones with a single warehouse) and
    // what the warehouse holds in the line's unit.
    const Currency ratio = l.UnitRatio.Raw() == 0 ? Currency(1) : l.UnitRatio;
    // The message shows the stock in the line's unit: 30 pieces at a ratio of 12 are shown as 2.5.
    if (!Prefs().WarehouseQtyCanBeNegative) {
        const QString quoted = QLatin1Char('\'') + (Prefs().MultiWarehouse ? WarehouseName(warehouse) : QString()) + QLatin1Char('\'');
        Fail(OnFocusGrid1, QStringLiteral("QUANTITY"),
             Format(MSG_ONHAND_NOT_ENOUGH.Text(), {QLatin1Char('\'') + l.ItemNo + QLatin1Char('\''), quoted}) + QStringLiteral("\r[") +
                 Format(STR_AVAILABLEQTY.Text() + QStringLiteral(" = %s %s]"),
                        {FormatCurrUnits(QStringLiteral("#,##0.##"), (available / ratio).Raw(), FormatSettings()), l.Unit}));
    }
    // Asked with the warehouse by name and what it holds in the line's unit.
    if (mayConfirm && OnConfirmQty &&
        !OnConfirmQty(ConfirmStockShortage(l.ItemNo, WarehouseName(warehouse), l.Unit, available / ratio), available)) {
        if (OnFocusGrid1)
            OnFocusGrid1(QStringLiteral("QUANTITY"));
        throw EAbort();
    }
}

// Checks a line, gives it its number and cost, and marks it as taken in; a line already posted
// returns at once. The refusals come first, then the database reads, then the assignments, so a
// line refused for its date, item, quantity or warehouse keeps its state.
void TdmJobCost::PostItemLine(int i)
{
    TJobCostItemLine& l = FLines[size_t(i)];
    if (l.Posted)
        return;
    if (l.Date < FSheet.SheetDate)
        Fail(OnFocusGrid1, QStringLiteral("MFDATE"),
             Format(MSG_ERROR_UPDATEDATA_6.Text(), {STR_DATE.Text(), JT::JOB_COSTING_DATE.Text()}));
    // A line without its item is told so when a quantity was typed; without either, the quantity.
    if (l.ItemNo.isEmpty() && l.Quantity.Raw() != 0)
        Fail(OnFocusGrid1, QStringLiteral("ITEMNO"),
             Format(MSG_ERROR_UPDATEDATA_1.Text() + QLatin1Char('\r') + MSG_ESC.Text(), {STR_ITEM.Text() + QLatin1Char(' ')}));
    if (l.Quantity.Raw() == 0)
        Fail(OnFocusGrid1, QStringLiteral("QUANTITY"), MSG_GROUP_ZERO_QTY.Text());
    if (l.Quantity.Raw() < 0)
        Fail(OnFocusGrid1, QStringLiteral("QUANTITY"), Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    // With a warehouse on each line, both the name on the line and the name behind its id must be
    // empty before the line is refused.
    if (Prefs().MultiWarehouse && Prefs().WarehousePerItem && l.WarehouseName.isEmpty() && WarehouseName(l.WarehouseID).isEmpty())
        Fail(OnFocusGrid1, QStringLiteral("WHNAME"), JT::ITEM_NEEDS_WAREHOUSE.Text());
    if (!FNew)
        CheckTransactionPeriod(Statement("period"), STR_DATE.Text(), nullptr, l.Date, false);
    BeginEdit();
    // Lines copied from memorized sheets are checked against the stock at save.
    const bool pending = l.Seq > 0 && FPendingQtyLines.contains(QString::number(l.Seq));
    // The stock the line's warehouse holds and the line's cost, in one read.
    TIBSQL& facts = Statement("line stock and cost");
    // The parameters follow the two sub-selects: three for the balance, then four for the cost.
    // The last one names the stored history row that the cost has to leave out.
    ReadOneRow(facts, QStringLiteral("select (select Quantity from GET_ITEMBALANCEWH(?, ?, ?)), %1 from RDB$DATABASE").arg(JcCostColumn),
               {JcDay(EncodeDate(2099, 1, 1)), l.ItemNo, LineWarehouse(l), l.ItemNo, JcDay(l.Date), JcCur(l.BaseQuantity()),
                StoredHistoryOf(l)});
    const Currency onHand = StoredDocumentFields::CurAt(facts, 0);
    const Currency cost = StoredDocumentFields::CurAt(facts, 1);
    facts.Close();
    if (!SkipItemDetailValidation && !pending)
        CheckStockAvailable(l, true, onHand);
    // A line whose item was replaced gives up the numbers and the history row of the old item.
    if (l.ItemHistID > 0 && l.HistItemNo != l.ItemNo)
        DeleteLineSNs(l);
    // Without a department on the line the clerk is warned (with departments in use); "no"
    // puts the cursor on the line's department.
    try {
        CheckDepartmentFilled(QStringLiteral("DBGrid1"), l.DeptID > 0);
    } catch (const EAbort&) {
        if (OnFocusGrid1)
            OnFocusGrid1(QStringLiteral("DEPTNO"));
        throw;
    }
    // The number is given when the line is first posted and kept after that. Deleting a line does
    // not free its number, which keeps the match with FStoredLines clear.
    if (l.Seq < 0)
        l.Seq = FNextLineSeq++;
    // The line with the highest number sets the date offered for the next new line; correcting an
    // older line does not.
    if (l.Seq == FNextLineSeq - 1)
        FNewLineDate = l.Date;
    // CostDate records the day this cost was worked out for. When the line's date is moved later
    // without posting it again, the save sees the difference and reads the cost anew.
    l.Cost = cost;
    l.CostDate = l.Date;
    l.Posted = true;
    NotifyTotals();
    // The line's serial numbers against its quantity in the item's first unit; lines copied from
    // memorized sheets are checked at save. The entry the check may open finds the line taken in.
    if (l.ManageSN == 1 && !SkipItemDetailValidation && !pending && !FEnteringSN) {
        // A failed or abandoned check takes the Posted mark back, so the line is checked again at
        // its next posting, and the totals shown are worked out without the mark.
        try {
            CheckLineSerialNumbers(i);
        } catch (...) {
            FLines[size_t(i)].Posted = false;
            NotifyTotals();
            throw;
        }
    }
}

// ------------------------------------------------------------------ saving

void TdmJobCost::WriteHeader(bool insert)
{
    // The year and month of the sheet date are stored beside it as GLYEAR and GLPERIOD: a sheet
    // dated in March gets period 3.
    int y = 0, m = 0, d = 0;
    DecodeDate(FSheet.SheetDate, y, m, d);
    // One list serves the insert and the update: both statements name the columns in this order,
    // with MFID last, where the update needs it for its condition. A new column has to go to the
    // same place in the list and in both statements.
    const QVariantList values{FSheet.MFNo,        JcDay(FSheet.SheetDate), JcID(FSheet.TemplateID), y, m,
                              JcText(FSheet.Description), JcCur(FSheet.AccountAmount), FSheet.WarehouseID,
                              FSheet.GLHistID < 0 ? QVariant() : QVariant(FSheet.GLHistID), FSheet.Finished,
                              JcID(FSheet.DeptID), JcID(FSheet.ProjectID), JcText(FSheet.WIPAccount), FSheet.MFID};
    if (insert)
        ExecSQLValues(Statement("header insert"),
                      QStringLiteral("insert into MFSHT (MFNO, SHEETDATE, TEMPLATEID, GLYEAR, GLPERIOD, DESCRIPTION, "
                                     "ACCOUNTAMOUNT, WAREHOUSEID, GLHISTID, FINISHED, DEPTID, PROJECTID, WIPACCOUNT, MFID) "
                                     "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      values);
    else
        ExecSQLValues(Statement("header update"),
                      QStringLiteral("update MFSHT set MFNO = ?, SHEETDATE = ?, TEMPLATEID = ?, GLYEAR = ?, GLPERIOD = ?, "
                                     "DESCRIPTION = ?, ACCOUNTAMOUNT = ?, WAREHOUSEID = ?, GLHISTID = ?, FINISHED = ?, "
                                     "DEPTID = ?, PROJECTID = ?, WIPACCOUNT = ? where MFID = ?"),
                      values);
    Statement("header insert").Close();
    Statement("header update").Close();
}

// The header with its number: a proposed number another clerk took meanwhile is replaced by the
// next free one; a number the clerk typed is refused.
void TdmJobCost::WriteNumberedHeader(bool insert)
{
    // Tries the header until a number fits. Errors other than a duplicate number go straight on to
    // the caller, and so does a conflict left after MaxRenumberTries.
    for (int tries = 0;; ++tries) {
        try {
            WriteHeader(insert);
            return;
        } catch (const Exception& e) {
            FSQL->Close();
            if (!FNumbering->IsUniqueKeyError(e.Message()))
                throw;
            QString remembered = FStoredNumber;
            QString number = FSheet.MFNo;
            // A stored sheet given another sheet's number is refused on its number.
            if (!FNew) {
                // The remembered number is cleared before the conflict is looked at, and the
                // exception is raised again even if that call returns, so a stored sheet is not
                // renumbered.
                if (OnFocusBatchNo)
                    OnFocusBatchNo();
                remembered.clear();
                FNumbering->ResolveNumberConflict(FSQL.get(), remembered, number, e.Message(), false, false);
                throw;
            }
            if (tries >= TActivityNumber::MaxRenumberTries)
                throw;
            if (OnFocusBatchNo && number != remembered)
                OnFocusBatchNo();
            FNumbering->ResolveNumberConflict(FSQL.get(), remembered, number, e.Message(), true, false);
            // The new number goes into the sheet and the loop writes the header again. SaveJobCost
            // reads it back from here for the history, the journal and the caption.
            FSheet.MFNo = number;
        }
    }
}

// The items the sheet takes are held until the commit, so that two clerks cannot both take the
// last stock; a held item is told as being edited by another user.
void TdmJobCost::LockItemsAndAccounts()
{
    // The set holds each item once and gives them in sorted order. Items of the stored lines are
    // included, because a line that was deleted or changed gives stock back and so touches its old
    // item too.
    std::set<QString> items;
    for (const TJobCostItemLine& l : FLines)
        items.insert(l.ItemNo);
    for (const TJobCostItemLine& l : FStoredLines)
        items.insert(l.ItemNo);
    TIBSQL& q = Statement("lock items");
    // All at once; only when one is held are they taken one by one, to name it.
    QVariantList all;
    for (const QString& itemNo : items)
        all << itemNo;
    // More than 1000 items skip the single statement and are taken one by one. A lock conflict in
    // the single statement also leads to the loop below, while other errors are raised again.
    if (all.size() <= 1000) {
        try {
            LockRows(q, QStringLiteral("Item"), QStringLiteral("ItemNo"), all);
            q.Close();
            return;
        } catch (const std::exception& e) {
            q.Close();
            if (!IsRowLockConflict(e))
                throw;
        }
    }
    for (const QString& itemNo : items) {
        q.Close();
        try {
            LockRows(q, QStringLiteral("Item"), QStringLiteral("ItemNo"), {itemNo});
        } catch (const std::exception& e) {
            q.Close();
            if (!IsRowLockConflict(e))
                throw;
            Fail(OnFocusGrid1, QStringLiteral("ITEMNO"), FormatEditedByOtherMsg(STR_ITEM.Text(), itemNo));
        }
    }
    q.Close();
}

// With the items held: an item or an expense account another clerk changed since the lines took
// them (the item's kind or inventory account, an account that may no longer be charged) stops
// the save; the sheet as typed cannot be saved over it.
void TdmJobCost::RefuseChangedItemsAndAccounts()
{
    TIBSQL& q = Statement("changed since");
    const auto inList = [](int count) {
        QStringList marks;
        for (int k = 0; k < count; ++k)
            marks << QStringLiteral("?");
        return marks.join(QStringLiteral(", "));
    };
    // Only lines that will be written are looked at, one for each item; the lines of an item all
    // took their facts from the same cached read.
    std::map<QString, const TJobCostItemLine*> items;
    for (const TJobCostItemLine& l : FLines)
        if (!l.Stored && !l.ItemNo.isEmpty())
            items.emplace(l.ItemNo, &l);
    std::vector<const TJobCostItemLine*> itemLines;
    QVariantList itemNos;
    for (const auto& [no, line] : items)
        itemNos << no, itemLines.push_back(line);
    for (qsizetype first = 0; first < itemNos.size(); first += 1000) {
        const QVariantList part = itemNos.mid(first, 1000);
        ExecSQLValues(q, QStringLiteral("select ItemNo, ItemType, InventoryGLAccnt, Suspended from Item where ItemNo in (%1)")
                             .arg(inList(int(part.size()))),
                      part);
        int found = 0;
        bool changed = false;
        for (; !q.Eof(); q.Next(), ++found) {
            const TJobCostItemLine& l = *items.at(q.Fields(0).AsString());
            changed = changed || StoredDocumentFields::IntAt(q, 1) != l.ItemType ||
                      q.Fields(2).AsString() != l.InventoryAccount || StoredDocumentFields::IntAt(q, 3) == 1;
        }
        q.Close();
        // Fewer rows than items asked for means that an item was deleted or renumbered meanwhile,
        // which stops the save just like a changed kind, account or suspension.
        if (changed || found != part.size())
            RaiseItemChanged(1);
    }
    // Each account is listed once because the query counts accounts: two lines on one account
    // would otherwise ask for 2 and find 1.
    QVariantList accounts;
    for (const TJobCostExpenseLine& e : FExpenses)
        if (!e.Stored && !e.Account.isEmpty() && !accounts.contains(e.Account))
            accounts << e.Account;
    for (qsizetype first = 0; first < accounts.size(); first += 1000) {
        const QVariantList part = accounts.mid(first, 1000);
        ExecSQLValues(q, QStringLiteral("select count(*) from GLAccnt a where a.GLAccount in (%1) and coalesce(a.Suspended, 0) "
                                        "= 0 and a.AccountType not in (7, 8, 13) and not exists (select 1 from GLAccnt c where "
                                        "c.ParentAccount = a.GLAccount)")
                             .arg(inList(int(part.size()))),
                      part);
        // The count covers accounts that exist, are not suspended, are not of type 7, 8 or 13 and
        // have no sub-account. One unfit account makes the count smaller than the list.
        const int fit = StoredDocumentFields::IntAt(q, 0);
        q.Close();
        if (fit != part.size())
            RaiseAccountChanged(1);
    }
}

// The rows of the lines as they are now: the stored ones replaced whole.
void TdmJobCost::WriteRows()
{
    // Deleting and inserting everything spares a comparison row by row; the lines keep their Seq,
    // so the numbers stay the same. This runs after the history ids have been given out, as they
    // are stored with the rows.
    ExecSQLValues(Statement("delete item rows"), QStringLiteral("delete from MFSHTDET where MFID = ?"), {FSheet.MFID});
    ExecSQLValues(Statement("delete expense rows"), QStringLiteral("delete from MFSHTGL where MFID = ?"), {FSheet.MFID});
    std::vector<QVariantList> items;
    for (const TJobCostItemLine& l : FLines) {
        // The values stand in the order of itemColumns below, with the reserved texts at the end
        // of both. A change to one list needs the same change in the other.
        QVariantList v{FSheet.MFID,       l.Seq,          l.ItemNo,     JcCur(l.Quantity), JcText(l.Description.left(240)),
                       l.ItemHistID,      JcText(l.Unit), JcCur(l.UnitRatio), JcDay(l.Date), JcID(l.DeptID),
                       JcID(l.ProjectID), l.WarehouseID,  JcCur(l.QtyControl)};
        for (int r = 0; r < 10; ++r)
            v << JcText(l.Reserved[size_t(r)]);
        items.push_back(v);
    }
    QStringList itemColumns{QStringLiteral("MFID"),     QStringLiteral("SEQ"),        QStringLiteral("ITEMNO"),
                            QStringLiteral("QUANTITY"), QStringLiteral("ITEMOVDESC"), QStringLiteral("ITEMHISTID"),
                            QStringLiteral("ITEMUNIT"), QStringLiteral("UNITRATIO"),  QStringLiteral("MFDATE"),
                            QStringLiteral("DEPTID"),   QStringLiteral("PROJECTID"),  QStringLiteral("WAREHOUSEID"),
                            QStringLiteral("QTYCONTROL")};
    for (int r = 0; r < 10; ++r)
        itemColumns << QString::fromLatin1(JcReservedNames[r]);
    const auto one = [](TIBSQL& q, const QString& table, const QStringList& columns) {
        return [&q, table, columns](const QVariantList& values) {
            QStringList marks;
            for (int k = 0; k < columns.size(); ++k)
                marks << QStringLiteral("?");
            ExecSQLValues(q, QStringLiteral("insert into %1 (%2) values (%3)")
                                 .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                          values);
        };
    };
    const auto block = [&](const QString& table, const QStringList& columns, std::vector<QVariantList>& rows) {
        if (rows.empty())
            return;
        TIBSQL& q = Statement(table == QLatin1String("MFSHTDET") ? "item rows" : "expense rows");
        TIBSQL& single = Statement(table == QLatin1String("MFSHTDET") ? "item row" : "expense row");
        const auto write = one(single, table, columns);
        // The rows go out in blocks of twenty, with a one-row insert handed along for a row that
        // has to be written alone. Both statements are closed afterwards, as they are kept by name
        // for the next save.
        InsertRowBlocks(q, table, columns, rows, 20, [&](size_t row) { write(rows[row]); }, nullptr);
        q.Close();
        single.Close();
    };
    block(QStringLiteral("MFSHTDET"), itemColumns, items);
    std::vector<QVariantList> expenses;
    for (const TJobCostExpenseLine& e : FExpenses)
        expenses.push_back({FSheet.MFID, e.Seq, e.Account, JcCur(e.Amount), JcText(e.Notes), JcDay(e.Date), JcID(e.DeptID),
                            JcID(e.ProjectID)});
    block(QStringLiteral("MFSHTGL"),
          {QStringLiteral("MFID"), QStringLiteral("SEQ"), QStringLiteral("GLACCOUNT"), QStringLiteral("GLAMOUNT"),
           QStringLiteral("NOTES"), QStringLiteral("GLDATE"), QStringLiteral("DEPTID"), QStringLiteral("PROJECTID")},
          expenses);
}

// The item work list of the save: each line as it is now against the line of its number as
// stored, and each stored line no longer there (or moved to another item) taken back.
TItemList TdmJobCost::BuildItemList()
{
    TItemList list;
    const auto record = [this](const TJobCostItemLine& l) {
        TItemRecord r;
        r.LineSeq = l.Seq;
        r.ItemNo = l.ItemNo.left(30);
        r.NewQty = l.BaseQuantity();
        r.NewValue = l.Cost;
        r.EnteredValue = l.Cost;
        r.InventoryAccount = l.InventoryAccount.left(30);
        r.ItemHistID = l.ItemHistID;
        r.ItemType = l.ItemType;
        r.LineDate = l.Date;
        r.DeptID = l.DeptID;
        r.ProjectID = l.ProjectID;
        r.NewWarehouseID = r.OldWarehouseID = l.WarehouseID;
        // The control quantity goes into the item posting with the opposite sign to the one on the
        // line.
        r.QtyControl = -l.QtyControl;
        return r;
    };
    for (const TJobCostItemLine& s : FStoredLines) {
        // A stored line still counts as present when number, item and history row all agree. A
        // line moved to another item fails this test, so its old item is taken back here and its
        // new one is added below.
        const auto now = std::find_if(FLines.begin(), FLines.end(), [&](const TJobCostItemLine& l) {
            return l.Seq == s.Seq && l.ItemNo == s.ItemNo && l.ItemHistID == s.ItemHistID;
        });
        if (now != FLines.end())
            continue;
        // Taking back a stored line of 10 gives an old quantity of 10, a new quantity of 0 and a
        // value of 0.
        TItemRecord gone = record(s);
        gone.OldQty = s.BaseQuantity();
        gone.NewQty = Currency();
        gone.NewValue = gone.EnteredValue = Currency();
        list.push_back(gone);
    }
    for (const TJobCostItemLine& l : FLines) {
        if (l.Stored)
            continue;
        TItemRecord r = record(l);
        // The old quantity comes from the stored line with the same history row: a line changed
        // from 10 to 12 is listed with 10 and 12. A new line finds no match and keeps the record's
        // initial old quantity.
        for (const TJobCostItemLine& s : FStoredLines)
            if (s.ItemHistID == l.ItemHistID)
                r.OldQty = s.BaseQuantity();
        list.push_back(r);
    }
    return list;
}

// Once the items are held and the sheet's history is written: no item and warehouse it takes from
// may end below zero, unless the company lets warehouses go below zero.
void TdmJobCost::RecheckStock()
{
    if (Prefs().WarehouseQtyCanBeNegative)
        return;
    TIBSQL& q = Statement("stock left");
    using Key = std::pair<QString, int>;
    // Each item and warehouse is looked at once, however many lines share it; the first changed
    // line lends its unit to the message.
    std::vector<Key> pairs;
    std::map<Key, const TJobCostItemLine*> firstLine;
    for (const TJobCostItemLine& l : FLines) {
        const Key key{l.ItemNo, LineWarehouse(l)};
        if (l.Stored || firstLine.count(key))
            continue;
        firstLine[key] = &l;
        pairs.push_back(key);
    }
    // What each item and warehouse holds now that the sheet's history is written, fifty a read.
    for (size_t first = 0; first < pairs.size(); first += 50) {
        const size_t last = std::min(pairs.size(), first + 50);
        QStringList columns;
        QVariantList values;
        for (size_t k = first; k < last; ++k) {
            columns << QStringLiteral("coalesce((select Quantity from GET_ITEMBALANCEWH(?, ?, ?)), 0)");
            values << JcDay(EncodeDate(2099, 1, 1)) << pairs[k].first << pairs[k].second;
        }
        ReadOneRow(q, QStringLiteral("select %1 from RDB$DATABASE").arg(columns.join(QStringLiteral(", "))), values);
        std::vector<Currency> left;
        for (size_t k = first; k < last; ++k)
            left.push_back(StoredDocumentFields::CurAt(q, int(k - first)));
        q.Close();
        for (size_t k = first; k < last; ++k) {
            if (left[k - first].Raw() >= 0)
                continue;
            const Key& key = pairs[k];
            const TJobCostItemLine& l = *firstLine[key];
            // The balance already has this sheet's lines taken off. With -3 left and 8 taken by
            // the sheet, 5 were there to take, and 5 is what the message reports.
            Currency taken;
            for (const TJobCostItemLine& o : FLines)
                if (o.ItemNo == key.first && LineWarehouse(o) == key.second)
                    taken += o.BaseQuantity();
            FItemPost->ReportShortage(q, key.second, l.UnitRatio, l.Unit, left[k - first] + taken, l.ItemNo);
        }
    }
}

// The sheet's journal: per date of its lines, the job cost account debited with the cost of
// each item line and the amount of each expense line, the items' inventory accounts and the
// expense accounts credited; lines of one account, date, department and project merged.
void TdmJobCost::BuildJournal(TJurnalLineList& journal)
{
    journal.clear();
    TIBSQL& q = Statement("account type");
    // The kinds of the accounts the journal credits, in one read.
    std::map<QString, int> types;
    {
        // The question marks are collected in step with the accounts, one for one, so the same
        // slice of both lists fits together in each read.
        QStringList marks;
        QVariantList accounts;
        for (const TJobCostItemLine& l : FLines)
            if (!accounts.contains(l.InventoryAccount))
                accounts << l.InventoryAccount, marks << QStringLiteral("?");
        for (const TJobCostExpenseLine& e : FExpenses)
            if (!accounts.contains(e.Account))
                accounts << e.Account, marks << QStringLiteral("?");
        for (qsizetype first = 0; first < accounts.size(); first += 1000) {
            const QVariantList part = accounts.mid(first, 1000);
            ExecSQLValues(q, QStringLiteral("select GLAccount, AccountType from GLAccnt where GLAccount in (%1)")
                                 .arg(marks.mid(first, 1000).join(QStringLiteral(", "))),
                          part);
            for (; !q.Eof(); q.Next())
                types[q.Fields(0).AsString()] = StoredDocumentFields::IntAt(q, 1);
            q.Close();
        }
    }
    // An account that was not found counts as type 0 and so takes no department or project.
    const auto typeOf = [&](const QString& account) {
        const auto found = types.find(account);
        return found == types.end() ? 0 : found->second;
    };
    // The set gives the dates once each and in rising order, so the journal is built day by day.
    // Item lines with a quantity of zero add no date, and they are skipped again below.
    std::set<TDateTime> dates;
    for (const TJobCostItemLine& l : FLines)
        if (l.Quantity.Raw() != 0)
            dates.insert(l.Date);
    for (const TJobCostExpenseLine& e : FExpenses)
        dates.insert(e.Date);
    const auto add = [&](const QString& account, Currency amount, TDateTime date, int deptID, int projectID) {
        TJurnalLineRec r;
        r.GLAccount = account.left(30);
        r.BaseAmount = r.PrimeAmount = amount;
        r.TransDate = date;
        r.DeptID = deptID;
        r.ProjectID = projectID;
        FPost.AddOrMergeLine(journal, r);
    };
    for (const TDateTime date : dates) {
        for (const TJobCostItemLine& l : FLines) {
            if (l.Quantity.Raw() == 0 || l.Date != date)
                continue;
            // An item line costing 100 and an expense of 25 on one day debit the job cost account
            // with 125 and credit the inventory account with 100 and the expense account with 25.
            // The debit carries the sheet's department and project, the credit those of the line
            // where the account's kind keeps them.
            add(FSheet.WIPAccount, l.Cost, date, FSheet.DeptID, FSheet.ProjectID);
            const bool keep = KeepsCostCentre(typeOf(l.InventoryAccount));
            add(l.InventoryAccount, -l.Cost, date, keep ? l.DeptID : 0, keep ? l.ProjectID : 0);
        }
        for (const TJobCostExpenseLine& e : FExpenses) {
            if (e.Date != date)
                continue;
            add(FSheet.WIPAccount, e.Amount, date, FSheet.DeptID, FSheet.ProjectID);
            const bool keep = KeepsCostCentre(typeOf(e.Account));
            add(e.Account, -e.Amount, date, keep ? e.DeptID : 0, keep ? e.ProjectID : 0);
        }
    }
    // Debit and credit are added in pairs of the same amount, so the sum has to be zero; anything
    // else stops the save before the journal is posted.
    if (SumJournalLines(journal).Raw() != 0)
        throw Exception(MSG_ERROR_DE.Text());
}

// Answers false when there is nothing to store. A typed number does not set FModified, so it is
// compared here. The checks come first; then the savepoint covers the writing, and the marks in
// memory change once it has succeeded. The commit is left to the caller.
bool TdmJobCost::SaveJobCost()
{
    if (!FModified && !FSaving && EnteredNumber.trimmed() == FStoredNumber)
        return false;
    BeginEdit();
    // A sheet without a single line is refused on the item grid's item.
    if (FLines.empty() && FExpenses.empty())
        Fail(OnFocusGrid1, QStringLiteral("ITEMNO"), Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
    // Lines left half-typed: one without its item or account is dropped, any other taken in.
    for (int i = 0; i < int(FLines.size()); ++i)
        if (!FLines[size_t(i)].Posted) {
            // The index steps back after the erase, so the line that moves into the gap is looked
            // at next and not skipped. A line that already has a number is not dropped but goes to
            // PostItemLine, which refuses it.
            if (FLines[size_t(i)].ItemNo.isEmpty() && FLines[size_t(i)].Seq < 0) {
                FLines.erase(FLines.begin() + i--);
                continue;
            }
            PostItemLine(i);
        }
    for (int i = 0; i < int(FExpenses.size()); ++i)
        if (!FExpenses[size_t(i)].Posted) {
            if (FExpenses[size_t(i)].Account.isEmpty() && FExpenses[size_t(i)].Seq < 0) {
                FExpenses.erase(FExpenses.begin() + i--);
                continue;
            }
            PostExpenseLine(i);
        }
    // Tested again because dropping half-typed lines may have emptied the sheet.
    if (FLines.empty() && FExpenses.empty())
        Fail(OnFocusGrid1, QString(), Format(MSG_ERROR_EMPTY.Text(), {JT::DETAIL_JOB_COSTING.Text()}));
    if (FSheet.WIPAccount.isEmpty()) {
        if (OnFocusWIPAcc)
            OnFocusWIPAcc();
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_JOBACC.Text()}));
    }
    // The account may have become an item's inventory account or changed its kind since.
    try {
        CheckJobAccount(FSheet.WIPAccount);
    } catch (...) {
        if (OnFocusWIPAcc)
            OnFocusWIPAcc();
        throw;
    }
    // An emptied number field falls back to the proposed or stored number; the refusal below is
    // reached when that is empty as well.
    QString number = (EnteredNumber.trimmed().isEmpty() ? FStoredNumber : EnteredNumber).trimmed();
    if (number.isEmpty()) {
        if (OnFocusBatchNo)
            OnFocusBatchNo();
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_JOBNO.Text()}));
    }
    CheckRejectedChars(number, Str_Number.Text(), [this] {
        if (OnFocusBatchNo)
            OnFocusBatchNo();
    });
    try {
        CheckTransactionPeriod(Statement("period"), STR_DATE.Text(), nullptr, FSheet.SheetDate, false);
    } catch (...) {
        if (OnFocusSheetDate)
            OnFocusSheetDate();
        throw;
    }
    // The dates are compared here for all lines, because PostItemLine returns at once for a line
    // that is already posted.
    for (const TJobCostItemLine& l : FLines)
        if (l.Date < FSheet.SheetDate)
            Fail(OnFocusGrid1, QStringLiteral("MFDATE"),
                 Format(MSG_ERROR_UPDATEDATA_6.Text(), {STR_DATE.Text(), JT::JOB_COSTING_DATE.Text()}));
    for (const TJobCostExpenseLine& e : FExpenses)
        if (e.Date < FSheet.SheetDate)
            Fail(OnFocusGrid2, QStringLiteral("GLDATE"),
                 Format(MSG_ERROR_UPDATEDATA_6.Text(), {STR_DATE.Text(), JT::JOB_COSTING_DATE.Text()}));

    // Lines copied from memorized sheets pass the stock check now, before anything is written.
    for (const TJobCostItemLine& l : FLines)
        if (FPendingQtyLines.contains(QString::number(l.Seq)))
            CheckStockAvailable(l, true);
    // Serial numbers of lines not checked since they last changed (copied in, or entered after
    // the line was taken in).
    for (int i = 0; i < int(FLines.size()); ++i)
        if (!FLines[size_t(i)].Stored && FLines[size_t(i)].ManageSN == 1 && !FLines[size_t(i)].SNChecked)
            CheckLineSerialNumbers(i);
    // The sheet's department, shown only where the company uses departments.
    CheckDepartmentFilled(QStringLiteral("lcDept"), FSheet.DeptID > 0);

    // Taken after the checks and before the first write: if the writing fails, memory goes back to
    // this point, with the lines that were posted above still posted.
    const TJobCostSavedState before = CurrentState();
    // While this is set, an unknown department or project is answered with a message and no search
    // window is opened.
    FSaving = true;
    try {
        RunInSavepoint(*FSQL, [&] {
            TIBSQL& q = Statement("save");
            FSheet.MFNo = number;
            if (FSheet.GLHistID < 0)
                FSheet.GLHistID = SelectInteger(q, QStringLiteral("Select GLHistID from GetGLHistID"));
            // Every line keeps the history row of its number and item; a new one, or one moved to
            // another item, takes a new row.
            std::vector<TJobCostItemLine*> unnumbered;
            for (TJobCostItemLine& l : FLines) {
                // A stored line, or one whose item is still that of its history row, keeps its
                // row. For the others a stored line of the same number and item is looked for, and
                // a new id is taken when there is none.
                if (l.ItemHistID > 0 && (l.Stored || l.HistItemNo == l.ItemNo))
                    continue;
                l.ItemHistID = StoredHistoryOf(l);
                l.HistItemNo = l.ItemNo;
                if (l.ItemHistID < 0)
                    unnumbered.push_back(&l);
            }
            // Each sub-select draws an id of its own, so one read gives up to fifty new ids;
            // column k - first belongs to line k.
            for (size_t first = 0; first < unnumbered.size(); first += 50) {
                const size_t last = std::min(unnumbered.size(), first + 50);
                QStringList columns;
                for (size_t k = first; k < last; ++k)
                    columns << QStringLiteral("(select ItemHistID from GETITEMHISTID)");
                TIBSQL& ids = Statement("history ids");
                ReadOneRow(ids, QStringLiteral("select %1 from RDB$DATABASE").arg(columns.join(QStringLiteral(", "))));
                for (size_t k = first; k < last; ++k)
                    unnumbered[k]->ItemHistID = ids.Fields(int(k - first)).AsInteger();
                ids.Close();
            }
            NotifyTotals();
            // The header goes first, since it settles the number under which the history and the
            // journal are posted.
            WriteNumberedHeader(!FHeaderStored);
            // A new sheet is registered as a transaction of the company, so that it can be sent
            // to another company file and its deletion after it.
            if (SelectInteger(q, QStringLiteral("select coalesce(TRANSACTIONID, 0) from MFSHT where MFID = ?"), {FSheet.MFID}) == 0) {
                const TCompanyData* company = GetCompanyData();
                ExecSQLValues(q, QStringLiteral("update MFSHT set TRANSACTIONID = ? where MFID = ?"),
                              {AddTransactionHistory(q, JobCostHistoryKind,
                                                     company && company->NativeBranchCodeID > 0 ? company->NativeBranchCodeID : 0, FUserID),
                               FSheet.MFID});
            }
            q.Close();
            // A proposed number another clerk took meanwhile was replaced: the sheet's history,
            // journal, series and caption go by the number it is stored under.
            number = FSheet.MFNo;
            // Locking comes before comparing: once the items are held, what the comparison reads
            // of them cannot be changed by others before the commit.
            LockItemsAndAccounts();
            RefuseChangedItemsAndAccounts();
            // A line taken in before the sheet date moved, or copied in, has its cost worked out
            // for the date it now has; the costs the stock valuation gives later are the item
            // cost pass's (the history rows are queued for it).
            std::vector<TJobCostItemLine*> changed;
            // Lines whose cost was worked out for their present date are left out, so an ordinary
            // save reads few costs or none.
            for (TJobCostItemLine& l : FLines)
                if (!l.Stored && !l.ItemNo.isEmpty() && l.Quantity.Raw() != 0 && l.CostDate != l.Date)
                    changed.push_back(&l);
            ReadLineCosts(changed);
            for (TJobCostItemLine* l : changed)
                l->CostDate = l->Date;
            WriteRows();
            CheckOutgoingNumbersInStock();
            TItemList items = BuildItemList();
            TIBSQL& history = Statement("item history");
            FItemPost->PostJobCost(history, FSheet.MFID, FSheet.WarehouseID, number, items);
            history.Close();
            // Each line is carried in the journal at the value its history row holds, so that the
            // job's cost and its job cost account agree to the last decimal.
            {
                // Read after PostJobCost, because the posting settles the value of the history
                // rows. BuildJournal below takes these costs and not the ones estimated while the
                // lines were entered.
                std::map<int, Currency> held;
                TIBSQL& costs = Statement("held costs");
                ExecSQLValues(costs, QStringLiteral("select d.ITEMHISTID, (select c.COST from GET_COSTITEMJC(d.ITEMHISTID, 1) c) "
                                                "from MFSHTDET d where d.MFID = ?"),
                              {FSheet.MFID});
                for (; !costs.Eof(); costs.Next())
                    held[costs.Fields(0).AsInteger()] = StoredDocumentFields::CurAt(costs, 1);
                costs.Close();
                for (TJobCostItemLine& l : FLines)
                    l.Cost = held[l.ItemHistID];
            }
            RecheckStock();
            TJurnalLineList journal;
            BuildJournal(journal);
            TJurnalRec header(FSheet.GLHistID, QStringLiteral("PR"), QStringLiteral("JOB"), FSheet.Description.left(80),
                              FSheet.SheetDate, VarNull(), FSheet.MFID, FUserID);
            // Without journal lines nothing is posted; a sheet that was stored before then
            // registers its journal id through InsertBalanceTemp.
            if (!journal.empty())
                FPost.Post(Statement("journal"), header, number, journal);
            else if (!FNew)
                FPost.InsertBalanceTemp(q, FUserID, FSheet.GLHistID, STR_JOBFORM.Text() + QLatin1Char(' ') + number);
            q.Close();
            // The number series moves on for new sheets alone. If the save fails later in this
            // block, PutBack in the handler below returns the series to where it was.
            if (FNew)
                FNextNumber.Store(*FNumbering, FSQL.get(), number);
            AdvanceDefaultPeriodUnlessHeld(FDatabase, FTransaction, Statement("period move"), FSheet.SheetDate);
        });
    } catch (...) {
        // The savepoint has undone the rows; this undoes the memory: ids, costs, numbers and marks
        // given out during the writing go back to the state kept in before. Then the error goes on
        // to the caller.
        const bool editing = FEditing;
        RestoreUncommittedSave(before, true);
        FEditing = editing;
        FNextNumber.PutBack(*FNumbering, FSQL.get());
        throw;
    }
    FNextNumber.Saved();
    // FNew still tells how the save began, so this has to run before it is cleared. When a commit
    // is to follow, the account is put aside and remembered after it, so a refused commit does not
    // change the proposal.
    if (FNew) {
        if (FSavingToCommit)
            FAccountToRemember = FSheet.WIPAccount;
        else if (ReadRememberedAccount() != FSheet.WIPAccount)
            RememberAccount(FSheet.WIPAccount);
    }
    FNew = false;
    FHeaderStored = true;
    FStoredNumber = number;
    EnteredNumber = number;
    for (TJobCostItemLine& l : FLines)
        l.Stored = l.Posted = true;
    for (TJobCostExpenseLine& e : FExpenses)
        e.Stored = e.Posted = true;
    // The lines just written become the base for the next comparison, so a second save in the same
    // edit takes back what this one stored.
    FStoredLines = FLines;
    FStoredExpenseSeqs.clear();
    for (const TJobCostExpenseLine& e : FExpenses)
        FStoredExpenseSeqs.push_back(e.Seq);
    FPendingQtyLines.clear();
    // The saved lines now count as there at opening, which closes them to changes when InsertOnly
    // is on.
    FLastLineSeqAtOpen = FNextLineSeq - 1;
    FLastExpenseSeqAtOpen = FNextExpenseSeq - 1;
    FSaving = false;
    FModified = false;
    SetRelationID(QString::number(FSheet.MFID));
    DoSetCaptionForm(STR_JOBFORM.Text() + QLatin1Char(' ') + number);
    NotifyTotals();
    return true;
}

// Saves and commits in one go. A sheet without changes returns before the sound, the new
// transaction and the new fingerprint. SaveJobCost is told through FSavingToCommit that the
// account is to be remembered after the commit.
void TdmJobCost::SaveAndCommit()
{
    const bool saved = SaveAndCommitRemembering(
        [this] {
            const bool stored = SaveJobCost();
            // The statement is closed before the commit, so no open cursor is carried into it.
            FSQL->Close();
            return stored;
        },
        FSavingToCommit, FAccountToRemember, &ReadRememberedAccount, &RememberAccount);
    if (!saved)
        return;
    // The commit let go of the row lock, so the next change has to pass through BeginEdit again
    // and take it anew.
    FEditing = false;
    if (OnPlaySound)
        OnPlaySound(this);
    if (FOwnTransaction)
        StartTransaction();
    // What this save stored is what the sheet now holds; its own alert changes nothing.
    TakeFingerprint();
    // A sheet stored for the first time was not listening to an event of its own yet; one that
    // already is keeps its registration.
    if (FEvents && !FEvents->Events().contains(QStringLiteral("JOB_COSTING%1").arg(FSheet.MFID)))
        RegisterSheetEvents();
    if (OnSetFinishingBtn)
        OnSetFinishingBtn(FSheet.Finished == 0 && AmountJC().Raw() != 0);
}

// Collects what SaveJobCost and CopyFromMemorized change and may have to put back. FModified and
// the list of lines waiting for their stock check are not in it; CopyFromMemorized keeps those two
// itself.
TJobCostSavedState TdmJobCost::CurrentState() const
{
    TJobCostSavedState s;
    s.Sheet = FSheet;
    s.Lines = FLines;
    s.Expenses = FExpenses;
    s.StoredLines = FStoredLines;
    s.StoredExpenseSeqs = FStoredExpenseSeqs;
    s.IsNew = FNew;
    s.Editing = FEditing;
    s.NextLineSeq = FNextLineSeq;
    s.NextExpenseSeq = FNextExpenseSeq;
    s.StoredNumber = FStoredNumber;
    s.EnteredNumber = EnteredNumber;
    return s;
}

// The save was undone (it failed, or its commit was refused): the sheet as the clerk entered it
// stays, counted as not saved, so that the next save stores it whole. Nothing of it was written
// before the save, so nothing else is to be put back; a transaction that went with a refused
// commit took the hold of a stored sheet with it, which the next save takes again.
void TdmJobCost::RestoreUncommittedSave(const TJobCostSavedState& before, bool entryKept)
{
    FSheet = before.Sheet;
    FLines = before.Lines;
    FExpenses = before.Expenses;
    FStoredLines = before.StoredLines;
    FStoredExpenseSeqs = before.StoredExpenseSeqs;
    FNew = before.IsNew;
    // The header row counts as stored exactly when the sheet was not new, so the next save chooses
    // between insert and update as if this one had not run.
    FHeaderStored = !before.IsNew;
    // When the transaction is gone, so is the row lock: FEditing goes off while FModified stays
    // on, and that pair makes BeginEdit lock again and keep the clerk's lines.
    FEditing = before.Editing && entryKept;
    FNextLineSeq = before.NextLineSeq;
    FNextExpenseSeq = before.NextExpenseSeq;
    FStoredNumber = before.StoredNumber;
    // The number field is put back when it shows the sheet's own number or is empty; another
    // number typed by the clerk stays.
    if (EnteredNumber == FSheet.MFNo || EnteredNumber.isEmpty())
        EnteredNumber = before.EnteredNumber;
    FSaving = false;
    FModified = true;
    FAccountToRemember.clear();
    // A transaction that went took the numbers entered since the last commit with it: the lines
    // are asked for them again.
    if (!entryKept)
        for (TJobCostItemLine& l : FLines)
            if (!l.Stored)
                l.SNChecked = false;
    // A transaction is begun again only when this module owns it and none is running; a shared one
    // is left to its owner.
    if (!entryKept && FOwnTransaction && !FTransaction->InTransaction())
        StartTransaction();
    NotifyTotals();
    DoSetCaptionForm(before.IsNew ? JT::NEW_JOB_COSTING.Text() : STR_JOBFORM.Text() + QLatin1Char(' ') + before.Sheet.MFNo);
}

// The id is noted first. If nothing was saved because the sheet is new and untouched, FNew is
// still set and a fresh new sheet is opened.
void TdmJobCost::SaveAndReopen()
{
    const int id = FSheet.MFID;
    SaveAndCommit();
    OpenJobCost(FNew ? -1 : id);
}

void TdmJobCost::SaveAndNew()
{
    SaveAndCommit();
    OpenJobCost(-1);
}

// Goes to the sheet with the next higher id, and to a new sheet after the last one. A failed save
// throws, so the present sheet stays open with its entries.
void TdmJobCost::SaveAndNext()
{
    const int id = FSheet.MFID;
    SaveAndCommit();
    StartTransaction();
    const Variant next = SelectValue(*FSQL, QStringLiteral("Select Min(MFID) from MFSht Where MFID > ?"), {id});
    FSQL->Close();
    OpenJobCost(next.isNull() ? -1 : next.toInt());
}

void TdmJobCost::SaveAndPrevious()
{
    const int id = FSheet.MFID;
    // A new sheet without lines and description is given up without a save, which would refuse it
    // for having no lines. The search for an earlier sheet comes before the cancel, so when there
    // is none the sheet stays open.
    if (FNew && FLines.empty() && FExpenses.empty() && FSheet.Description.isEmpty()) {
        const Variant last = SelectValue(*FSQL, QStringLiteral("Select Max(MFID) from MFSht where MFID < ?"), {id});
        FSQL->Close();
        if (last.isNull())
            throw Exception(MSG_FIRST_RECORD.Text());
        CancelInSession();
        OpenJobCost(last.toInt());
        return;
    }
    SaveAndCommit();
    StartTransaction();
    const Variant prev = SelectValue(*FSQL, QStringLiteral("Select Max(MFID) from MFSht where MFID < ?"), {id});
    FSQL->Close();
    // With no earlier sheet the one just saved is opened again.
    OpenJobCost(prev.isNull() ? id : prev.toInt());
}

// Whether the sheet is new is noted before the cancel. A stored sheet is then read again as
// committed, and a new one gives way to another new sheet with a new id and proposal.
void TdmJobCost::CancelChanges()
{
    const int id = FNew ? -1 : FSheet.MFID;
    CancelInSession();
    OpenJobCost(id);
}

// ------------------------------------------------------------------ memorized sheets

QByteArray TdmJobCost::MemorizedDocument() const
{
    using namespace StoredDocumentFields;
    // The document carries no sheet number, dates or warehouses: a sheet filled from it uses its
    // own. Departments and projects are kept by id. Units are kept by name, and their ratio is
    // looked up again when the lines are copied.
    TNvXMLDocument doc(QStringLiteral("KESTROVA"), QStringLiteral("TRANSACTIONS"));
    TNvXMLNode& e = *doc.TransactionList().AddChild(JcSheetElement);
    Put(e, "WIPACCOUNT", FSheet.WIPAccount);
    Put(e, "DESCRIPTION", FSheet.Description);
    Put(e, "DEPTID", FSheet.DeptID);
    Put(e, "PROJECTID", FSheet.ProjectID);
    for (const TJobCostItemLine& l : FLines) {
        TNvXMLNode& n = *e.AddChild(JcItemElement);
        Put(n, "ITEMNO", l.ItemNo);
        Put(n, "QUANTITY", l.Quantity);
        Put(n, "ITEMUNIT", l.Unit);
        Put(n, "QTYCONTROL", l.QtyControl);
        Put(n, "DEPTID", l.DeptID);
        for (int r = 0; r < 10; ++r)
            Put(n, JcReservedNames[r], l.Reserved[size_t(r)]);
    }
    for (const TJobCostExpenseLine& x : FExpenses) {
        TNvXMLNode& n = *e.AddChild(JcExpenseElement);
        Put(n, "GLACCOUNT", x.Account);
        Put(n, "GLAMOUNT", x.Amount);
        Put(n, "NOTES", x.Notes);
        Put(n, "DEPTID", x.DeptID);
    }
    return doc.SaveToBytes();
}

int TdmJobCost::SaveMemorized(const QString& memorizeNo, const QString& description)
{
    // A sheet has to be saved before it can be memorized.
    if (FNew)
        throw Exception(MSG_DATAHASDELETE.Text());
    const int id = StoredDocumentFields::Memorize(*FSQL, [this] { return MemorizedDocument(); }, JobCostMemorizeType,
                                                  memorizeNo, description, FUserID, true);
    FSQL->Close();
    return id;
}

// Finds the memorized number behind a detail row and copies that sheet. An id of zero or below, or
// a row without a number, does nothing.
void TdmJobCost::CopyFromMemorizedDetail(int memorizeDetailID)
{
    if (memorizeDetailID <= 0)
        return;
    const QString number =
        SelectText(*FSQL, QStringLiteral("select MEMORIZENO from MEMORIZEDETAIL where ID = ?"), {memorizeDetailID}).trimmed();
    if (!number.isEmpty())
        CopyFromMemorized({number});
}

void TdmJobCost::CopyFromMemorized(const QStringList& memorizeNos)
{
    using namespace StoredDocumentFields;
    if (memorizeNos.isEmpty())
        return;
    // Every memorized sheet is read and checked before the sheet is touched.
    const std::vector<std::unique_ptr<TNvXMLDocument>> documents = TObjCopyDetail::LoadSingleDocuments(
        FSQL.get(), memorizeNos, JcSheetElement, [](const QString&) {
            throw Exception(JT::MEMORIZED_NOT_ONE_SHEET.Text());
        });
    // Kept before the first change, so a sheet that fails halfway through the copying goes back to
    // how it was, without half of the lines.
    const TJobCostSavedState kept = CurrentState();
    const bool modified = FModified;
    const QStringList pending = FPendingQtyLines;
    try {
        BeginEdit();
        const bool multiDept = Prefs().MultiDepartment;
        for (const auto& doc : documents) {
            const TNvXMLNode& e = *doc->TransactionList().Child(0);
            // The header fields fill gaps only: what the clerk entered stays, and of several
            // memorized sheets the first one with a value wins.
            if (FSheet.WIPAccount.isEmpty())
                SetWIPAccount(Text(e, "WIPACCOUNT"));
            if (FSheet.Description.isEmpty())
                SetDescription(Text(e, "DESCRIPTION"));
            if (FSheet.DeptID <= 0)
                SetDeptID(Int(e, "DEPTID"));
            if (FSheet.ProjectID <= 0)
                SetProjectID(Int(e, "PROJECTID"));
            for (int k = 0; k < e.ChildCount(); ++k) {
                const TNvXMLNode& n = *e.Child(k);
                if (n.NodeName() == JcItemElement) {
                    // The order of the calls matters: SetLineItemNo resets unit, ratio and
                    // reserved texts, so the kept values are put on afterwards. The unit is set
                    // only when it differs from the item's first one.
                    const int i = AppendItemLine();
                    SetLineItemNo(i, Text(n, "ITEMNO"));
                    if (const QString unit = Text(n, "ITEMUNIT").trimmed(); !unit.isEmpty() && unit != FLines[size_t(i)].Unit)
                        SetLineUnit(i, unit);
                    SetLineQuantity(i, Amount(n, "QUANTITY"));
                    SetLineQtyControl(i, Amount(n, "QTYCONTROL"));
                    for (int r = 0; r < 10; ++r)
                        if (const QString v = Text(n, JcReservedNames[r]); !v.isEmpty())
                            FLines[size_t(i)].Reserved[size_t(r)] = v.left(80);
                    if (multiDept) {
                        FLines[size_t(i)].DeptID = Int(n, "DEPTID");
                        FLines[size_t(i)].DeptNo = DeptNoOf(FLines[size_t(i)].DeptID);
                    }
                    const bool skip = SkipItemDetailValidation;
                    // The stock and serial number checks are put off until the save. The earlier
                    // setting is restored on both ways out, or later lines typed by hand would go
                    // unchecked.
                    SkipItemDetailValidation = true;
                    try {
                        PostItemLine(i);
                    } catch (...) {
                        SkipItemDetailValidation = skip;
                        throw;
                    }
                    SkipItemDetailValidation = skip;
                    // The list holds line numbers, and PostItemLine has just given this line its
                    // number. PostItemLine and SaveJobCost look the line up here to know that its
                    // stock check is still due.
                    FPendingQtyLines << QString::number(FLines[size_t(i)].Seq);
                } else if (n.NodeName() == JcExpenseElement) {
                    const int i = AppendExpenseLine();
                    // The account is set before amount and notes, and the line is posted at once;
                    // unlike item lines, no check of it is put off to the save.
                    SetExpenseAccount(i, Text(n, "GLACCOUNT"));
                    SetExpenseAmount(i, Amount(n, "GLAMOUNT"));
                    SetExpenseNotes(i, Text(n, "NOTES"));
                    if (multiDept) {
                        FExpenses[size_t(i)].DeptID = Int(n, "DEPTID");
                        FExpenses[size_t(i)].DeptNo = DeptNoOf(FExpenses[size_t(i)].DeptID);
                    }
                    PostExpenseLine(i);
                }
            }
        }
    } catch (...) {
        const bool editing = FEditing;
        // This call turns FModified on, as a failed save needs it. Here the earlier value is put
        // back afterwards, so a sheet that was unchanged before the copying still counts as
        // unchanged.
        RestoreUncommittedSave(kept, true);
        FEditing = editing;
        FModified = modified;
        FPendingQtyLines = pending;
        throw;
    }
}
