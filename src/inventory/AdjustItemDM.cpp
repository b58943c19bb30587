#include "AdjustItemDM.h"

#include "core/ActivityNumber.h"
#include "core/AnchestorDataModule.h"
#include "core/DocumentStatements.h"
#include "core/ExactAmount.h"
#include "core/LockConflictUnit.h"
#include "core/ParentChild.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/CompanyData.h"
#include "core/UtilityTransHistory.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityEvents.h"
#include "core/UtilityText.h"
#include "core/UtilitySerialNumber.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtCore/QDate>
#include <QtCore/QSet>
#include <QtCore/QVariant>
#include <algorithm>
#include <map>

using namespace ProjectResourceString;

namespace AdjustText {
constinit TResString ROLL_OVER_EDIT{"ADJ_ROLL_OVER_EDIT", "Cannot edit %s of Roll over process"};
constinit TResString ROLL_OVER_DETAILS{"ADJ_ROLL_OVER_DETAILS", "details"};
constinit TResString ADJUSTMENT_TYPE{"ADJ_ADJUSTMENT_TYPE", "Adjustment type"};
constinit TResString RMA_LINKED{"ADJ_RMA_LINKED", "Cannot edit this data because it is linked to RMA Action process."};
constinit TResString ACCOUNT_IS{"ADJ_ACCOUNT_IS", "%s is invalid, It is %s.\rChoose another one from option box."};
constinit TResString ACCOUNT_NO{"ADJ_ACCOUNT_NO", "Account No."};
constinit TResString ITEM_NEEDS_WAREHOUSE{"ADJ_ITEM_NEEDS_WAREHOUSE", "Item inventory part must has warehouse"};
constinit TResString ACCOUNT_NOT_ALLOWED{"ADJ_ACCOUNT_NOT_ALLOWED", "Account %s is not allowed for Adjustment Account."};
const TResStringGroup AdjustTexts{&ROLL_OVER_EDIT, &ROLL_OVER_DETAILS,    &ADJUSTMENT_TYPE,    &RMA_LINKED,
                                  &ACCOUNT_IS,     &ACCOUNT_NO,           &ITEM_NEEDS_WAREHOUSE, &ACCOUNT_NOT_ALLOWED};
} // namespace AdjustText

namespace {
// The kind of transaction an inventory adjustment is registered as.
constexpr int AdjustmentHistoryKind = 120;
} // namespace

namespace {

QVariant DmCur(Currency v) { return QVariant::fromValue(v); }
QVariant DmDay(TDateTime d) { return QVariant::fromValue(d); }
bool DmIsZero(Currency v) { return v.Raw() == 0; }
QVariant DmText(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
int DmSign(Currency v) { return v.Raw() > 0 ? 1 : (v.Raw() < 0 ? -1 : 0); }

} // namespace

// ------------------------------------------------------------------ TdmAdjustItem

TdmAdjustItem::TdmAdjustItem(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database)
    // The statements of a save stay prepared for the next adjustment, as the other documents' do.
    : TEnteredDocumentSession(owner, userID, transaction, database, true),
      FNumbering(std::make_unique<TActivityNumber_InventoryAdjustment>())
{
    FAdjustment.Bind(FDatabase, FTransaction);
    FAdjustment.UserID = userID;
    // A proposed number taken by another clerk meanwhile is replaced; the form may ask first.
    AskBeforeRenumbering(*FNumbering, OnConfirmNumberChange);
}

TdmAdjustItem::~TdmAdjustItem()
{
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
    FAdjustment.FreeStatements();
}

void TdmAdjustItem::ConnectDatabase()
{
    ConnectSession();
    // The signed-in user's rights to create and to edit inventory adjustments.
    ReadDocumentRights(QStringLiteral("select INVADJUSTMENTC, INVADJUSTMENTE from USERS where USERID = ?"));
    // A module working in a caller's transaction has no window to tell.
    if (IsRegisterEvent && FOwnTransaction)
        RegisterEvents();
}

namespace {
// What other users change that the window offers: the company (its warehouse switches and
// default template), the accounts, the printed-form templates and the warehouses; and the
// adjustments and renumbered items.
QStringList AdjustmentEventNames()
{
    return {QStringLiteral("COMPANY"),      QStringLiteral("GL_ACCOUNT"), QStringLiteral("ITEM_ADJUSTMENT"),
            QStringLiteral("ITEMNOCHANGE"), QStringLiteral("TEMPLATE"),   QStringLiteral("WAREHOUSES")};
}
} // namespace

void TdmAdjustItem::RegisterEvents()
{
    if (FEvents && FEvents->Registered())
        return;
    if (FEvents) {
        FEvents->SetEvents(AdjustmentEventNames());
        FEvents->RegisterEvents();
    } else {
        FEvents = NewDocumentListener(this, FDatabase, AdjustmentEventNames(), [this](const QString& name) { EventAlert(name); });
    }
    RegisterDocumentEvents();
}

// The listener follows the open adjustment by its own name and the items of the lines it was
// opened with; what another user changes of them is marked, and taken when the clerk's next
// change begins (or refused at the save, once the document is being changed).
void TdmAdjustItem::RegisterDocumentEvents()
{
    FHeaderChanged = FLinesChanged = false;
    if (!FEvents)
        return;
    QStringList names;
    if (FHeaderStored && !FAdjustment.IsNew())
        names << QStringLiteral("ITEM_ADJUSTMENT%1").arg(FHeader.ItemAdjID);
    for (const TItemAdjLine& l : FLines)
        if (l.Stored && !l.ItemNo.isEmpty())
            names << QStringLiteral("ITEM") + l.ItemNo;
    ReplaceRecordEvents(FEvents, {QStringLiteral("ITEM_ADJUSTMENT"), QStringLiteral("ITEM")}, names,
                        AdjustmentEventNames());
}

void TdmAdjustItem::EventAlert(const QString& eventName)
{
    // The adjustments' own names: the open document's marks its header; every other name that
    // begins with ITEM (a line's item, a renumbered item) marks the lines.
    if (eventName.startsWith(QLatin1String("ITEM_ADJUSTMENT"))) {
        if (FHeaderStored && eventName == QStringLiteral("ITEM_ADJUSTMENT%1").arg(FHeader.ItemAdjID))
            FHeaderChanged = true;
        return;
    }
    if (eventName.startsWith(QLatin1String("ITEM")) && eventName.size() > 4) {
        if (FEvents && FEvents->Events().contains(eventName))
            FLinesChanged = true;
        return;
    }
    // A template removed meanwhile gives way to the default one on a document being entered.
    if (eventName == QLatin1String("TEMPLATE") && FHeader.TemplateID > 0 && (FAdjustment.IsNew() || FEditing) &&
        FTransaction->InTransaction() &&
        !SelectExists(*FSQL, QStringLiteral("select 1 from Template where TemplateID = ? and TemplateType = 13"),
                      {FHeader.TemplateID}))
        FHeader.TemplateID = FAdjustment.LedgerPoster().GetDefaultTemplateID(*FSQL);
    if (OnLookupsChanged)
        OnLookupsChanged();
}

TActivityNumber& TdmAdjustItem::Numbering() { return *FNumbering; }

void TdmAdjustItem::CheckCreate()
{
    if (!ByOpeningBalance)
        CheckCreateRight(FRightCreate);
}

void TdmAdjustItem::OpenAdjustment(int itemAdjID)
{
    StartTransaction();
    FNextNumber.Forget();
    FAccountToRemember.clear();
    FLines.clear();
    FEditing = false;
    FSaving = false;
    FModified = false;
    FPeriodChecked.reset();
    SkipRollOverCheck = false;
    FHeader = TItemAdjHeader();
    TIBSQL& q = *FSQL;
    if (itemAdjID < 0) {
        if (!ByOpeningBalance)
            FAdjustment.ClearDocument();
        else
            FAdjustment.ClearDocument();
        FHeader.ItemAdjID = SelectInteger(q, QStringLiteral("Select ITEMADJID from GETITEMADJID"));
        FAdjustment.NextAdjustmentNumber(q, EnteredAdjNo);
        FCurrentAdjNo = EnteredAdjNo;
        FHeader.AdjNo = QStringLiteral("#$") + QString::number(FHeader.ItemAdjID);
        FHeader.AdjDate = Date();
        FHeader.TemplateID = FAdjustment.LedgerPoster().GetDefaultTemplateID(q);
        FAdjustment.ItemAdjID = FHeader.ItemAdjID;
        FAdjustment.TotalValue = Currency();
        FAdjustment.WarehouseID = FHeader.WarehouseID;
        FAdjustment.Loading = true;
        FAdjustment.SetAdjDate(FHeader.AdjDate);
        FAdjustment.SetAdjustValue(false);
        FAdjustment.Loading = false;
        // The account last used is proposed while the account list still offers it.
        const QString last = TAdjustItem::ReadLastAccount();
        const auto listed = [this, &last] {
            for (const auto& [account, name] : AccountList())
                if (account == last)
                    return true;
            return false;
        };
        if (!last.isEmpty() && listed()) {
            FHeader.AdjAccount = last;
            FAdjustment.AdjAccount = last;
        }
        FHeaderStored = false;
        FNextSeq = 1;
        RegisterDocumentEvents();
        if (OnSetCaptionForm)
            OnSetCaptionForm(STR_ADJ_NEW_CAPTION.Text());
        return;
    }
    ReadStoredHeader(itemAdjID);
    FHeader.ItemAdjID = itemAdjID;
    FHeaderStored = true;
    FCurrentAdjNo = FHeader.AdjNo;
    EnteredAdjNo = FHeader.AdjNo;
    FAdjustment.ItemAdjID = itemAdjID;
    FAdjustment.LoadTotalValue(itemAdjID);
    FHeader.TotalValue = FAdjustment.TotalValue;
    FAdjustment.SetIsNew(false);
    LoadLinesFromDatabase();
    RegisterDocumentEvents();
    if (OnSetCaptionForm)
        OnSetCaptionForm(TypeItemAdjustment.Text() + QLatin1Char(' ') + FHeader.AdjNo);
}

void TdmAdjustItem::LoadLinesFromDatabase()
{
    FLines.clear();
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select d.SEQ, d.ITEMNO, i.ITEMDESCRIPTION, d.ITEMUNIT, d.UNITRATIO, d.CURRENTQTY, "
                                    "d.NEWQTY, d.QTYDIFFERENCE, d.QTYDIFFERENTRATIO, d.CURRENTVALUE, d.NEWVALUE, "
                                    "d.VALUEDIFFERENCE, d.ITEMHISTID, d.WAREHOUSEID, d.DEPTID, d.PROJECTID, d.QTYCONTROL, i.CostMethod, "
                                    "r.DEPTNO, p.PROJECTNO, w.NAME, i.FORCESN, i.MANAGESN, i.DELIVERNOSTOCKSN, "
                                    "d.ITEMRESERVED1, d.ITEMRESERVED2, d.ITEMRESERVED3, d.ITEMRESERVED4, d.ITEMRESERVED5, "
                                    "d.ITEMRESERVED6, d.ITEMRESERVED7, d.ITEMRESERVED8, d.ITEMRESERVED9, d.ITEMRESERVED10 "
                                    "from ITADJDET d inner join Item i on i.ItemNo = d.ItemNo "
                                    "left outer join WAREHS w on w.WAREHOUSEID = d.WAREHOUSEID "
                                    "left outer join DEPARTMENT r on r.DEPTID = d.DEPTID "
                                    "left outer join PROJECT p on p.PROJECTID = d.PROJECTID where d.ITEMADJID = ? "
                                    "order by d.SEQ"),
                  {FHeader.ItemAdjID});
    const auto cur = [&](int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); };
    const auto num = [&](int i, int none) { return q.Fields(i).IsNull() ? none : q.Fields(i).AsInteger(); };
    for (; !q.Eof(); q.Next()) {
        TItemAdjLine l;
        l.Seq = q.Fields(0).AsInteger();
        l.ItemNo = q.Fields(1).AsString();
        l.ItemDescription = q.Fields(2).AsString();
        l.ItemUnit = q.Fields(3).AsString();
        l.UnitRatio = cur(4);
        l.CurrentQty = cur(5);
        l.NewQty = cur(6);
        l.QtyDifference = cur(7);
        l.QtyDiffRatio = q.Fields(8).IsNull() ? l.QtyDifference : cur(8);
        l.CurrentValue = cur(9);
        l.NewValue = cur(10);
        l.ValueDifference = cur(11);
        l.ItemHistID = num(12, -1);
        l.WarehouseID = num(13, 0);
        l.DeptID = num(14, 0);
        l.ProjectID = num(15, 0);
        l.QtyControl = cur(16);
        l.CostMethod = q.Fields(17).AsString().trimmed();
        l.DeptNo = q.Fields(18).AsString();
        l.ProjectNo = q.Fields(19).AsString();
        l.WarehouseName = q.Fields(20).AsString();
        l.ForceSN = num(21, 0);
        l.ManageSN = num(22, 0);
        l.DeliverNoStockSN = num(23, 0);
        for (int r = 0; r < 10; ++r)
            l.Reserved[size_t(r)] = q.Fields(24 + r).AsString();
        l.NewQtyGiven = true;
        l.Stored = true;
        FLines.push_back(l);
    }
    q.Close();
    for (TItemAdjLine& l : FLines)
        if (l.CostMethod.isEmpty())
            l.CostMethod = FAdjustment.CompanyMethod();
    if (OnUpdateTotalValue)
        OnUpdateTotalValue(FAdjustment.TotalValue);
}

// A stored document is locked and its lines loaded into the work list on its first change.
void TdmAdjustItem::BeginEdit()
{
    if (!FHeaderStored || FEditing || FSaving || FAdjustment.IsNew()) {
        if (FAdjustment.IsNew())
            CheckCreate();
        FModified = true;
        return;
    }
    if (!FRightEdit)
        throw Exception(MSG_CANNOT_EDIT.Text());
    // A stored document of a closed period is refused at its first change, not after the clerk
    // has worked on it.
    CheckTransactionPeriod(*FSQL, T_ADJDATE.Text(), nullptr, FHeader.AdjDate, false);
    FPeriodChecked = FHeader.AdjDate;
    // An adjustment an RMA action made is changed only through that action.
    if (!ByRMA && SelectExists(*FSQL, QStringLiteral("select 1 from ActionActivity where ReduceStockID = ? or AddScrapID = ?"),
                               {FHeader.ItemAdjID, FHeader.ItemAdjID}))
        throw Exception(AdjustText::RMA_LINKED.Text());
    FModified = true;
    if (!FAdjustment.LedgerPoster().LockRecord(*FSQL, FHeader.ItemAdjID, true))
        throw Exception(MSG_CANNOT_LOCKED.Text());
    // Another user changed an item of the lines since they were read: the clerk is told, and
    // sees the document read again before any change of a line is taken.
    const bool itemsChanged = FLinesChanged;
    FHeaderChanged = FLinesChanged = false;
    RereadStoredDocument(itemsChanged);
    FNextSeq = SelectInteger(*FSQL, QStringLiteral("Select coalesce(Max(Seq), 0) from ItAdjDet Where ItemAdjID = ?"),
                             {FHeader.ItemAdjID}) + 1;
    if (FNextSeq < 1)
        FNextSeq = 1;
    FAdjustment.Loading = true;
    try {
        FAdjustment.ItemAdjID = FHeader.ItemAdjID;
        FAdjustment.SetAdjDate(FHeader.AdjDate);
        FAdjustment.WarehouseID = FHeader.WarehouseID;
        FAdjustment.SetAdjustValue(FHeader.AdjCheck == 1);
        FAdjustment.Description = FHeader.Description;
        FAdjustment.GLHistID = FHeader.GLHistID;
        FAdjustment.AdjAccount = FHeader.AdjAccount;
        FAdjustment.LoadLines();
    } catch (...) {
        FAdjustment.Loading = false;
        throw;
    }
    FAdjustment.Loading = false;
    FEditing = true;
}

// The stored header's columns into the header; a header that is gone is "deleted".
void TdmAdjustItem::ReadStoredHeader(int itemAdjID)
{
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("Select ADJACCOUNT, ADJCHECK, ADJDATE, ADJNO, DESCRIPTION, GLHISTID, WAREHOUSEID, "
                                    "TEMPLATEID, PRODUCTION, ROACCOUNT, DIFFROTOACC, DIFFROAMOUNT from ITEMADJ "
                                    "where ITEMADJID = ?"),
                  {itemAdjID});
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    FHeader.AdjAccount = q.Fields(0).AsString();
    FHeader.AdjCheck = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger();
    FHeader.AdjDate = q.Fields(2).AsDateTime();
    FHeader.AdjNo = q.Fields(3).AsString();
    FHeader.Description = q.Fields(4).AsString();
    FHeader.GLHistID = q.Fields(5).IsNull() ? -1 : q.Fields(5).AsInteger();
    FHeader.WarehouseID = q.Fields(6).IsNull() ? 0 : q.Fields(6).AsInteger();
    FHeader.TemplateID = q.Fields(7).IsNull() ? 0 : q.Fields(7).AsInteger();
    FHeader.Production = q.Fields(8).IsNull() ? 0 : q.Fields(8).AsInteger();
    FHeader.ROAccount = q.Fields(9).AsString();
    FHeader.DiffROToAcc = q.Fields(10).IsNull() ? 0 : q.Fields(10).AsInteger();
    FHeader.DiffROAmount = q.Fields(11).IsNull() ? Currency() : q.Fields(11).AsCurrency();
    q.Close();
}

// What another clerk committed before the row lock counts from here on: the header and the
// lines are read again as they are stored (a number the clerk typed stays his).
void TdmAdjustItem::RereadStoredDocument(bool itemsChanged)
{
    const TItemAdjHeader shown = FHeader;
    const std::vector<TItemAdjLine> lines = FLines;
    ReadStoredHeader(FHeader.ItemAdjID);
    if (EnteredAdjNo == FCurrentAdjNo)
        EnteredAdjNo = FHeader.AdjNo;
    FCurrentAdjNo = FHeader.AdjNo;
    FAdjustment.LoadTotalValue(FHeader.ItemAdjID);
    FHeader.TotalValue = FAdjustment.TotalValue;
    FCurrentLine = -1;
    LoadLinesFromDatabase();
    if (itemsChanged) {
        FReloaded = true;
        if (InformRefreshToUser)
            ShowItemChangedMsg(parent());
        if (OnReloaded)
            OnReloaded();
        return;
    }
    const auto sameLine = [](const TItemAdjLine& a, const TItemAdjLine& b) {
        return a.Seq == b.Seq && a.ItemNo == b.ItemNo && a.ItemUnit == b.ItemUnit && a.UnitRatio == b.UnitRatio &&
               a.NewQty == b.NewQty && a.QtyDifference == b.QtyDifference && a.NewValue == b.NewValue &&
               a.ValueDifference == b.ValueDifference && a.WarehouseID == b.WarehouseID && a.DeptID == b.DeptID &&
               a.ProjectID == b.ProjectID && a.QtyControl == b.QtyControl && a.Reserved == b.Reserved;
    };
    const bool changed = shown.AdjAccount != FHeader.AdjAccount || shown.AdjCheck != FHeader.AdjCheck ||
                         shown.AdjDate != FHeader.AdjDate || shown.AdjNo != FHeader.AdjNo ||
                         shown.Description != FHeader.Description || shown.WarehouseID != FHeader.WarehouseID ||
                         shown.TemplateID != FHeader.TemplateID ||
                         !std::equal(lines.begin(), lines.end(), FLines.begin(), FLines.end(), sameLine);
    if (!changed)
        return;
    // The clerk is told that what he sees was read again before his change is taken.
    if (InformRefreshToUser)
        ShowTransactionChangedMsg(parent());
    if (OnReloaded)
        OnReloaded();
}

void TdmAdjustItem::RefuseRollOverChange(const QString& what)
{
    if (SkipRollOverCheck || FRollOverUpdating || !FHeaderStored || FAdjustment.IsNew() || FHeader.Production != 1)
        return;
    throw Exception(Format(AdjustText::ROLL_OVER_EDIT.Text(), {what}));
}

void TdmAdjustItem::SetAdjDate(TDateTime date)
{
    if (date != FHeader.AdjDate)
        RefuseRollOverChange(STR_DATE.Text());
    BeginEdit();
    FHeader.AdjDate = date;
    FAdjustment.SetAdjDate(date);
    if (FHeaderStored && FAdjustment.IsNew()) {
        // The lines were worked out again at the new date.
        WriteHeader(false);
        LoadLinesFromDatabase();
    }
}

void TdmAdjustItem::SetAdjAccount(const QString& account, TAccountSource source)
{
    if (account != FHeader.AdjAccount)
        RefuseRollOverChange(STR_ADJUSTMENT_ACCOUNT.Text());
    if (!account.isEmpty() && account != FHeader.AdjAccount) {
        TIBSQL& q = *FSQL;
        // The purchase variance account takes no adjustment.
        if (SelectExists(q, QStringLiteral("select 1 from DefAccnt where Name = 'PO_VARIANT' and GLAccount = ?"), {account}))
            Fail(QStringLiteral("ADJACCOUNT"), Format(AdjustText::ACCOUNT_IS.Text(),
                                                      {AdjustText::ACCOUNT_NO.Text() + QLatin1Char(' ') + account,
                                                       STR_PO_VARIANT.Text() + QLatin1Char('.')}));
        if (!SelectExists(q, QStringLiteral("select 1 from GLAccnt where GLAccount = ?"), {account}))
            Fail(QStringLiteral("ADJACCOUNT"), Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {account}));
        if (SelectExists(q, QStringLiteral("select 1 from GLAccnt where ParentAccount = ?"), {account}))
            Fail(QStringLiteral("ADJACCOUNT"), Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {account}));
        // The kinds an adjustment is booked against, kept in the home currency, and no item's
        // inventory account (the difference would be booked against itself).
        // An entered one is also no work-in-process default and not suspended, as the list offers.
        const QString entered = source == TAccountSource::Entered
                                    ? QStringLiteral(" and coalesce(a.Suspended, 0) = 0 and not exists (select 1 from DefAccnt d "
                                                     "where d.GLAccount = a.GLAccount and d.Name in ('WIP_ACTUAL', "
                                                     "'WIP_STANDARD', 'WIP_INVENTORY'))")
                                    : QString();
        if (!SelectExists(q, QStringLiteral("select 1 from GLAccnt a where a.GLAccount = ? and a.AccountType in "
                                            "(6, 9, 10, 16, 17, 18, 19, 20, 21) and not exists (select 1 from Item i "
                                            "where i.ItemType = 0 and i.InventoryGLAccnt = a.GLAccount) and "
                                            "(a.CurrencyID is null or a.CurrencyID = coalesce((select first 1 "
                                            "DefaultCurrencyID from Company), a.CurrencyID))") + entered,
                          {account}))
            Fail(QStringLiteral("ADJACCOUNT"), Format(AdjustText::ACCOUNT_NOT_ALLOWED.Text(), {account}));
    }
    BeginEdit();
    FHeader.AdjAccount = account;
    FAdjustment.AdjAccount = account;
}

void TdmAdjustItem::SetAdjustValue(bool value)
{
    if ((value ? 1 : 0) != FHeader.AdjCheck)
        RefuseRollOverChange(AdjustText::ADJUSTMENT_TYPE.Text());
    BeginEdit();
    FHeader.AdjCheck = value ? 1 : 0;
    FAdjustment.SetAdjustValue(value);
    if (FHeaderStored)
        LoadLinesFromDatabase();
}

void TdmAdjustItem::SetDescription(const QString& text)
{
    BeginEdit();
    FHeader.Description = text;
    FAdjustment.Description = text;
}

void TdmAdjustItem::SetWarehouseID(int id)
{
    if (id != FHeader.WarehouseID)
        RefuseRollOverChange(STR_WAREHOUSE.Text());
    BeginEdit();
    FHeader.WarehouseID = id;
    FAdjustment.WarehouseID = id;
}

void TdmAdjustItem::Fail(const QString& column, const QString& message)
{
    if (OnFocusColumn)
        OnFocusColumn(column);
    throw Exception(message);
}

void TdmAdjustItem::RaiseKeyError(const std::exception& e, const TItemAdjLine* line)
{
    const QString text = QString::fromUtf8(e.what()).toUpper();
    // The server refuses a row naming one that another user's open deletion holds as it refuses
    // one naming a row that is gone: a row this transaction still sees is being deleted.
    const bool lock = IsLockConflictError(e) || IsRowLockConflict(e);
    const auto stillThere = [&](const char* sql, const QVariant& value) {
        FSQL->Close();
        const bool there = SelectExists(*FSQL, QString::fromLatin1(sql), {value});
        FSQL->Close();
        return there;
    };
    if (!line) {
        if (!text.contains(QLatin1String("FKADJACCOUNT1")))
            return;
        const QString account = FHeader.AdjAccount;
        const bool held = lock || stillThere("select 1 from GLAccnt where GLAccount = ?", account);
        // Being deleted by another user: its row is held; deleted: it is no longer there.
        Fail(QStringLiteral("ADJACCOUNT"), held ? FormatEditedByOtherMsg(STR_ACCOUNT.Text(), account)
                                                : Format(MSG_ERROR_KEY_VIOLATE_4.Text(),
                                                         {STR_ACCOUNT.Text() + QLatin1Char(' ') + account}));
    }
    struct TKey {
        const char* Name;
        const char* Column;
        const TResString& Caption;
        QString Value;
        const char* Exists;
        QVariant Key;
    };
    const TKey keys[] = {{"FKITEMNO6", "ITEMNO", STR_ITEM, line->ItemNo, "select 1 from Item where ItemNo = ?", line->ItemNo},
                         {"FKDEPTID8", "DEPTNO", STR_DEPARTMENT, line->DeptNo, "select 1 from Department where DeptID = ?",
                          line->DeptID},
                         {"FKPROJECTID10", "PROJECTNO", STR_PROJECT, line->ProjectNo,
                          "select 1 from Project where ProjectID = ?", line->ProjectID}};
    for (const TKey& k : keys) {
        if (!text.contains(QLatin1String(k.Name)))
            continue;
        if (lock || stillThere(k.Exists, k.Key))
            Fail(QLatin1String(k.Column), FormatEditedByOtherMsg(k.Caption.Text(), k.Value));
        // The item is named with a blank after its caption; the department and project captions
        // carry their own.
        QString named = k.Caption.Text();
        if (!named.endsWith(QLatin1Char(' ')))
            named += QLatin1Char(' ');
        named += k.Value;
        Fail(QLatin1String(k.Column), Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {named}));
    }
}

void TdmAdjustItem::WriteHeader(bool insert)
{
    FHeader.AdjDate = FAdjustment.AdjDate();
    int y = 0, m = 0, d = 0;
    DecodeDate(FHeader.AdjDate, y, m, d);
    const QVariantList values{FHeader.AdjNo,
                              DmDay(FHeader.AdjDate),
                              FHeader.AdjAccount,
                              FHeader.AdjCheck,
                              FHeader.Description,
                              FHeader.GLHistID < 0 ? QVariant() : QVariant(FHeader.GLHistID),
                              y,
                              m,
                              FHeader.Production,
                              DmCur(FHeader.TotalValue),
                              FHeader.WarehouseID,
                              FHeader.TemplateID,
                              FHeader.ROAccount,
                              FHeader.DiffROToAcc,
                              DmCur(FHeader.DiffROAmount),
                              FHeader.ItemAdjID};
    try {
    if (insert)
        ExecSQLValues(*FSQL,
                      QStringLiteral("insert into ITEMADJ (ADJNO, ADJDATE, ADJACCOUNT, ADJCHECK, DESCRIPTION, GLHISTID, "
                                     "GLYEAR, GLPERIOD, PRODUCTION, TOTALVALUE, WAREHOUSEID, TEMPLATEID, ROACCOUNT, "
                                     "DIFFROTOACC, DIFFROAMOUNT, ITEMADJID) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                     "?, ?, ?)"),
                      values);
    else
        ExecSQLValues(*FSQL,
                      QStringLiteral("update ITEMADJ set ADJNO = ?, ADJDATE = ?, ADJACCOUNT = ?, ADJCHECK = ?, "
                                     "DESCRIPTION = ?, GLHISTID = ?, GLYEAR = ?, GLPERIOD = ?, PRODUCTION = ?, "
                                     "TOTALVALUE = ?, WAREHOUSEID = ?, TEMPLATEID = ?, ROACCOUNT = ?, DIFFROTOACC = ?, "
                                     "DIFFROAMOUNT = ? where ITEMADJID = ?"),
                      values);
    } catch (const std::exception& e) {
        FSQL->Close();
        RaiseKeyError(e, nullptr);
        throw;
    }
    FSQL->Close();
}

// The header checks of every post, and its first post when the first line is added.
void TdmAdjustItem::InsertHeader()
{
    if (FHeader.AdjAccount.isEmpty())
        Fail(QStringLiteral("ADJACCOUNT"), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ADJUSTMENT_ACCOUNT.Text()}));
    const TPreferenceData* p = GetPreferenceData();
    if (p && p->MultiWarehouse && !DocumentWarehouseExists(*FSQL, FHeader.WarehouseID))
        Fail(QStringLiteral("WAREHOUSEID"), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_WAREHOUSE.Text()}));
    if (FHeaderStored)
        return;
    WriteHeader(true);
    FHeaderStored = true;
}

void TdmAdjustItem::RefuseOpeningBalanceDoc(const TResString& action)
{
    if (ByOpeningBalance || !FHeaderStored || FAdjustment.IsNew() || FHeader.ItemAdjID < 0)
        return;
    if (FOBCheckedFor != FHeader.ItemAdjID) {
        FOBDoc = SelectExists(*FSQL, QStringLiteral("select 1 from ItemOBList where ItemAdjID = ?"), {FHeader.ItemAdjID});
        FOBCheckedFor = FHeader.ItemAdjID;
    }
    if (FOBDoc)
        throw Exception(Format(MSG_ADJ_OPENING_BALANCE.Text(), {action.Text()}));
}

int TdmAdjustItem::AppendLine()
{
    RefuseOpeningBalanceDoc(STR_ADJ_ADD);
    RefuseRollOverChange(AdjustText::ROLL_OVER_DETAILS.Text());
    BeginEdit();
    InsertHeader();
    FAdjustment.Line.Clear();
    TItemAdjLine l;
    l.WarehouseID = FHeader.WarehouseID;
    FLines.push_back(l);
    FCurrentLine = int(FLines.size()) - 1;
    return FCurrentLine;
}

void TdmAdjustItem::AppendComputedLines(std::vector<TItemAdjLine> lines)
{
    if (lines.empty())
        return;
    RefuseOpeningBalanceDoc(STR_ADJ_ADD);
    BeginEdit();
    InsertHeader();
    // The lines' item-history IDs, each from the procedure as a line's own would take it, in one
    // statement; then the lines in blocks of rows.
    TIBSQL history;
    history.SetDatabase(FDatabase);
    history.SetTransaction(FTransaction);
    history.SetSQLText(QStringLiteral("EXECUTE BLOCK (N INTEGER = ?) RETURNS (H INTEGER) AS DECLARE I INTEGER = 0; BEGIN "
                                      "WHILE (I < N) DO BEGIN SELECT ItemHistID FROM GETITEMHISTID INTO :H; I = I + 1; "
                                      "SUSPEND; END END"));
    history.Params(0).SetAsInteger(int(lines.size()));
    history.ExecQuery();
    for (TItemAdjLine& l : lines) {
        if (history.Eof())
            throw Exception(QStringLiteral("The item history gave too few IDs"));
        l.ItemHistID = history.Fields(0).AsInteger();
        history.Next();
    }
    history.Close();
    static const QStringList columns = QStringLiteral("ITEMNO, ITEMUNIT, UNITRATIO, CURRENTQTY, NEWQTY, QTYDIFFERENCE, "
                                                      "QTYDIFFERENTRATIO, CURRENTVALUE, NEWVALUE, VALUEDIFFERENCE, ITEMHISTID, "
                                                      "WAREHOUSEID, DEPTID, PROJECTID, QTYCONTROL, ITEMADJID, SEQ")
                                           .split(QStringLiteral(", "));
    constexpr size_t PerBlock = 16;
    TIBSQL insert;
    insert.SetDatabase(FDatabase);
    insert.SetTransaction(FTransaction);
    for (size_t first = 0; first < lines.size(); first += PerBlock) {
        const size_t n = std::min(PerBlock, lines.size() - first);
        insert.SetSQLText(InsertRowsBlockSQL(QStringLiteral("ITADJDET"), columns, int(n)));
        int p = 0;
        for (size_t k = 0; k < n; ++k) {
            TItemAdjLine& l = lines[first + k];
            l.Seq = FNextSeq + int(first + k);
            if (DmIsZero(l.UnitRatio))
                l.UnitRatio = Currency(1);
            insert.Params(p++).SetAsString(l.ItemNo);
            insert.Params(p++).SetAsString(l.ItemUnit);
            insert.Params(p++).SetAsCurrency(l.UnitRatio);
            insert.Params(p++).SetAsCurrency(l.CurrentQty);
            insert.Params(p++).SetAsCurrency(l.NewQty);
            insert.Params(p++).SetAsCurrency(l.QtyDifference);
            insert.Params(p++).SetAsCurrency(l.QtyDiffRatio);
            insert.Params(p++).SetAsCurrency(l.CurrentValue);
            insert.Params(p++).SetAsCurrency(l.NewValue);
            insert.Params(p++).SetAsCurrency(l.ValueDifference);
            insert.Params(p++).SetAsInteger(l.ItemHistID);
            insert.Params(p++).SetAsInteger(l.WarehouseID);
            if (l.DeptID > 0)
                insert.Params(p++).SetAsInteger(l.DeptID);
            else
                insert.Params(p++).SetIsNull(true);
            if (l.ProjectID > 0)
                insert.Params(p++).SetAsInteger(l.ProjectID);
            else
                insert.Params(p++).SetIsNull(true);
            insert.Params(p++).SetAsCurrency(l.QtyControl);
            insert.Params(p++).SetAsInteger(FHeader.ItemAdjID);
            insert.Params(p++).SetAsInteger(l.Seq);
        }
        insert.ExecQuery();
        insert.Close();
    }
    TAdjustItemDet& o = FAdjustment.Line;
    for (TItemAdjLine& l : lines) {
        ++FNextSeq;
        l.Stored = true;
        // The line's record as the line object makes it when a new line is posted: the old side
        // empty, the old warehouse the header's.
        if (!l.CostMethod.isEmpty() && l.CostMethod != FAdjustment.CostMethod)
            FAdjustment.CostMethod = l.CostMethod;
        TItemRecord r;
        r.LineSeq = l.Seq;
        r.ItemNo = l.ItemNo;
        r.NewQty = l.QtyDifference;
        r.NewValue = l.ValueDifference;
        r.ItemHistID = l.ItemHistID;
        r.InventoryAccount = l.InventoryAccount;
        r.NewWarehouseID = l.WarehouseID;
        r.OldWarehouseID = FHeader.WarehouseID;
        r.QtyControl = l.QtyControl;
        r.UnitRatio = Currency(1);
        FAdjustment.TotalValue += l.ValueDifference;
        ReplaceItemRecord(o.ItemRecords, r, TItemRecord());
        FLines.push_back(l);
    }
    FCurrentLine = -1;
    if (OnUpdateTotalValue)
        OnUpdateTotalValue(FAdjustment.TotalValue);
}

void TdmAdjustItem::LoadLineIntoObject(const TItemAdjLine& l)
{
    TAdjustItemDet& o = FAdjustment.Line;
    o.Seq = l.Seq;
    o.ItemHistID = l.ItemHistID;
    o.SetLoading(true);
    o.SetItemNo(l.ItemNo);
    o.CurrentQty = l.CurrentQty;
    o.CurrentValue = l.CurrentValue;
    o.NewQty = l.NewQty;
    o.NewValue = l.NewValue;
    o.QtyDifference = l.QtyDifference;
    o.ValueDifference = l.ValueDifference;
    o.Unit = l.ItemUnit;
    o.UnitRatio = l.UnitRatio;
    o.QtyDiffRatio = l.QtyDiffRatio;
    o.SetLoading(false);
    o.SetWarehouseID(l.WarehouseID);
    o.SetWarehouseID2(l.WarehouseID);
    o.SetQtyControl(l.QtyControl);
    o.DeptID = l.DeptID;
    o.ProjectID = l.ProjectID;
}

// Puts the line into the line object; a stored line keeps what it was as the old record.
TItemAdjLine& TdmAdjustItem::EditLine(int i)
{
    if (i < 0 || i >= int(FLines.size()))
        throw EAssertionFailed(QStringLiteral("Line out of range (Source\\Ap\\AdjustItemDM)"));
    if (FLines[size_t(i)].Stored) {
        RefuseOpeningBalanceDoc(STR_ADJ_EDIT);
        // The lines of a roll-over keep what the roll-over gave them; the save alone spreads
        // the job's cost over them again, and the document's warehouse is written into them.
        if (!FBulkUpdate)
            RefuseRollOverChange(AdjustText::ROLL_OVER_DETAILS.Text());
    }
    const int seq = FLines[size_t(i)].Seq;
    const QString itemNo = FLines[size_t(i)].ItemNo;
    const bool stored = FLines[size_t(i)].Stored;
    FReloaded = false;
    BeginEdit();
    // The first change read the document again: a line another clerk removed or replaced
    // meanwhile is not changed in its stead, nor any line once an item of the lines was
    // changed; the clerk sees the document as it now is.
    if (FReloaded || i >= int(FLines.size()) ||
        (stored && (FLines[size_t(i)].Seq != seq || FLines[size_t(i)].ItemNo != itemNo)))
        Abort();
    if (FCurrentLine != i) {
        FCurrentLine = i;
        LoadLineIntoObject(FLines[size_t(i)]);
        if (FLines[size_t(i)].Stored) {
            FAdjustment.Line.WarehouseID2 = -1;
            FAdjustment.Line.BuildOldRecord();
        } else {
            FAdjustment.Line.OldItemRecord = TItemRecord();
        }
    }
    return FLines[size_t(i)];
}

void TdmAdjustItem::SetLineItemNo(int i, const QString& text)
{
    TItemAdjLine& l = EditLine(i);
    const QString itemNo = text.trimmed();
    if (!itemNo.isEmpty()) {
        // The item is read once: the checks, then the line's values.
        TAdjustItemDet& line = FAdjustment.Line;
        line.ItemNo = itemNo;
        line.LoadItemInfo();
        if (!line.ItemFound)
            Fail(QStringLiteral("ITEMNO"), Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {STR_ITEM.Text() + QLatin1Char(' ') + itemNo}));
        FAdjustment.CheckItemNotParent(itemNo);
        if (line.ItemSuspended)
            Fail(QStringLiteral("ITEMNO"), STR_ITEM.Text() + QLatin1Char(' ') + Format(MSG_ERROR_SUSPENDED.Text(), {itemNo}));
        if (line.ItemType != 0)
            Fail(QStringLiteral("ITEMNO"), MSG_ERR_NOT_INV_PART.Text());
        // The item's stock is booked in the home currency.
        try {
            CheckItemInventoryAccount(*FSQL, itemNo);
        } catch (const Exception& e) {
            Fail(QStringLiteral("ITEMNO"), e.Message());
        }
    }
    TAdjustItemDet& o = FAdjustment.Line;
    // Numbers entered for the item the line held no longer belong to it.
    if (l.ItemNo != itemNo)
        DeleteLineSNs(l);
    o.SetItemNo(itemNo);
    l.ItemNo = itemNo;
    l.ItemDescription = o.ItemDescription;
    l.Reserved = {};
    l.ForceSN = l.ManageSN = l.DeliverNoStockSN = 0;
    if (!itemNo.isEmpty()) {
        // Read with the item's checks above.
        l.Reserved = o.ItemReserved;
        l.ForceSN = o.ItemForceSN;
        l.ManageSN = o.ItemManageSN;
        l.DeliverNoStockSN = o.ItemDeliverNoStockSN;
    }
    l.CostMethod = o.CostMethod;
    l.ItemUnit = o.Unit;
    l.UnitRatio = Currency(1);
    o.UnitRatio = Currency(1);
    l.CurrentQty = o.CurrentQty;
    l.CurrentValue = o.CurrentValue;
    if (FAdjustment.IsNew() && l.NewQtyGiven)
        o.SetNewQty(l.NewQty);
    if (FAdjustment.IsNew() && !DmIsZero(l.NewValue))
        o.SetNewValue(l.NewValue);
    const TPreferenceData* p = GetPreferenceData();
    if (!(p && p->MultiWarehouse))
        l.WarehouseID = 0;
    else if (p->WarehousePerItem)
        l.WarehouseID = SelectInteger(*FSQL, QStringLiteral("select coalesce(WarehouseID, 0) from Item where ItemNo = ?"), {itemNo});
    else
        l.WarehouseID = FHeader.WarehouseID;
    l.WarehouseName = (p && p->MultiWarehouse)
                          ? SelectText(*FSQL, QStringLiteral("select Name from WareHs where WarehouseID = ?"), {l.WarehouseID})
                          : QString();
    l.DeptID = l.ProjectID = 0;
    l.DeptNo.clear();
    l.ProjectNo.clear();
    o.SetDeptID(0);
    o.ProjectID = 0;
    o.SetWarehouseID(l.WarehouseID);
    l.QtyDifference = o.QtyDifference;
    l.QtyDiffRatio = o.QtyDiffRatio;
    l.ValueDifference = o.ValueDifference;
}

void TdmAdjustItem::SetLineUnit(int i, const QString& unit)
{
    TItemAdjLine& l = EditLine(i);
    TAdjustItemDet& o = FAdjustment.Line;
    o.SetUnit(unit);
    l.ItemUnit = o.Unit;
    l.UnitRatio = o.UnitRatio;
    if (FAdjustment.IsNew() && l.NewQtyGiven) {
        o.SetNewQty(l.NewQty);
    } else {
        o.SetQtyDiffRatio(l.QtyDiffRatio);
        l.NewQty = l.QtyDiffRatio + l.CurrentQty / (DmIsZero(o.UnitRatio) ? Currency(1) : o.UnitRatio);
    }
    l.QtyDifference = o.QtyDifference;
    l.QtyDiffRatio = o.QtyDiffRatio;
    l.ValueDifference = o.ValueDifference;
}

void TdmAdjustItem::SetLineNewQty(int i, Currency v)
{
    TItemAdjLine& l = EditLine(i);
    TAdjustItemDet& o = FAdjustment.Line;
    o.SetNewQty(v);
    l.NewQty = v;
    l.NewQtyGiven = true;
    l.QtyDifference = o.QtyDifference;
    l.QtyDiffRatio = o.QtyDiffRatio;
    l.ValueDifference = o.ValueDifference;
}

void TdmAdjustItem::SetLineQtyDifference(int i, Currency v)
{
    TItemAdjLine& l = EditLine(i);
    TAdjustItemDet& o = FAdjustment.Line;
    o.SetQtyDiffRatio(v);
    l.QtyDiffRatio = o.QtyDiffRatio;
    l.QtyDifference = o.QtyDifference;
    l.ValueDifference = o.ValueDifference;
    const Currency ratio = DmIsZero(o.UnitRatio) ? Currency(1) : o.UnitRatio;
    l.NewQty = l.QtyDiffRatio + l.CurrentQty / ratio;
    o.NewQty = l.NewQty;
    l.NewQtyGiven = true;
}

void TdmAdjustItem::SetLineNewValue(int i, Currency v)
{
    TItemAdjLine& l = EditLine(i);
    FAdjustment.Line.SetNewValue(v);
    l.NewValue = v;
    l.ValueDifference = FAdjustment.Line.ValueDifference;
}

void TdmAdjustItem::SetLineValueDifference(int i, Currency v)
{
    TItemAdjLine& l = EditLine(i);
    FAdjustment.Line.ValueDifference = v;
    l.ValueDifference = v;
}

void TdmAdjustItem::SetLineWarehouseID(int i, int id)
{
    TItemAdjLine& l = EditLine(i);
    FAdjustment.Line.SetWarehouseID(id);
    l.WarehouseID = id;
}

void TdmAdjustItem::SetLineDeptNo(int i, const QString& text)
{
    const QString deptNo = text.trimmed();
    TIBSQL& q = *FSQL;
    int id = 0;
    if (!deptNo.isEmpty()) {
        if (FAdjustment.LedgerPoster().CheckDepartment(q, deptNo))
            Fail(QStringLiteral("DEPTNO"), Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {deptNo}));
        id = SelectInteger(q, QStringLiteral("select DeptID from Available_Departments where DeptNo = ?"), {deptNo});
    }
    SetLineDeptID(i, id);
    FLines[size_t(i)].DeptNo = deptNo;
}

void TdmAdjustItem::SetLineProjectNo(int i, const QString& text)
{
    const QString projectNo = text.trimmed();
    TIBSQL& q = *FSQL;
    int id = 0;
    if (!projectNo.isEmpty()) {
        if (FAdjustment.LedgerPoster().CheckProject(q, projectNo, 0) != 0)
            Fail(QStringLiteral("PROJECTNO"), Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {projectNo}));
        id = SelectInteger(q, QStringLiteral("select ProjectID from Project where ProjectNo = ?"), {projectNo});
    }
    TItemAdjLine& l = EditLine(i);
    FAdjustment.Line.ProjectID = id;
    l.ProjectID = id;
    l.ProjectNo = projectNo;
}

void TdmAdjustItem::SetLineWarehouseName(int i, const QString& text)
{
    const QString name = text.trimmed();
    TIBSQL& q = *FSQL;
    if (name.isEmpty()) {
        if (i < int(FLines.size()) && !FLines[size_t(i)].ItemNo.isEmpty())
            Fail(QStringLiteral("WHNAME"), AdjustText::ITEM_NEEDS_WAREHOUSE.Text());
        return;
    }
    ExecSQLValues(q, QStringLiteral("select WarehouseID, Name, coalesce(Suspended, 0) from WareHs where upper(Name) = upper(?)"), {name});
    const bool found = !q.Eof();
    const int id = found ? q.Fields(0).AsInteger() : 0;
    const QString stored = found ? q.Fields(1).AsString() : QString();
    const bool suspended = found && q.Fields(2).AsInteger() == 1;
    q.Close();
    if (!found)
        Fail(QStringLiteral("WHNAME"), Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {STR_WAREHOUSE.Text()}));
    if (suspended)
        Fail(QStringLiteral("WHNAME"), STR_WAREHOUSE.Text() + QLatin1Char(' ') + Format(MSG_ERROR_SUSPENDED.Text(), {stored}));
    SetLineWarehouseID(i, id);
    FLines[size_t(i)].WarehouseName = stored;
}

void TdmAdjustItem::ApplyDocumentWarehouse()
{
    const TPreferenceData* p = GetPreferenceData();
    if (!(p && p->MultiWarehouse) || p->WarehousePerItem)
        return;
    const QString name = SelectText(*FSQL, QStringLiteral("select Name from WareHs where WarehouseID = ?"), {FHeader.WarehouseID});
    FBulkUpdate = true;
    try {
        for (int i = 0; i < int(FLines.size()); ++i)
            if (FLines[size_t(i)].WarehouseID != FHeader.WarehouseID) {
                SetLineWarehouseID(i, FHeader.WarehouseID);
                FLines[size_t(i)].WarehouseName = name;
                PostLine(i);
            }
    } catch (...) {
        FBulkUpdate = false;
        throw;
    }
    FBulkUpdate = false;
}

void TdmAdjustItem::SetLineDeptID(int i, int id)
{
    TItemAdjLine& l = EditLine(i);
    FAdjustment.Line.SetDeptID(id);
    l.DeptID = id;
}

void TdmAdjustItem::SetLineProjectID(int i, int id)
{
    TItemAdjLine& l = EditLine(i);
    FAdjustment.Line.ProjectID = id;
    l.ProjectID = id;
}

void TdmAdjustItem::SetLineItemHistID(int i, int id)
{
    TItemAdjLine& l = EditLine(i);
    if (!l.Stored && id > 0)
        l.ItemHistID = id;
}

void TdmAdjustItem::SetLineQtyControl(int i, Currency v)
{
    TItemAdjLine& l = EditLine(i);
    FAdjustment.Line.SetQtyControl(v);
    l.QtyControl = v;
}

void TdmAdjustItem::PostLine(int i)
{
    TItemAdjLine& l = EditLine(i);
    TAdjustItemDet& o = FAdjustment.Line;
    if (l.ItemNo.isEmpty())
        Fail(QStringLiteral("ITEMNO"), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEMNO.Text()}));
    if (FAdjustment.IsNew() && !l.NewQtyGiven)
        Fail(QStringLiteral("NEWQTY"), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ADJ_NEWQTY.Text()}));
    const TAdjustCheck check = o.Validate();
    if (check.Code != 0) {
        const bool valueColumn = check.Code == 2 || check.Code == 4 || check.Code == 6;
        Fail(valueColumn ? (FAdjustment.IsNew() ? QStringLiteral("NEWVALUE") : QStringLiteral("VALUEDIFFERENCE"))
                         : (FAdjustment.IsNew() ? QStringLiteral("NEWQTY") : QStringLiteral("QTYDIFFERENCE")),
             check.Message);
    }
    if (FHeader.AdjCheck == 1) {
        // A revaluation may not leave the stock with a value below zero, nor with a value and
        // no quantity to carry it.
        const QString valueColumn = FAdjustment.IsNew() ? QStringLiteral("NEWVALUE") : QStringLiteral("VALUEDIFFERENCE");
        const Currency value = l.CurrentValue + l.ValueDifference;
        if (value.Raw() < 0 && l.ValueDifference.Raw() < 0)
            Fail(valueColumn, Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {T_NEWVALUE.Text()}));
        if (DmIsZero(l.CurrentQty + l.QtyDifference) && !DmIsZero(value) && !DmIsZero(l.ValueDifference))
            Fail(valueColumn, Format(MSG_ZERO_NOT_ALLOWED.Text(), {STR_QUANTITY.Text()}));
    }
    TIBSQL& q = *FSQL;
    const bool insert = !l.Stored;
    TItemAdjLine saved = l;
    // The quantity the line had when it was last stored (the sign its serial numbers carry).
    const Currency storedDifference = l.Stored ? FAdjustment.Line.OldItemRecord.NewQty : Currency();
    if (l.Seq < 0)
        l.Seq = FNextSeq;
    if (l.ItemHistID < 0 || o.ItemChanged()) {
        const int at = FindItemRecord(o.ItemRecords, [&] {
            TItemRecord r;
            r.LineSeq = l.Seq;
            r.ItemNo = l.ItemNo;
            return r;
        }());
        const QString next = QStringLiteral("select ItemHistID from GETITEMHISTID");
        l.ItemHistID = at >= 0 ? o.ItemRecords[size_t(at)].ItemHistID
                               : SelectInteger(FAdjustment.KeptOr(q, next), next);
    }
    if (DmIsZero(l.UnitRatio))
        l.UnitRatio = Currency(1);
    o.Seq = l.Seq;
    o.ItemHistID = l.ItemHistID;
    o.ItemAdjID = FHeader.ItemAdjID;
    try {
        // Lines copied from a memorized adjustment are checked against the stock at save.
        if (FHeader.AdjCheck == 0 && l.QtyDifference.Raw() < 0 && !FCopyingLines)
            StockCheck(l);
        // A line of a company that keeps departments is asked about when it names none
        // (the save of the document's own warehouse into its lines asks nothing).
        if (!FBulkUpdate) {
            try {
                CheckDepartmentFilled(QStringLiteral("DBGrid1"), l.DeptID > 0);
            } catch (const EAbort&) {
                if (OnFocusColumn)
                    OnFocusColumn(QStringLiteral("DEPTNO"));
                throw;
            }
        }
        CheckSNSignChange(l, storedDifference);
        const QVariantList values{l.ItemNo,           l.ItemUnit,           DmCur(l.UnitRatio),    DmCur(l.CurrentQty),
                                  DmCur(l.NewQty),      DmCur(l.QtyDifference), DmCur(l.QtyDiffRatio), DmCur(l.CurrentValue),
                                  DmCur(l.NewValue),    DmCur(l.ValueDifference), l.ItemHistID,      l.WarehouseID,
                                  l.DeptID > 0 ? QVariant(l.DeptID) : QVariant(),
                                  l.ProjectID > 0 ? QVariant(l.ProjectID) : QVariant(),
                                  DmCur(l.QtyControl),  DmText(l.Reserved[0]), DmText(l.Reserved[1]),
                                  DmText(l.Reserved[2]), DmText(l.Reserved[3]), DmText(l.Reserved[4]),
                                  DmText(l.Reserved[5]), DmText(l.Reserved[6]), DmText(l.Reserved[7]),
                                  DmText(l.Reserved[8]), DmText(l.Reserved[9]), FHeader.ItemAdjID, l.Seq};
        if (insert) {
            const QString sql = QStringLiteral("insert into ITADJDET (ITEMNO, ITEMUNIT, UNITRATIO, CURRENTQTY, NEWQTY, "
                                               "QTYDIFFERENCE, QTYDIFFERENTRATIO, CURRENTVALUE, NEWVALUE, VALUEDIFFERENCE, "
                                               "ITEMHISTID, WAREHOUSEID, DEPTID, PROJECTID, QTYCONTROL, ITEMRESERVED1, "
                                               "ITEMRESERVED2, ITEMRESERVED3, ITEMRESERVED4, ITEMRESERVED5, ITEMRESERVED6, "
                                               "ITEMRESERVED7, ITEMRESERVED8, ITEMRESERVED9, ITEMRESERVED10, ITEMADJID, SEQ) "
                                               "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                               "?, ?, ?, ?)");
            TIBSQL& k = FAdjustment.KeptOr(q, sql);
            try {
                ExecSQLValues(k, sql, values);
            } catch (...) {
                k.Close();
                throw;
            }
            k.Close();
        } else
            ExecSQLValues(q, QStringLiteral("update ITADJDET set ITEMNO = ?, ITEMUNIT = ?, UNITRATIO = ?, CURRENTQTY = ?, "
                                            "NEWQTY = ?, QTYDIFFERENCE = ?, QTYDIFFERENTRATIO = ?, CURRENTVALUE = ?, "
                                            "NEWVALUE = ?, VALUEDIFFERENCE = ?, ITEMHISTID = ?, WAREHOUSEID = ?, "
                                            "DEPTID = ?, PROJECTID = ?, QTYCONTROL = ?, ITEMRESERVED1 = ?, "
                                            "ITEMRESERVED2 = ?, ITEMRESERVED3 = ?, ITEMRESERVED4 = ?, ITEMRESERVED5 = ?, "
                                            "ITEMRESERVED6 = ?, ITEMRESERVED7 = ?, ITEMRESERVED8 = ?, ITEMRESERVED9 = ?, "
                                            "ITEMRESERVED10 = ? where ITEMADJID = ? and SEQ = ?"),
                          values);
        q.Close();
    } catch (const std::exception& e) {
        const TItemAdjLine refused = l;
        l = saved;
        q.Close();
        RaiseKeyError(e, &refused);
        throw;
    } catch (...) {
        l = saved;
        q.Close();
        throw;
    }
    if (insert)
        ++FNextSeq;
    l.Stored = true;
    o.ApplyLine();
    o.OldItemRecord = o.NewItemRecord;
    FCurrentLine = -1;
    if (OnUpdateTotalValue)
        OnUpdateTotalValue(FAdjustment.TotalValue);
}

// A line that takes stock away may not take more than the warehouse holds. A document never
// committed has nothing of its own in the committed stock: its other lines of the item and
// warehouse count here. A stored document is checked by the item poster, which leaves out what
// the document itself stored.
void TdmAdjustItem::StockCheck(const TItemAdjLine& l)
{
    // A company that lets warehouse quantities go below zero checks nothing.
    if (const TPreferenceData* p = GetPreferenceData(); p && p->WarehouseQtyCanBeNegative)
        return;
    TIBSQL& q = *FSQL;
    // The shortage is told in the line's unit: base units per line unit.
    const Currency divisor = DmIsZero(l.QtyDiffRatio) ? Currency(1) : l.QtyDifference / l.QtyDiffRatio;
    if (!FAdjustment.IsNew()) {
        // The stock without what the document stored as last committed, with what its lines
        // hold now. The lines keep their quantity difference in base units whatever their unit.
        const QString onHandSql = QStringLiteral("select Quantity from GET_ITEMBALANCEWH(?, ?, ?)");
        const Currency onHand = SelectCurrency(FAdjustment.KeptOr(q, onHandSql), onHandSql,
                                               {QVariant::fromValue(EncodeDate(2099, 1, 1)), l.ItemNo, l.WarehouseID});
        const QString sum = QStringLiteral("select coalesce(sum(QtyDifference), 0) from ItAdjDet where ItemAdjID = ? and "
                                           "ItemNo = ? and WarehouseID = ?");
        TIBTransaction committed;
        committed.SetDefaultDatabase(FDatabase);
        committed.SetParams(FTransaction->Params());
        TIBSQL reader;
        reader.SetDatabase(FDatabase);
        reader.SetTransaction(&committed);
        committed.StartTransaction();
        Currency stored;
        try {
            stored = SelectCurrency(reader, sum, {FHeader.ItemAdjID, l.ItemNo, l.WarehouseID});
        } catch (...) {
            reader.Close();
            committed.Rollback();
            throw;
        }
        reader.Close();
        committed.Rollback();
        const Currency others = SelectCurrency(q, sum + QStringLiteral(" and Seq <> ?"),
                                               {FHeader.ItemAdjID, l.ItemNo, l.WarehouseID, l.Seq});
        const Currency balance = onHand - stored + others + l.QtyDifference;
        if (balance.Raw() < 0)
            FAdjustment.ItemPoster().ReportShortage(q, l.WarehouseID, divisor, l.ItemUnit, balance - l.QtyDifference,
                                                    l.ItemNo);
        return;
    }
    const QString sql = QStringLiteral("select Quantity from GET_ITEMBALANCEWH(?, ?, ?)");
    Currency balance = SelectCurrency(FAdjustment.KeptOr(q, sql), sql,
                                      {QVariant::fromValue(EncodeDate(2099, 1, 1)), l.ItemNo, l.WarehouseID});
    for (const TItemAdjLine& other : FLines)
        if (&other != &l && other.Stored && other.ItemNo == l.ItemNo && other.WarehouseID == l.WarehouseID)
            balance += other.QtyDifference;
    balance += l.QtyDifference;
    if (balance.Raw() < 0)
        FAdjustment.ItemPoster().ReportShortage(q, l.WarehouseID, divisor, l.ItemUnit, balance - l.QtyDifference, l.ItemNo);
}

// The stock check of every line that takes stock, once more at save. A new document reads the
// balances of the items and warehouses its lines take from in one statement (for each fifty)
// and reports the first line that does not fit; a stored one checks line by line against the
// stock without its own rows.
void TdmAdjustItem::RecheckStock()
{
    if (const TPreferenceData* p = GetPreferenceData(); p && p->WarehouseQtyCanBeNegative)
        return;
    if (!FAdjustment.IsNew()) {
        for (const TItemAdjLine& l : FLines)
            if (l.QtyDifference.Raw() < 0)
                StockCheck(l);
        return;
    }
    // What each item and warehouse a line takes from will hold after the document: the stock
    // as StockCheck reads it (the stock procedure, of every movement: the item history and the
    // transfers into and out of the warehouse, which write no history rows) and all the
    // document's lines of it. Only a pair that would go below zero is checked line by line.
    using Key = std::pair<QString, int>;
    std::map<Key, Currency> projected;
    std::vector<Key> taken;
    for (const TItemAdjLine& l : FLines) {
        const Key k{l.ItemNo, l.WarehouseID};
        if (l.QtyDifference.Raw() < 0 && std::find(taken.begin(), taken.end(), k) == taken.end())
            taken.push_back(k);
        projected[k] += l.QtyDifference;
    }
    TIBSQL& q = *FSQL;
    const QVariant allMovements = QVariant::fromValue(EncodeDate(2099, 1, 1));
    constexpr size_t PerRead = 50;
    for (size_t first = 0; first < taken.size(); first += PerRead) {
        const size_t last = std::min(taken.size(), first + PerRead);
        QStringList balances;
        QVariantList values;
        for (size_t i = first; i < last; ++i) {
            balances << QStringLiteral("coalesce((select b.QUANTITY from GET_ITEMBALANCEWH(?, ?, ?) b), 0)");
            values << allMovements << taken[i].first << taken[i].second;
        }
        ReadOneRow(q, QStringLiteral("select %1 from RDB$DATABASE").arg(balances.join(QStringLiteral(", "))), values);
        for (size_t i = first; i < last; ++i)
            projected[taken[i]] += q.Fields(int(i - first)).AsCurrency();
        q.Close();
    }
    for (const TItemAdjLine& l : FLines)
        if (l.QtyDifference.Raw() < 0 && projected[{l.ItemNo, l.WarehouseID}].Raw() < 0)
            StockCheck(l);
}

void TdmAdjustItem::CancelLine(int i)
{
    if (i < 0 || i >= int(FLines.size()))
        return;
    if (!FLines[size_t(i)].Stored)
        FLines.erase(FLines.begin() + i);
    else
        LoadLinesFromDatabase();
    FCurrentLine = -1;
}

void TdmAdjustItem::DeleteLine(int i)
{
    if (i >= 0 && i < int(FLines.size()) && FLines[size_t(i)].Stored)
        RefuseRollOverChange(AdjustText::ROLL_OVER_DETAILS.Text());
    TItemAdjLine l = EditLine(i);
    FCurrentLine = -1;
    if (!l.Stored) {
        FLines.erase(FLines.begin() + i);
        return;
    }
    TAdjustItemDet& o = FAdjustment.Line;
    // A number this line took in that another transaction has taken out since stays.
    if (l.ItemHistID > 0) {
        CheckLineSNsDeletable(*FSQL, l.ItemHistID);
        DeleteLineSNs(l);
    }
    ExecSQLValues(*FSQL, QStringLiteral("delete from ITADJDET where ITEMADJID = ? and SEQ = ?"),
                  {FHeader.ItemAdjID, l.Seq});
    FSQL->Close();
    o.ClearLine();
    FLines.erase(FLines.begin() + i);
    if (OnUpdateTotalValue)
        OnUpdateTotalValue(FAdjustment.TotalValue);
}

void TdmAdjustItem::RevalidateLines()
{
    QStringList failed;
    QString last;
    TAdjustItemDet& o = FAdjustment.Line;
    for (const TItemAdjLine& l : FLines) {
        o.Seq = l.Seq;
        o.ItemHistID = l.ItemHistID;
        o.ItemNo = l.ItemNo;
        o.CostMethod = l.CostMethod;
        o.QtyDifference = l.QtyDifference;
        o.ValueDifference = l.ValueDifference;
        const TAdjustCheck c = o.Validate();
        if (c.Code == 0)
            continue;
        if (ResaveTx && c.Message == Format(MSG_ADJ_MUST_GREATER_ZERO.Text(), {STR_ADJ_VALUEDIFF.Text()}))
            continue;
        failed << l.ItemNo;
        last = c.Message;
    }
    FCurrentLine = -1;
    o.ItemNo.clear();
    if (!failed.isEmpty())
        Fail(FAdjustment.IsNew() ? QStringLiteral("NEWQTY") : QStringLiteral("QTYDIFFERENCE"),
             last + QLatin1Char('\r') + Format(MSG_ADJ_CHECK_ITEMS.Text(), {failed.join(QStringLiteral(", "))}));
}

void TdmAdjustItem::CheckInventoryAccount()
{
    if (SelectExists(*FSQL, QStringLiteral("select 1 from ItAdjDet d inner join Item i on i.ItemNo = d.ItemNo "
                                               "where d.ItemAdjID = ? and i.InventoryGLAccnt = ?"),
                     {FHeader.ItemAdjID, FHeader.AdjAccount}))
        Fail(QStringLiteral("ADJACCOUNT"), MSG_ADJ_INVENTORY_ACCOUNT.Text() + STR_ADJUSTMENT_ACCOUNT.Text());
}

// Holds the rows of the document's items until commit, so that a second clerk's adjustment of
// the same item waits for this one (its stock and cost are read once this one is committed).
void TdmAdjustItem::LockItems()
{
    QSet<QString> seen;
    QStringList items;
    for (const TItemRecord& r : FAdjustment.Line.ItemRecords)
        if (!r.ItemNo.isEmpty() && !seen.contains(r.ItemNo)) {
            seen.insert(r.ItemNo);
            items << r.ItemNo;
        }
    TIBSQL& q = *FSQL;
    // Many at a time (the server takes at most 1500 values in a list); only when one is held are
    // they taken one by one, to name it.
    constexpr int Chunk = 1000;
    if (items.size() > 1) {
        bool held = false;
        for (int from = 0; from < items.size() && !held; from += Chunk) {
            const QStringList part = items.mid(from, Chunk);
            q.Close();
            QVariantList values;
            for (const QString& item : part)
                values << item;
            try {
                LockRows(q, QStringLiteral("Item"), QStringLiteral("ItemNo"), values);
            } catch (const std::exception& e) {
                if (!IsRowLockConflict(e))
                    throw;
                held = true;
            }
        }
        if (!held)
            return;
    }
    for (const QString& itemNo : items) {
        q.Close();
        try {
            LockRows(q, QStringLiteral("Item"), QStringLiteral("ItemNo"), {itemNo});
        } catch (const std::exception& e) {
            if (!IsRowLockConflict(e))
                throw;
            // Another clerk's save of this item is not committed yet.
            Fail(QStringLiteral("ITEMNO"), FormatEditedByOtherMsg(STR_ITEM.Text(), itemNo));
        }
    }
    q.Close();
}

// The header row with its number. A number the system proposed that another clerk has taken
// meanwhile is replaced by the next free one; a number the clerk typed is refused.
void TdmAdjustItem::WriteNumberedHeader()
{
    for (int tries = 0;; ++tries) {
        try {
            WriteHeader(false);
            return;
        } catch (const Exception& e) {
            FSQL->Close();
            if (!FAdjustment.IsNew() || !FNumbering->IsUniqueKeyError(e.Message()) ||
                tries >= TActivityNumber::MaxRenumberTries)
                throw;
            QString remembered = FCurrentAdjNo;
            QString number = FHeader.AdjNo;
            FNumbering->ResolveNumberConflict(FSQL.get(), remembered, number, e.Message(), true, false);
            FHeader.AdjNo = number;
        }
    }
}

// The lines of a roll-over document carry the cost of the job they finished: when they no longer
// add up to it (less the difference posted to the roll-over account), the job's cost is spread
// over them again by their allocated shares.
void TdmAdjustItem::SpreadRollOverValues()
{
    if (FAdjustment.IsNew() || FHeader.Production != 1 || FLines.empty())
        return;
    TIBSQL& q = *FSQL;
    const Currency job = SelectCurrency(q, QStringLiteral("select AmountJC from Get_AmountJobCost((select first 1 MFID from "
                                                          "MFShtRO where ROReffID = ? and ROType = 2))"),
                                        {FHeader.ItemAdjID});
    Currency total;
    for (const TItemAdjLine& l : FLines)
        total += l.ValueDifference;
    if (FHeader.DiffROAmount + total == job)
        return;
    const Currency share = job - FHeader.DiffROAmount;
    // Each line's share in percent, to four decimals (33.3333 of three equal lines).
    const Currency whole(100);
    std::map<int, Currency> allocated;
    ExecSQLValues(q, QStringLiteral("select Seq, Allocated from ItAdjDet where ItemAdjID = ?"), {FHeader.ItemAdjID});
    for (; !q.Eof(); q.Next())
        allocated[q.Fields(0).AsInteger()] = q.Fields(1).IsNull() ? whole : q.Fields(1).AsCurrency();
    q.Close();
    FRollOverUpdating = true;
    try {
        for (int i = 0; i < int(FLines.size()); ++i) {
            const auto found = allocated.find(FLines[size_t(i)].Seq);
            const Currency percent = found == allocated.end() ? whole : found->second;
            // percent / 100 x share, worked exactly and rounded once.
            SetLineValueDifference(i, percent != whole ? RawRatio({percent.Raw(), share.Raw()}, {whole.Raw()},
                                                                  RoundingPolicy::InventoryRollOverShare)
                                                       : share);
            PostLine(i);
        }
    } catch (...) {
        FRollOverUpdating = false;
        throw;
    }
    FRollOverUpdating = false;
}

bool TdmAdjustItem::SaveAdjustment()
{
    if (FAdjustment.IsNew())
        CheckCreate();
    if (!FHeaderStored && FLines.empty())
        Fail(QStringLiteral("ITEMNO"), Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
    if (!FModified && !FSaving && EnteredAdjNo == FCurrentAdjNo)
        return false;
    BeginEdit();
    // Another user changed an item of the lines while the document was being changed: what the
    // lines took of it no longer holds; the document is saved only once it is opened again.
    if (FLinesChanged)
        RaiseItemChanged(1);
    InsertHeader();
    if (FLines.empty())
        Fail(QStringLiteral("ITEMNO"), Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
    for (int i = 0; i < int(FLines.size()); ++i)
        if (!FLines[size_t(i)].Stored) {
            if (FLines[size_t(i)].ItemNo.isEmpty()) {
                CancelLine(i);
                --i;
            } else {
                PostLine(i);
            }
        }
    SpreadRollOverValues();
    ApplyDocumentWarehouse();
    RevalidateLines();
    CheckInventoryAccount();
    if (FHeader.AdjAccount.isEmpty())
        Fail(QStringLiteral("ADJACCOUNT"), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ADJUSTMENT_ACCOUNT.Text()}));
    if (!FPeriodChecked || *FPeriodChecked != FHeader.AdjDate)
        CheckTransactionPeriod(*FSQL, T_ADJDATE.Text(), nullptr, FHeader.AdjDate, false);
    CheckSuspendedAccount();
    for (int i = 0; i < int(FLines.size()); ++i)
        CheckLineSerialNumbers(i);

    // What the posting changes is undone as a whole when any step fails; the work list and the
    // journal list are put back with it, so that a second try posts everything again.
    // The number the document is saved under takes no character that would break statement text.
    CheckRejectedChars((EnteredAdjNo.trimmed().isEmpty() ? FCurrentAdjNo : EnteredAdjNo).trimmed(), Str_Number.Text(), [this] {
        if (OnFocusColumn)
            OnFocusColumn(QStringLiteral("ADJNO"));
    });

    const TItemList items = FAdjustment.Line.ItemRecords;
    const TItemAdjHeader header = FHeader;
    FSaving = true;
    try {
        RunInSavepoint(*FSQL, [&] {
            FHeader.AdjNo = (EnteredAdjNo.trimmed().isEmpty() ? FCurrentAdjNo : EnteredAdjNo).trimmed();
            if (FHeader.GLHistID < 0)
                FHeader.GLHistID = SelectInteger(*FSQL, QStringLiteral("Select GLHistID from GetGLHistID"));
            FAdjustment.GLHistID = FHeader.GLHistID;
            FHeader.TotalValue = FAdjustment.TotalValue;
            QString rollOver;
            FAdjustment.BuildJournal(rollOver);
            if (!rollOver.isEmpty()) {
                FHeader.ROAccount = rollOver;
                FHeader.DiffROToAcc = 1;
            }
            WriteNumberedHeader();
            // A new adjustment is registered as a transaction of the company, so that it can be
            // sent to another company file and its deletion after it.
            if (FAdjustment.IsNew() && !ByOpeningBalance) {
                const TCompanyData* company = GetCompanyData();
                const int branch = company && company->NativeBranchCodeID > 0 ? company->NativeBranchCodeID : 0;
                if (SelectInteger(*FSQL, QStringLiteral("select coalesce(TRANSACTIONID, 0) from ITEMADJ where ITEMADJID = ?"),
                                  {FHeader.ItemAdjID}) == 0)
                    ExecSQLValues(*FSQL, QStringLiteral("update ITEMADJ set TRANSACTIONID = ? where ITEMADJID = ?"),
                                  {AddTransactionHistory(*FSQL, AdjustmentHistoryKind, branch, FUserID), FHeader.ItemAdjID});
                FSQL->Close();
            }
            LockItems();
            // The items are held now: what another clerk committed since the lines were
            // entered counts, so that two clerks cannot both take the last stock.
            if (FHeader.AdjCheck == 0)
                RecheckStock();
            FAdjustment.PostJournal(FDatabase, FTransaction);
            FAdjustment.PostItems(FDatabase, FTransaction);
            // The series' next number: before the commit that follows, with the caller's save
            // it is part of, or apart.
            if (FAdjustment.IsNew() && !ByOpeningBalance) {
                if (!FOwnTransaction && NumberWithCallersCommit)
                    FNumbering->StoreNextNumberBeforeCommit(FSQL.get(), FHeader.AdjNo, true);
                else
                    FNextNumber.Store(*FNumbering, FSQL.get(), FHeader.AdjNo);
            }
            // Another clerk saving at the same moment may be moving the company's default
            // period: that step alone is given up, the adjustment is saved.
            AdvanceDefaultPeriodUnlessHeld(FDatabase, FTransaction, *FSQL, FHeader.AdjDate);
        });
    } catch (...) {
        FAdjustment.Line.ItemRecords = items;
        FAdjustment.JournalLines.clear();
        FHeader = header;
        FSaving = false;
        FNextNumber.PutBack(*FNumbering, FSQL.get());
        throw;
    }
    FNextNumber.Saved();
    // The workstation remembers the account of a new document once it is stored: after the
    // commit when the module commits it.
    if (FAdjustment.IsNew() && !ByOpeningBalance) {
        if (FSavingToCommit)
            FAccountToRemember = FHeader.AdjAccount;
        else if (TAdjustItem::ReadLastAccount() != FHeader.AdjAccount)
            TAdjustItem::SaveLastAccount(FHeader.AdjAccount);
    }
    FAdjustment.SetIsNew(false);
    FCurrentAdjNo = FHeader.AdjNo;
    EnteredAdjNo = FHeader.AdjNo;
    FSaving = false;
    FModified = false;
    if (OnSetCaptionForm)
        OnSetCaptionForm(TypeItemAdjustment.Text() + QLatin1Char(' ') + FHeader.AdjNo);
    return true;
}

void TdmAdjustItem::SaveAndCommit()
{
    const bool saved = SaveAndCommitRemembering(
        [this] {
            const bool stored = SaveAdjustment();
            FSQL->Close();
            return stored;
        },
        FSavingToCommit, FAccountToRemember, &TAdjustItem::ReadLastAccount, &TAdjustItem::SaveLastAccount);
    if (!saved)
        return;
    DoPlaySound();
    FEditing = false;
    // The window stays on the saved document: its next change works in a new transaction, and
    // the listener follows the document and its items as saved.
    if (FOwnTransaction)
        StartTransaction();
    RegisterDocumentEvents();
}

TAdjustItemSavedState TdmAdjustItem::CurrentState() const
{
    TAdjustItemSavedState s;
    s.Header = FHeader;
    s.Lines = FLines;
    s.ItemRecords = FAdjustment.Line.ItemRecords;
    s.TotalValue = FAdjustment.TotalValue;
    s.IsNew = FAdjustment.IsNew();
    s.HeaderStored = FHeaderStored;
    s.Editing = FEditing;
    s.NextSeq = FNextSeq;
    s.CurrentAdjNo = FCurrentAdjNo;
    s.EnteredAdjNo = EnteredAdjNo;
    return s;
}

// The commit failed and its save was undone: the adjustment as the clerk entered it stays,
// counted as not saved, so that the next save stores it whole (a new one again as new, with the
// number the series still proposes). When the transaction went with the failure, what was
// written as it was entered went too: a new document's header and lines are written again by
// the next save (its serial numbers asked for again), a stored one is read as it is stored.
void TdmAdjustItem::RestoreUncommittedSave(const TAdjustItemSavedState& before, bool entryKept)
{
    // A number the save chose (the proposed one having been taken meanwhile) goes back with it.
    if (EnteredAdjNo == FHeader.AdjNo)
        EnteredAdjNo = before.EnteredAdjNo;
    FHeader = before.Header;
    FLines = before.Lines;
    FAdjustment.Line.ItemRecords = before.ItemRecords;
    FAdjustment.TotalValue = before.TotalValue;
    FAdjustment.GLHistID = before.Header.GLHistID;
    FAdjustment.JournalLines.clear();
    FAdjustment.ForgetCosts();
    FAdjustment.SetIsNew(before.IsNew);
    FHeaderStored = before.HeaderStored;
    FEditing = before.Editing;
    FNextSeq = before.NextSeq;
    FCurrentAdjNo = before.CurrentAdjNo;
    FCurrentLine = -1;
    FSaving = false;
    FModified = true;
    FAccountToRemember.clear();
    if (!entryKept) {
        FEditing = false;
        if (FOwnTransaction)
            StartTransaction();
        if (before.IsNew) {
            FHeaderStored = false;
            FAdjustment.Line.ItemRecords.clear();
            FAdjustment.TotalValue = Currency();
            for (TItemAdjLine& l : FLines)
                l.Stored = false;
        } else if (FTransaction->InTransaction()) {
            LoadLinesFromDatabase();
        }
    }
    if (OnUpdateTotalValue)
        OnUpdateTotalValue(FAdjustment.TotalValue);
    if (OnSetCaptionForm)
        OnSetCaptionForm(before.IsNew ? STR_ADJ_NEW_CAPTION.Text()
                                      : TypeItemAdjustment.Text() + QLatin1Char(' ') + before.Header.AdjNo);
}

void TdmAdjustItem::Reload()
{
    const int id = FHeader.ItemAdjID;
    SaveAndCommit();
    StartTransaction();
    OpenAdjustment(id);
}

void TdmAdjustItem::NextDocument()
{
    const int id = FHeader.ItemAdjID;
    SaveAndCommit();
    StartTransaction();
    const Variant next = SelectValue(*FSQL, QStringLiteral("select min(ITEMADJID) from ITEMADJ Where ITEMADJID > ?"), {id});
    OpenAdjustment(next.isNull() ? -1 : next.toInt());
}

void TdmAdjustItem::PreviousDocument()
{
    const int id = FHeader.ItemAdjID;
    if (FLines.empty()) {
        if (FTransaction->InTransaction())
            FTransaction->Rollback();
        StartTransaction();
        const Variant last = SelectValue(*FSQL, QStringLiteral("Select Max(ItemAdjID) from ItemAdj"));
        OpenAdjustment(last.isNull() ? -1 : last.toInt());
        return;
    }
    SaveAndCommit();
    StartTransaction();
    const Variant prev = SelectValue(*FSQL, QStringLiteral("Select max(ITEMADJID) from itemAdj Where ITEMADJID < ?"), {id});
    OpenAdjustment(prev.isNull() ? id : prev.toInt());
}

void TdmAdjustItem::NewDocument()
{
    SaveAndCommit();
    StartTransaction();
    OpenAdjustment(-1);
}

// ------------------------------------------------------------------ TdmAdjustItems

TdmAdjustItems::TdmAdjustItems(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database)
    : TDocumentSession(owner, userID, transaction, database)
{
    FAdjustment.Bind(FDatabase, FTransaction);
    FAdjustment.UserID = userID;
}

TdmAdjustItems::~TdmAdjustItems()
{
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
    tblItemAdj.Close();
    FAdjustment.FreeStatements();
}

namespace {
// The list's statement; line 3 holds the condition, line 4 the order.
const char* const ItemAdjListSelect[] = {
    "select A.ITEMADJID, A.ADJDATE, A.ADJCHECK, A.DESCRIPTION, (select TotalValue from Get_ItemAdjTotalValue(A.ItemAdjID)) "
    "TOTALVALUE, A.ADJNO, A.WAREHOUSEID, A.ADJACCOUNT, A.GLHISTID, A.GLYEAR, A.GLPERIOD, coalesce(A.PRODUCTION, 0) PRODUCTION,",
    "A.LOCKED_BY, A.LOCKED_TIME, B.NAME",
    "from ITEMADJ A left join WAREHS B on B.WAREHOUSEID = A.WAREHOUSEID",
    "Where 1=1",
    "Order By A.ADJDATE Desc, A.AdjNo Desc",
};
} // namespace

void TdmAdjustItems::ConnectList()
{
    ConnectSession();
    const QDate today = QDate::currentDate();
    DateFrom = EncodeDate(today.year(), today.month(), 1);
    DateTo = EncodeDate(today.year(), today.month(), today.day());
    tblItemAdj.SetName(QStringLiteral("tblItemAdj"));
    tblItemAdj.SetDatabase(FDatabase);
    tblItemAdj.SetTransaction(FTransaction);
    QStringList lines;
    for (const char* line : ItemAdjListSelect)
        lines << QString::fromLatin1(line);
    tblItemAdj.SelectSQL() = lines;
    // The values are bound at every open: a sort rewrites the statement, which drops them.
    tblItemAdj.BeforeOpen = [this](TDataSet*) {
        const QString text = tblItemAdj.SelectSQL().join(QLatin1Char('\n'));
        if (text.contains(QLatin1String(":DateFrom"), Qt::CaseInsensitive)) {
            tblItemAdj.ParamByName(QStringLiteral("DateFrom")).SetAsDateTime(DateFrom);
            tblItemAdj.ParamByName(QStringLiteral("DateTo")).SetAsDateTime(DateTo);
        }
        if (text.contains(QLatin1String(":WarehouseID"), Qt::CaseInsensitive))
            tblItemAdj.ParamByName(QStringLiteral("WarehouseID")).SetAsInteger(WarehouseID);
    };
    if (IsRegisterEvent && !FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->setObjectName(QStringLiteral("IBEvents1"));
        FEvents->SetDatabase(FDatabase);
        FEvents->SetEvents({QStringLiteral("COMPANY"), QStringLiteral("ITADJDET"), QStringLiteral("ITEM_ADJUSTMENT")});
        FEvents->RegisterEvents();
    }
}

void TdmAdjustItems::ApplyFilter()
{
    // What other users committed shows: the list reads in a transaction of its own moment.
    tblItemAdj.Close();
    if (FOwnTransaction && FTransaction->InTransaction())
        FTransaction->Commit();
    StartTransactionIfIdle(*FTransaction);
    QString where = QStringLiteral("Where 1=1");
    if (FilterByDate)
        where += QStringLiteral(" and A.AdjDate Between :DateFrom and :DateTo");
    if (WarehouseID > 0)
        where += QStringLiteral(" and B.WareHouseID = :WarehouseID");
    QStringList types;
    if (ValueAdjustments)
        types << QStringLiteral("'1'");
    if (QuantityAdjustments)
        types << QStringLiteral("'0'");
    if (!types.isEmpty())
        where += QStringLiteral(" and A.ADJCHECK in (") + types.join(u',') + u')';
    tblItemAdj.SetTransaction(FTransaction);
    tblItemAdj.SelectSQL()[3] = where;
    tblItemAdj.Open();
}

std::pair<TDateTime, TDateTime> TdmAdjustItems::DateRange()
{
    StartTransactionIfIdle(*FTransaction);
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("SELECT MIN(ADJDATE), MAX(ADJDATE) FROM ITEMADJ"));
    const QDate today = QDate::currentDate();
    TDateTime first = EncodeDate(today.year(), today.month(), today.day()), last = first;
    if (!q.Eof() && !q.Fields(0).IsNull()) {
        first = q.Fields(0).AsDateTime();
        last = q.Fields(1).AsDateTime();
    }
    q.Close();
    return {first, last};
}

bool TdmAdjustItems::ShowWarehouse()
{
    StartTransactionIfIdle(*FTransaction);
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select RESERVED1 from COMPANY"));
    const QString flags = q.Eof() ? QString() : q.Fields(0).AsString();
    q.Close();
    return PreferenceFlagOn(flags, 1) && !PreferenceFlagOn(flags, 12);
}

QString TdmAdjustItems::RMAActionNo(int itemAdjID)
{
    StartTransactionIfIdle(*FTransaction);
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select first 1 ACTIVITYNO from ActionActivity where ReduceStockID = ? or AddScrapID = ?"),
                  {itemAdjID, itemAdjID});
    const QString number = q.Eof() ? QString() : q.Fields(0).AsString();
    q.Close();
    return number;
}

void TdmAdjustItems::ConnectDatabase()
{
    ConnectSession();
    Refresh();
}

void TdmAdjustItems::Refresh()
{
    FRows.clear();
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select A.ITEMADJID, A.ADJDATE, A.ADJCHECK, A.DESCRIPTION, (Select TotalValue from "
                                    "Get_ItemAdjTotalValue (A.ItemAdjID)) TOTALVALUE, A.ADJNO, B.Name from ITEMADJ A "
                                    "inner join WAREHS B on B.WAREHOUSEID = A.WAREHOUSEID Where 1=1 "
                                    "Order By A.ADJDATE Desc, A.AdjNo Desc"));
    for (; !q.Eof(); q.Next()) {
        Row r;
        r.ItemAdjID = q.Fields(0).AsInteger();
        r.AdjDate = q.Fields(1).AsDateTime();
        r.Type = q.Fields(2).IsNull() ? QString()
                                      : (q.Fields(2).AsInteger() == 1 ? TYPE_VALUE_ADJ.Text() : TYPE_QTY_ADJUSTMENT.Text());
        r.Description = q.Fields(3).AsString();
        r.TotalValue = q.Fields(4).IsNull() ? Currency() : q.Fields(4).AsCurrency();
        r.AdjNo = q.Fields(5).AsString();
        r.WarehouseName = q.Fields(6).AsString();
        FRows.push_back(r);
    }
    q.Close();
}

void TdmAdjustItems::DeleteAdjustment(int itemAdjID)
{
    TIBSQL& q = *FSQL;
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    if (!FAdjustment.LedgerPoster().LockRecord(q, itemAdjID, true))
        throw Exception(MSG_CANNOT_LOCKED.Text());
    try {
        // An adjustment an RMA action made goes only with that action.
        if (!ByRMA && SelectExists(q, QStringLiteral("select 1 from ActionActivity where ReduceStockID = ? or AddScrapID = ?"),
                                   {itemAdjID, itemAdjID}))
            throw Exception(AdjustText::RMA_LINKED.Text());
        ExecSQLValues(q, QStringLiteral("select coalesce(TRANSACTIONID, 0), ADJNO from ITEMADJ where ITEMADJID = ?"), {itemAdjID});
        const int transactionID = q.Eof() ? 0 : q.Fields(0).AsInteger();
        const QString adjNo = q.Eof() ? QString() : q.Fields(1).AsString();
        q.Close();
        ExecSQLValues(q, QStringLiteral("select PRODUCTION, WAREHOUSEID, DESCRIPTION, ADJACCOUNT, GLHISTID, ADJDATE, "
                                        "ADJCHECK from ITEMADJ where ITEMADJID = ?"),
                      {itemAdjID});
        if (!q.Eof()) {
            FAdjustment.RollOver = !q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 1;
            FAdjustment.WarehouseID = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger();
            FAdjustment.Description = q.Fields(2).AsString();
            FAdjustment.AdjAccount = q.Fields(3).AsString();
            FAdjustment.GLHistID = q.Fields(4).IsNull() ? -1 : q.Fields(4).AsInteger();
            const TDateTime date = q.Fields(5).AsDateTime();
            const bool value = !q.Fields(6).IsNull() && q.Fields(6).AsInteger() == 1;
            q.Close();
            CheckTransactionPeriod(q, T_ADJDATE.Text(), nullptr, date, false);
            FAdjustment.ItemAdjID = itemAdjID;
            FAdjustment.Loading = true;
            FAdjustment.SetAdjDate(date);
            FAdjustment.SetAdjustValue(value);
            FAdjustment.Loading = false;
            FAdjustment.LoadLines();
            // The items are held until the commit, as a save holds them: another clerk's
            // adjustment of them waits for this one and counts the stock it takes back.
            QSet<QString> held;
            for (const TItemRecord& r : FAdjustment.Line.ItemRecords) {
                if (r.ItemNo.isEmpty() || held.contains(r.ItemNo))
                    continue;
                held.insert(r.ItemNo);
                try {
                    LockRows(q, QStringLiteral("Item"), QStringLiteral("ItemNo"), {r.ItemNo});
                } catch (const std::exception& e) {
                    if (!IsRowLockConflict(e))
                        throw;
                    throw Exception(FormatEditedByOtherMsg(STR_ITEM.Text(), r.ItemNo));
                }
                q.Close();
            }
            FAdjustment.CostMethod = CompanyCostingMethod(q);
            // What the adjustment brought into each warehouse, which its deletion takes back.
            std::map<std::pair<QString, int>, Currency> added;
            for (const TItemRecord& r : FAdjustment.Line.ItemRecords)
                if (!r.ItemNo.isEmpty() && r.NewQty.Raw() > 0)
                    added[{r.ItemNo, r.NewWarehouseID}] += r.NewQty;
            for (const TItemRecord& r : FAdjustment.Line.ItemRecords)
                if (!r.ItemNo.isEmpty())
                    FAdjustment.Line.SetItemNo(r.ItemNo);
            const bool rollOver = FAdjustment.RollOver;
            FAdjustment.Delete();
            // The deletion is registered with the transaction it deletes, to be sent after it.
            if (transactionID > 0) {
                const TCompanyData* company = GetCompanyData();
                // A roll-over's adjustment goes as the roll-over it was made by.
                AddDeleteHistory(q, rollOver ? RollOverHistoryKind : AdjustmentHistoryKind,
                                 company && company->NativeBranchCodeID > 0 ? company->NativeBranchCodeID : 0,
                                 adjNo, FUserID, transactionID);
                q.Close();
            }
            // Stock taken out since by other documents cannot be taken back: no warehouse is
            // left below zero where the company does not allow it.
            const TPreferenceData* p = GetPreferenceData();
            if (!(p && p->WarehouseQtyCanBeNegative))
                for (const auto& [key, quantity] : added) {
                    const Currency balance = SelectCurrency(q, QStringLiteral("select Quantity from GET_ITEMBALANCEWH(?, ?, ?)"),
                                                            {QVariant::fromValue(EncodeDate(2099, 1, 1)), key.first,
                                                             key.second});
                    if (balance.Raw() < 0)
                        FAdjustment.ItemPoster().ReportShortage(q, key.second, Currency(1), QString(), balance + quantity,
                                                                key.first);
                }
        }
        q.Close();
        if (FOwnTransaction)
            FTransaction->Commit();
    } catch (...) {
        q.Close();
        FAdjustment.Loading = false;
        if (FOwnTransaction && FTransaction->InTransaction())
            FTransaction->Rollback();
        if (!FTransaction->InTransaction())
            FTransaction->StartTransaction();
        throw;
    }
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    Refresh();
    if (OnRefresh)
        OnRefresh();
}
