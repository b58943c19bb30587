/*
 * Keeps documents that set the standard cost and five selling prices of items, and in list mode
 * lists and deletes them. SetupDataSets comes first: it connects, opens the document or list,
 * reads the user's rights and listens for database events. OpenStdCost fills Rows through LoadRow;
 * the editing methods go through BeginEdit, which locks a stored document, then change Rows and
 * set FModified for SaveData. The window's filter is a list of indices into Rows, so the data
 * stays in one place. The queries share FSQL, so a result must be read out and closed before
 * another method uses it.
 */
#include "MaterialStdCostDM.h"

#include "core/UtilityDialog.h"

#include "core/ActivityNumber.h"
#include "core/CompanyData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityDialog.h"
#include "core/UtilityItem.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilityEvents.h"
#include "core/UtilityText.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "core/PostAudit.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtCore/QDate>
#include <QtCore/QVariant>

using namespace ProjectResourceString;

namespace MaterialStdCostText {
// Caption puts the menu text of the activity in place of %s.
constinit TResString NEW_CAPTION{"STDCOST_NEW_CAPTION", "New %s"};
constinit TResString VALUE{"STDCOST_VALUE", "Value"};

// The message tables translate these texts.
const TResStringGroup MaterialStdCostDMTexts{&NEW_CAPTION, &VALUE};
} // namespace MaterialStdCostText

namespace {

// Binds the amount as a Currency rather than as a double, so no binary rounding enters on the way
// to the statement.
QVariant StdCur(Currency v) { return QVariant::fromValue(v); }
QVariant StdDay(TDateTime d) { return QVariant::fromValue(d); }

// The largest value the grid holds (the Currency range of the original program).
const Currency ValueLimit = Currency::FromString(QStringLiteral("922337203685477"));

// Throws on a value above the limit; a value equal to it passes. It runs on typed values, on
// recalculated ones and once more before saving.
void CheckLimit(Currency v)
{
    if (v > ValueLimit)
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()}));
}

// Methods 1 to 3 add a percentage and 4 to 6 a fixed amount; 2, 3, 5 and 6 also round the result.
// With v = 200 and amount = 10, method 1 gives 200 + 200 * 10 / 100 = 220 and method 4 gives 210.
// An unknown method gives zero, not the old value.
Currency Recalculated(Currency v, int method, Currency roundTo, Currency amount)
{
    // The rounding step loses its fraction here: 100.75 becomes 100.
    const int n = int(roundTo.ToDouble());
    switch (method) {
    case 1: return v + v * amount / Currency(100);
    case 2: return RoundAmount(n, true, true, v + v * amount / Currency(100));
    case 3: return RoundAmount(n, true, false, v + v * amount / Currency(100));
    case 4: return v + amount;
    case 5: return RoundAmount(n, true, true, v + amount);
    case 6: return RoundAmount(n, true, false, v + amount);
    default: return Currency();
    }
}

// The value field of a code (4 LastCost, 5..9 last prices, 10 standard cost, 11..15 prices,
// 3 actual cost).
Currency& FieldOf(TStdCostRow& r, int code)
{
    switch (code) {
    case 3: return r.ActualCost;
    case 4: return r.LastCost;
    case 10: return r.StandardCost;
    default:
        // The code less the first code of its group is the array index: 7 gives LastPrice[2], and
        // 13 below gives Price[2].
        if (code >= 5 && code <= 9)
            return r.LastPrice[code - 5];
        if (code >= 11 && code <= 15)
            return r.Price[code - 11];
        // Codes 1 and 2 end here too: they stand for groups of fields, which AdjustPrices and
        // ApplyFilter must handle before calling.
        throw EAssertionFailed(QStringLiteral("Unknown value field %1 (Source\\Ap\\MaterialStdCostDM)").arg(code));
    }
}

} // namespace

// ------------------------------------------------------------------ TFilterStdCost

TFilterStdCost::TFilterStdCost()
{
    // Both ranges start as the current month up to today: opened on 17 May they run from 1 May to
    // 17 May.
    const QDate d = QDate::currentDate();
    StartDate = StartEffDate = EncodeDate(d.year(), d.month(), 1);
    EndDate = EndEffDate = EncodeDate(d.year(), d.month(), d.day());
}

// Builds the condition that callers put after "where". With both ranges on, the two are joined by
// "and"; the effective date has a fixed column name, while the document date uses the one passed
// in.
QString TFilterStdCost::GetWhereClause(const QString& dateField) const
{
    QString text;
    if (UseDate)
        text = QStringLiteral("%1 between '%2' and '%3'").arg(dateField, DateToMDYStr(StartDate), DateToMDYStr(EndDate));
    if (UseEffectiveDate) {
        if (!text.isEmpty())
            text += QStringLiteral(" and ");
        // The text so far goes in as the first argument, so this assignment keeps the date
        // condition instead of replacing it.
        text = QStringLiteral("%1 EffectiveDate between '%2' and '%3'")
                   .arg(text, DateToMDYStr(StartEffDate), DateToMDYStr(EndEffDate));
    }
    // With no range chosen the result still has to be a valid condition, because the callers write
    // "where" in any case.
    return text.isEmpty() ? QStringLiteral("1=1") : text;
}

// ------------------------------------------------------------------ TdmMaterialStdCost

TdmMaterialStdCost::TdmMaterialStdCost(QObject* owner, bool listMode, int userID, int documentID,
                                       TIBTransaction* transaction, TIBDatabase* database)
    : TDocumentSession(owner, userID, transaction, database), FListMode(listMode), FId(documentID)
{
}

TdmMaterialStdCost::~TdmMaterialStdCost() = default;

// Opens the data before it registers events, so the FEvents test in OpenStdCost is false on the
// first open and the registration below does the work.
void TdmMaterialStdCost::SetupDataSets()
{
    ConnectSession();
    OpenStdCost(FId);
    LoadRights();
    if (FListMode && !FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->setObjectName(QStringLiteral("IBEvents1"));
        FEvents->SetDatabase(FDatabase);
        FEvents->SetEvents({QStringLiteral("ITEMNOCHANGE"), QStringLiteral("MATERIAL_STDCOST")});
        // The list is read again as soon as a notice arrives. The 0 has no effect, since
        // OpenStdCost ignores the id in list mode.
        FEvents->OnEventAlert = [this](TIBEvents*, const QString&, int, bool&) { RunGuarded([this] { OpenStdCost(0); }); };
        try {
            FEvents->RegisterEvents();
        } catch (...) {
            // A list without event notices still lists, prints and deletes.
        }
    }
    if (!FListMode)
        RegisterDocumentEvents();
}

// Called at setup, after each document is opened and after the first save of a new one, because
// the event name contains the document's Id.
void TdmMaterialStdCost::RegisterDocumentEvents()
{
    if (FListMode || !RegisterEvents)
        return;
    // Document 42 listens to MATERIAL_STDCOST42. A new document is not stored yet, so it has no
    // event of its own and follows item changes only.
    const QString own = FId > 0 && !FIsNew ? QStringLiteral("MATERIAL_STDCOST%1").arg(FId) : QString();
    if (!FEvents) {
        QStringList names{QStringLiteral("ITEMNOCHANGE")};
        if (!own.isEmpty())
            names << own;
        try {
            FEvents = NewDocumentListener(this, FDatabase, names, [this](const QString& name) { EventAlert(name); });
        } catch (...) {
            // A document without event notices is still entered and saved.
            FEvents = nullptr;
        }
        return;
    }
    // The listener already exists: the event of the document shown before is exchanged for the
    // current one, and the item event stays.
    try {
        ReplaceRecordEvents(FEvents, {QStringLiteral("MATERIAL_STDCOST")}, own.isEmpty() ? QStringList() : QStringList{own},
                            {QStringLiteral("ITEMNOCHANGE")});
    } catch (...) {
    }
}

// Only sets flags. The reload waits for RefreshIfChanged at the next BeginEdit, so a notice does
// not replace rows while they are being shown or edited.
void TdmMaterialStdCost::EventAlert(const QString& eventName)
{
    if (FListMode)
        return;
    const QString name = eventName.toUpper();
    if (name == QLatin1String("ITEMNOCHANGE"))
        FLinesChanged = true;
    else if (FId > 0 && !FIsNew && name == QStringLiteral("MATERIAL_STDCOST%1").arg(FId))
        FHeaderChanged = true;
}

// Reads the stored header and lines into one string, so two states of the document can be compared
// without keeping a copy of the rows. It uses FSQL, so no other result may be open on it. A new
// document gives an empty string.
QString TdmMaterialStdCost::StoredSignature()
{
    if (FIsNew || FId <= 0)
        return QString();
    TIBSQL& q = *FSQL;
    QStringList parts;
    const auto read = [&](const QString& sql) {
        ExecSQLValues(q, sql, {FId});
        for (; !q.Eof(); q.Next()) {
            // Null gets a mark of its own, so a field that changes from null to empty text still
            // alters the signature.
            for (int i = 0; i < q.FieldCount(); ++i)
                parts << (q.Fields(i).IsNull() ? QStringLiteral("<null>") : q.Fields(i).AsString());
            // Marks the end of a record, so that values cannot move from one line to the next and
            // leave the signature the same.
            parts << QStringLiteral("|");
        }
        q.Close();
    };
    read(QStringLiteral("select STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION from MaterialStandardCost where ID = ?"));
    // The fixed order matters: the same lines returned in another order would look like a change.
    read(QStringLiteral("select ITEMNO, STANDARDCOST, PRICE1, PRICE2, PRICE3, PRICE4, PRICE5 from MATERIALSTDCOSTDET "
                        "where ID = ? order by ITEMNO"));
    return parts.join(QChar(0x1F));
}

// Reloads the document if a notice has come in since it was opened, then ends the edit that was
// about to begin. Without a notice it returns at once.
void TdmMaterialStdCost::RefreshIfChanged()
{
    if (!FHeaderChanged && !FLinesChanged)
        return;
    // The flags are copied and cleared first, so a notice is handled once, even when the signature
    // shows that nothing changed.
    const bool items = FLinesChanged;
    FHeaderChanged = FLinesChanged = false;
    // The module's own save raises the document's event too: stored as it was shown, nobody
    // else changed it.
    if (!items && StoredSignature() == FOpenedSignature)
        return;
    if (ShowChangeMessages) {
        if (items)
            ShowItemChangedMsg(parent());
        else
            ShowTransactionChangedMsg(parent());
    }
    OpenStdCost(FId);
    if (OnDocumentOpened)
        OnDocumentOpened();
    // The caller's change was meant for the old rows, and its row index may no longer fit, so the
    // silent exception stops it. The user repeats the change on the fresh data.
    Abort();
}

// Must run before a change to Rows or the header. The first change to a stored document checks the
// right, looks for changes by others and takes the lock; later ones return at once because FLocked
// is set. A new document needs none of this, as no one else can have it open.
void TdmMaterialStdCost::BeginEdit()
{
    if (FListMode || FIsNew || FLocked)
        return;
    if (!FRightEdit)
        throw Exception(MSG_CANNOT_EDIT.Text());
    // Comes before the lock: OpenStdCost clears FLocked, so a reload after locking would lose
    // track of it.
    RefreshIfChanged();
    TPost_MaterialStdCost locker;
    if (!locker.LockRecord(*FSQL, FId, true))
        throw Exception(MSG_CANNOT_LOCKED.Text());
    FLocked = true;
}

// Opens the data set that the list shows, next to ListIds, with the same filter and order.
void TdmMaterialStdCost::OpenList()
{
    if (tblStdCost.SelectSQL().isEmpty()) {
        tblStdCost.SetName(QStringLiteral("tblStdCost"));
        // The statement is kept as separate lines so that the condition can be exchanged alone;
        // the third line is its place.
        tblStdCost.SelectSQL() = QStringList{QStringLiteral("select * from MaterialStandardCost"), QStringLiteral("where"),
                                             QStringLiteral("1=1"), QStringLiteral("order by StandardNo")};
    }
    tblStdCost.Close();
    tblStdCost.SetDatabase(FDatabase);
    tblStdCost.SetTransaction(FTransaction);
    // Index 2 is the "1=1" line above. Adding a line before it would put the condition in the
    // wrong place.
    tblStdCost.SelectSQL()[2] = Filter.GetWhereClause(QStringLiteral("StandardDate"));
    tblStdCost.Open();
}

// Deletes a document from the list without opening it. The number is looked up first, which also
// tells whether someone else has already deleted the document.
void TdmMaterialStdCost::DeleteListed(int id)
{
    if (!FListMode)
        throw EAssertionFailed(QStringLiteral("DeleteListed outside the list (Source\\Ap\\MaterialStdCostDM)"));
    if (!FRightDelete)
        throw Exception(MSG_NOTALLOW_DELETE.Text());
    TIBSQL& q = *FSQL;
    const Variant number = SelectValue(q, QStringLiteral("select StandardNo from MaterialStandardCost where Id = ?"), {id});
    q.Close();
    if (number.isNull())
        throw Exception(MSG_DATAHASDELETE.Text());
    // DeleteStdCost works on FId and writes FStandardNo to the history, so both must be set for
    // the chosen document first.
    FId = id;
    FStandardNo = number.toString();
    DeleteStdCost(true);
}

// The signed-in user's rights to create, edit and delete price and cost adjustments.
void TdmMaterialStdCost::LoadRights()
{
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select PRICEADJC, PRICEADJE, PRICEADJD from USERS where USERID = ?"), {FUserID});
    // A missing user, a null and a value other than 1 all count as no right.
    const auto right = [&](int i) { return !q.Eof() && !q.Fields(i).IsNull() && q.Fields(i).AsInteger() == 1; };
    FRightCreate = right(0);
    FRightEdit = right(1);
    FRightDelete = right(2);
    q.Close();
}

// A new document needs the right to create, a stored one the right to edit.
void TdmMaterialStdCost::CheckSaveRight()
{
    if (FIsNew)
        CheckCreateRight(FRightCreate);
    else if (!FRightEdit)
        throw Exception(MSG_CANNOT_EDIT.Text());
}

void TdmMaterialStdCost::Caption()
{
    if (!OnCaption)
        return;
    if (FListMode)
        OnCaption(MENU_LIST_INVENTORY_SELLINGPRICEADJUSTMENTS.Text() +
                  (Filter.UseDate || Filter.UseEffectiveDate ? QLatin1Char(' ') + STR_SFiltered.Text() : QString()));
    else if (FIsNew)
        OnCaption(Format(MaterialStdCostText::NEW_CAPTION.Text(), {MENU_ACTIVITIES_INVENTORY_SELLINGPRICEADJUSTMENT.Text()}));
    else
        OnCaption(MENU_ACTIVITIES_INVENTORY_SELLINGPRICEADJUSTMENT.Text() + QLatin1Char(' ') + FStandardNo);
}

// Opens document id, a new one for -1, or in list mode the list, whatever the id. Unsaved changes
// are dropped without a question, so callers save first.
void TdmMaterialStdCost::OpenStdCost(int id)
{
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    FIsNew = FModified = FLocked = false;
    Rows.clear();
    FView.clear();
    FViewFiltered = false;
    TIBSQL& q = *FSQL;
    if (FListMode) {
        // ListIds follows the order of StandardNo, the same order as the data set opened by
        // OpenList.
        ListIds.clear();
        ExecSQLValues(q, QStringLiteral("select ID from MaterialStandardCost where ") +
                             Filter.GetWhereClause(QStringLiteral("StandardDate")) + QStringLiteral(" order by StandardNo"));
        for (; !q.Eof(); q.Next())
            ListIds.push_back(q.Fields(0).AsInteger());
        q.Close();
        OpenList();
        Caption();
        return;
    }
    if (id == -1) {
        FIsNew = true;
        // The Id is taken now, not at saving, because LoadRow already needs it to find earlier
        // documents.
        FId = SelectInteger(q, QStringLiteral("select StandardId from GETMATERIALSTDCOSTID"));
        StandardDate = EffectiveDate = Date();
        TActivityNumber_ItemStdCost numbering;
        EnteredNumber = numbering.GetNextNumber(&q);
        FStandardNo = QStringLiteral("$#") + QString::number(FId);
        Description.clear();
    } else {
        ExecSQLValues(q, QStringLiteral("select STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION from "
                                        "MaterialStandardCost where Id = ?"),
                      {id});
        if (q.Eof()) {
            q.Close();
            throw Exception(MSG_DATAHASDELETE.Text());
        }
        // FId and EffectiveDate must be set before the rows are read, since LoadRow uses both in
        // its queries.
        FId = id;
        FStandardNo = q.Fields(0).AsString();
        StandardDate = q.Fields(1).AsDateTime();
        EffectiveDate = q.Fields(2).AsDateTime();
        Description = q.Fields(3).AsString();
        q.Close();
        EnteredNumber = FStandardNo;
        // The item numbers are collected first because LoadRow runs its own queries on the same
        // FSQL and would end this result.
        QStringList items;
        ExecSQLValues(q, QStringLiteral("select ItemNo from MATERIALSTDCOSTDET where Id = ? order by ItemNo"), {id});
        for (; !q.Eof(); q.Next())
            items << q.Fields(0).AsString();
        q.Close();
        for (const QString& item : items) {
            TStdCostRow r;
            r.ItemNo = item;
            try {
                LoadRow(r);
            } catch (const Exception&) {
                continue;
            }
            Rows.push_back(r);
        }
    }
    // The number and description as opened are the old values in the audit trail. For a new
    // document the old number is empty.
    FNumberAtOpen = FIsNew ? QString() : FStandardNo;
    FDescriptionAtOpen = Description;
    // The data was just read, so earlier notices are settled. The signature taken next is what
    // RefreshIfChanged compares with.
    FHeaderChanged = FLinesChanged = false;
    FOpenedSignature = StoredSignature();
    if (FEvents)
        RegisterDocumentEvents();
    // The rows are new, so the indices in the view must be worked out again.
    if (FilterType == 2)
        ApplyViewFilter();
    if (OnSetNumber)
        OnSetNumber(EnteredNumber);
    Caption();
}

// Fills a row from its ItemNo, trying three sources in turn: the line of this document, the line
// of the adjustment in force on the effective date, and the item itself with zero cost and prices.
// The three queries return the same columns in the same order, so one block reads them all. Throws
// if none finds the item.
void TdmMaterialStdCost::LoadRow(TStdCostRow& row)
{
    TIBSQL& q = *FSQL;
    const QString cols = QStringLiteral("d.Id, d.ItemNo, d.STANDARDCOST, d.PRICE1, d.PRICE2, d.PRICE3, d.PRICE4, "
                                        "d.PRICE5, i.ItemDescription, i.SUSPENDED, i.UNITPRICE, i.UNITPRICE2, "
                                        "i.UNITPRICE3, i.UNITPRICE4, i.UNITPRICE5, i.ItemType");
    ExecSQLValues(q, QStringLiteral("select ") + cols + QStringLiteral(" from MATERIALSTDCOSTDET d left join ITEM i on "
                                                                       "d.itemno = i.ITEMNO where d.Id = ? and d.ItemNo = ?"),
                  {FId, row.ItemNo});
    if (q.Eof()) {
        q.Close();
        ExecSQLValues(q, QStringLiteral("select First 1 ") + cols +
                             QStringLiteral(" from MaterialStdCostDet d left join ITEM i on d.itemno = i.ITEMNO where "
                                            "d.ID = (Select ID from Get_LastStandardCostAdjId(?, ?)) and d.ItemNo = ? "
                                            "order by d.Id desc"),
                      {row.ItemNo, StdDay(EffectiveDate), row.ItemNo});
    }
    if (q.Eof()) {
        q.Close();
        // The Id of 0 marks a row without any adjustment line and sets IsInsert below. Root items
        // are left out, so such an item ends in the exception.
        ExecSQLValues(q, QStringLiteral("select cast(0 as Integer) Id, i.ItemNo, cast(0 as numeric(18,4)) StandardCost, "
                                        "cast(0 as numeric(18,4)) Price1, cast(0 as numeric(18,4)) Price2, cast(0 as "
                                        "numeric(18,4)) Price3, cast(0 as numeric(18,4)) Price4, cast(0 as numeric(18,4)) "
                                        "Price5, i.ItemDescription, i.SUSPENDED, i.UNITPRICE, i.UNITPRICE2, i.UNITPRICE3, "
                                        "i.UNITPRICE4, i.UNITPRICE5, i.ItemType from Item i where i.ItemNo = ? and "
                                        "coalesce(i.IsRoot, 0) = 0"),
                      {row.ItemNo});
    }
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {row.ItemNo}));
    }
    // A null amount is read as zero.
    const auto cur = [&](int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); };
    row.Id = FId;
    row.IsInsert = q.Fields(0).AsInteger() == 0;
    row.StandardCost = cur(2);
    for (int k = 0; k < 5; ++k) {
        // Columns 3 to 7 are the adjustment's prices and 10 to 14 the item's own, so a new column
        // must go after these or the numbers here must change.
        row.Price[k] = cur(3 + k);
        row.DefaultPrice[k] = cur(10 + k);
    }
    row.Description = q.Fields(8).AsString();
    row.Suspended = !q.Fields(9).IsNull() && q.Fields(9).AsInteger() == 1;
    const int type = q.Fields(15).IsNull() ? 0 : q.Fields(15).AsInteger();
    q.Close();
    // Only type 0 has an actual cost, and a missing type counts as 0. The query had to be closed
    // before, because GetItemLastCost is given the same one.
    row.ActualCost = type != 0 ? Currency() : GetItemLastCost(q, row.ItemNo);
    // The last cost and prices come from the nearest lower Id, not from the nearest date. With
    // documents 3, 7 and 9 holding the item, document 9 shows the values of 7.
    ExecSQLValues(q, QStringLiteral("select first 1 STANDARDCOST, PRICE1, PRICE2, PRICE3, PRICE4, PRICE5 from "
                                    "MATERIALSTDCOSTDET where Id < ? and ItemNo = ? order by Id desc"),
                  {FId, row.ItemNo});
    const bool previous = !q.Eof();
    row.LastCost = previous ? cur(0) : Currency();
    for (int k = 0; k < 5; ++k) {
        row.LastPrice[k] = previous ? cur(1 + k) : Currency();
        // A row that found no adjustment line starts with the previous prices instead of zeros;
        // its StandardCost stays as it was read.
        if (previous && row.IsInsert)
            row.Price[k] = row.LastPrice[k];
    }
    q.Close();
}

// Adds one item at the end of Rows. An item already present is ignored without a message and
// without taking the lock.
void TdmMaterialStdCost::AddItem(const QString& itemNo)
{
    if (itemNo == QLatin1String("0") || itemNo == QLatin1String("-1"))
        throw Exception(Format(MSG_CANNOTUSED.Text(), {STR_ITEM.Text() + QStringLiteral(" \"") + itemNo + QLatin1Char('"')}));
    for (const TStdCostRow& r : Rows)
        if (r.ItemNo == itemNo)
            return;
    BeginEdit();
    TStdCostRow r;
    r.ItemNo = itemNo;
    // Loaded before it is added, so an item that cannot be loaded leaves Rows as it was.
    LoadRow(r);
    Rows.push_back(r);
    FModified = true;
}

QStringList TdmMaterialStdCost::GetItemList() const
{
    QStringList items;
    for (const TStdCostRow& r : Rows)
        items << r.ItemNo;
    return items;
}

// Rebuilds all rows from the database, so values typed but not saved are lost. SetItems is the one
// that keeps them. Items that AddItem refuses are skipped.
void TdmMaterialStdCost::SetItemList(const QStringList& items)
{
    // Taken here, before the rows are cleared, so that BeginEdit inside AddItem finds the document
    // locked and does not reload it halfway.
    BeginEdit();
    Rows.clear();
    for (const QString& item : items) {
        try {
            AddItem(item);
        } catch (const Exception&) {
        }
    }
    FModified = true;
}

void TdmMaterialStdCost::SetStandardNo(const QString& number)
{
    // Setting the number already stored or already entered again starts no edit and takes no lock.
    if (number != FStandardNo && number != EnteredNumber)
        BeginEdit();
    EnteredNumber = number;
    if (number != FStandardNo)
        FModified = true;
}

// Target 1 means the standard cost and all five prices; another target is a single field code.
// Source 1 means each field's own value and source 2 the matching last value. With method 1 and
// amount 10, source 1 turns a cost of 200 into 220 and a price of 300 into 330. Throws at the
// first value over the limit, with earlier rows already changed, so callers pass copies.
void TdmMaterialStdCost::AdjustPrices(std::vector<TStdCostRow>& rows, int target, int source, int method,
                                      Currency roundTo, Currency amount)
{
    for (TStdCostRow& r : rows) {
        if (target == 1) {
            if (source == 1) {
                r.StandardCost = Recalculated(r.StandardCost, method, roundTo, amount);
                for (Currency& p : r.Price)
                    p = Recalculated(p, method, roundTo, amount);
            } else if (source == 2) {
                r.StandardCost = Recalculated(r.LastCost, method, roundTo, amount);
                for (int k = 0; k < 5; ++k)
                    r.Price[k] = Recalculated(r.LastPrice[k], method, roundTo, amount);
            } else {
                // One source field gives the cost, and every price is then set to that same
                // result.
                r.StandardCost = Recalculated(FieldOf(r, source), method, roundTo, amount);
                for (Currency& p : r.Price)
                    p = r.StandardCost;
            }
        } else {
            Currency& field = FieldOf(r, target);
            // Source 1 is the target's own value here, and FieldOf would not accept it as a code.
            field = Recalculated(source == 1 ? field : FieldOf(r, source), method, roundTo, amount);
        }
        CheckLimit(r.StandardCost);
        for (Currency p : r.Price)
            CheckLimit(p);
    }
}

// Returns copies of the rows that meet the condition, in the order of Rows. A sign other than 3, 4
// or 5 matches nothing.
std::vector<TStdCostRow> TdmMaterialStdCost::ApplyFilter(int withField, int sign, Currency amount) const
{
    const auto holds = [&](Currency v) {
        switch (sign) {
        case 3: return v == amount;
        case 4: return v < amount;
        case 5: return v > amount;
        default: return false;
        }
    };
    std::vector<TStdCostRow> shown;
    // Copied because FieldOf needs a row it may change, which a const method cannot give it.
    for (TStdCostRow r : Rows) {
        bool ok;
        if (withField == 1) {
            ok = holds(r.StandardCost);
            // The cost and all five prices must meet the condition. With "below 100", a cost of 90
            // and one price of 100 drop the row.
            for (Currency p : r.Price)
                ok = ok && holds(p);
        } else if (withField == 2) {
            ok = holds(r.LastCost);
            for (Currency p : r.LastPrice)
                ok = ok && holds(p);
        } else {
            ok = holds(FieldOf(r, withField));
        }
        if (ok)
            shown.push_back(r);
    }
    return shown;
}

void TdmMaterialStdCost::LoadDefaultPrices()
{
    BeginEdit();
    for (TStdCostRow& r : Rows)
        for (int k = 0; k < 5; ++k)
            r.Price[k] = r.DefaultPrice[k];
    FModified = true;
}

// Checks, locks and writes the document. With commit false the caller must commit, as
// SaveShownDefaultPrices does to store the item prices in the same transaction. Does nothing if
// FModified is not set.
void TdmMaterialStdCost::SaveData(bool commit)
{
    if (!FModified)
        return;
    CheckSaveRight();
    TIBSQL& q = *FSQL;
    // Changes made through BeginEdit hold the lock already; this covers a document marked as
    // modified without it.
    if (!FIsNew && !FLocked) {
        TPost_MaterialStdCost locker;
        if (!locker.LockRecord(q, FId, true))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        FLocked = true;
    }
    QString number = EnteredNumber.trimmed();
    if (number.isEmpty()) {
        if (OnFocusNumber)
            OnFocusNumber();
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {Str_StandardNo.Text()}));
    }
    if (Rows.empty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_DTDETAIL.Text()}));
    CheckRejectedChars(number, Str_StandardNo.Text());
    for (const TStdCostRow& r : Rows) {
        CheckLimit(r.StandardCost);
        for (Currency p : r.Price)
            CheckLimit(p);
    }
    // The header and the lines are written as a whole, or not at all.
    TIBSavepoint step(FDatabase, FTransaction);
    if (FIsNew) {
        // A new document carries the company's own branch (none: 0, as before branches).
        const TCompanyData* company = GetCompanyData();
        const int branch = company && company->NativeBranchCodeID > 0 ? company->NativeBranchCodeID : 0;
        // The history record is made first because the header stores its number.
        const int tx = AddTransactionHistory(q, 20, branch, FUserID);
        ExecSQLValues(q, QStringLiteral("insert into MaterialStandardCost (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE, "
                                        "DESCRIPTION, TRANSACTIONID, BRANCHCODEID) values (?, ?, ?, ?, ?, ?, ?)"),
                      {FId, number, StdDay(StandardDate), StdDay(EffectiveDate), Description, tx, branch});
    } else {
        ExecSQLValues(q, QStringLiteral("update MaterialStandardCost set STANDARDNO = ?, STANDARDDATE = ?, "
                                        "EFFECTIVEDATE = ?, DESCRIPTION = ? where ID = ?"),
                      {number, StdDay(StandardDate), StdDay(EffectiveDate), Description, FId});
    }
    // The lines are replaced as a whole, so rows removed or added in the window need no tracking.
    // For a new document this deletes nothing.
    ExecSQLValues(q, QStringLiteral("delete from MATERIALSTDCOSTDET where Id = ?"), {FId});
    for (const TStdCostRow& r : Rows)
        ExecSQLValues(q, QStringLiteral("insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1, PRICE2, "
                                        "PRICE3, PRICE4, PRICE5) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {FId, r.ItemNo, StdCur(r.StandardCost), StdCur(r.Price[0]), StdCur(r.Price[1]),
                       StdCur(r.Price[2]), StdCur(r.Price[3]), StdCur(r.Price[4])});
    q.Close();
    // The number is recorded as used only for a new document, and inside the savepoint, so a
    // failed save does not use it up.
    if (FIsNew) {
        TActivityNumber_ItemStdCost numbering;
        numbering.SaveNextNumber(&q, number, true);
    }
    // Set before WriteAudit, which takes the new number from here and the old one from
    // FNumberAtOpen.
    FStandardNo = number;
    WriteAudit(FIsNew);
    step.Release();
    if (commit) {
        try {
            FTransaction->Commit();
        } catch (...) {
            if (FTransaction->InTransaction())
                FTransaction->Rollback();
            // The queries need a running transaction, so one is started before the error goes on.
            // FModified is still set, so the document still counts as unsaved.
            FTransaction->StartTransaction();
            throw;
        }
        FTransaction->StartTransaction();
        // The record lock ends with the committed transaction, so the next change must take it
        // again through BeginEdit.
        FLocked = false;
    }
    const bool wasNew = FIsNew;
    FIsNew = false;
    FModified = false;
    FNumberAtOpen = FStandardNo;
    FDescriptionAtOpen = Description;
    // The save raises this document's own event. With the signature renewed, RefreshIfChanged sees
    // that nothing else changed and does not reload.
    FOpenedSignature = StoredSignature();
    // FIsNew has to be false by now, or no event name would be formed for the document.
    if (wasNew && FEvents)
        RegisterDocumentEvents();
    if (OnSetNumber)
        OnSetNumber(FStandardNo);
    Caption();
    if (OnPlaySound)
        OnPlaySound();
}

// The audit trail of the document, when the company keeps one.
void TdmMaterialStdCost::WriteAudit(bool isNew)
{
    TIBSQL& q = *FSQL;
    if (!IsAuditTriggerActive(q))
        return;
    TPostAudit_MatStandardCost audit;
    audit.SetUserID(FUserID);
    audit.SetOldNumber(FNumberAtOpen);
    audit.SetOldDescription(FDescriptionAtOpen.left(60));
    audit.SetNewNumber(FStandardNo);
    audit.SetNewDescription(Description.left(60));
    // The header must already be inserted, since its transaction number is read back from the
    // table. An edit, or a number that is not positive, passes -1.
    const int tx = isNew ? SelectInteger(q, QStringLiteral("select TransactionID from MaterialStandardCost where ID = ?"), {FId}) : -1;
    WriteAuditTrail(audit, q, isNew ? TPostAudit::amNew : TPostAudit::amEdit, tx > 0 ? tx : -1);
}

void TdmMaterialStdCost::SaveAndNew()
{
    if (FIsNew && !FModified)
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_STANDARDCOST.Text() + QLatin1Char(' ') + STR_OR.Text() +
                                                            QLatin1Char(' ') + STR_ADJPRICE_COL3_TITLE.Text()}));
    CheckCreateRight(FRightCreate);
    SaveData(true);
    OpenStdCost(-1);
}

// Saves, then opens the next higher Id. With documents 3, 7 and 9, document 7 leads to 9.
void TdmMaterialStdCost::SaveAndNext()
{
    if (FIsNew && !FModified)
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_STANDARDCOST.Text() + QLatin1Char(' ') + STR_OR.Text() +
                                                            QLatin1Char(' ') + STR_ADJPRICE_COL3_TITLE.Text()}));
    SaveData(true);
    const Variant next = SelectValue(*FSQL, QStringLiteral("select min(Id) MinId from MaterialStandardCost where Id > ?"), {FId});
    // Past the last document: a new one for a clerk who may create them, else this one again.
    OpenStdCost(!next.isNull() ? next.toInt() : FRightCreate ? -1 : FId);
}

// The opposite way: from document 7 of 3, 7 and 9 it leads to 3. At the first document it saves
// and stays where it is.
void TdmMaterialStdCost::SaveAndPrevious()
{
    const Variant prev = SelectValue(*FSQL, QStringLiteral("select max(Id) MaxId from MaterialStandardCost where Id < ?"), {FId});
    if (!FIsNew || FModified)
        SaveData(true);
    if (!prev.isNull())
        OpenStdCost(prev.toInt());
}

void TdmMaterialStdCost::SaveAndReload()
{
    const int id = FId;
    SaveData(true);
    OpenStdCost(id);
}

// FilterType is 1 while the prices are written and is put back on both paths. The field is set
// directly, because SetFilterType would clear the view and call OnFilterTypeChange.
void TdmMaterialStdCost::SaveToDefault()
{
    const int type = FilterType;
    FilterType = 1;
    try {
        SaveShownDefaultPrices();
    } catch (...) {
        FilterType = type;
        throw;
    }
    FilterType = type;
}

// Writes the shown prices to the items and saves the document in one transaction.
void TdmMaterialStdCost::SaveShownDefaultPrices()
{
    // The items' prices are written only by a clerk who may save the document, and only with
    // the document: a save that fails leaves the items as they were.
    CheckSaveRight();
    TIBSQL& q = *FSQL;
    const std::vector<int> shown = ShownRows();
    {
        // This savepoint encloses the one in SaveData, so if the document cannot be saved the item
        // prices are undone as well.
        TIBSavepoint step(FDatabase, FTransaction);
        for (const int i : shown) {
            const TStdCostRow& r = Rows[size_t(i)];
            ExecSQLValues(q, QStringLiteral("Update Item set UnitPrice = ?, UnitPrice2 = ?, UnitPrice3 = ?, UnitPrice4 = ?, "
                                            "UnitPrice5 = ? where ItemNo = ?"),
                          {StdCur(r.Price[0]), StdCur(r.Price[1]), StdCur(r.Price[2]), StdCur(r.Price[3]), StdCur(r.Price[4]),
                           r.ItemNo});
        }
        q.Close();
        // SaveData returns at once without this flag, and an unchanged document would skip its
        // checks and audit.
        FModified = true;
        SaveData(false);
        step.Release();
    }
    // The default prices in memory follow only after the save has succeeded, so that they match
    // the items again.
    for (const int i : shown)
        for (int k = 0; k < 5; ++k)
            Rows[size_t(i)].DefaultPrice[k] = Rows[size_t(i)].Price[k];
    try {
        FTransaction->Commit();
    } catch (...) {
        if (FTransaction->InTransaction())
            FTransaction->Rollback();
        FTransaction->StartTransaction();
        throw;
    }
    FTransaction->StartTransaction();
    FLocked = false;
}

// ------------------------------------------------------------------ the window's view

bool TdmMaterialStdCost::HasRight(const QString& column) const
{
    if (column == QLatin1String("PRICEADJC"))
        return FRightCreate;
    if (column == QLatin1String("PRICEADJE"))
        return FRightEdit;
    if (column == QLatin1String("PRICEADJD"))
        return FRightDelete;
    return false;
}

void TdmMaterialStdCost::SetFilterType(int type)
{
    // A value other than 2 means no filter. Choosing 2 does not filter yet; that takes
    // ApplyViewFilter.
    FilterType = type == 2 ? 2 : 1;
    if (FilterType == 1) {
        FView.clear();
        FViewFiltered = false;
    }
    if (OnFilterTypeChange)
        OnFilterTypeChange(FilterType);
}

// Turns the rows kept by ApplyFilter into indices into Rows. These go stale when rows are removed
// or reordered, so DeleteRow and SetItems call this again.
void TdmMaterialStdCost::ApplyViewFilter()
{
    if (FilterType != 2)
        return;
    const std::vector<TStdCostRow> kept = ApplyFilter(FilterWithField, FilterSign, FilterAmount);
    FView.clear();
    size_t k = 0;
    // The kept rows are in the order of Rows, so one pass is enough. Rows A, B, C, D with B and D
    // kept give the indices 1 and 3.
    for (size_t i = 0; i < Rows.size() && k < kept.size(); ++i)
        if (Rows[i].ItemNo == kept[k].ItemNo) {
            FView.push_back(int(i));
            ++k;
        }
    FViewFiltered = true;
}

// Gives indices into Rows, not positions on the screen. Without a filter they are 0 up to the last
// row.
std::vector<int> TdmMaterialStdCost::ShownRows() const
{
    if (Filtered())
        return FView;
    std::vector<int> all(Rows.size());
    for (size_t i = 0; i < Rows.size(); ++i)
        all[i] = int(i);
    return all;
}

// Recalculates only the shown rows; rows hidden by the filter keep their values. The percent
// argument is the method number of Recalculated.
void TdmMaterialStdCost::ApplyAdjustment(int adjust, Currency rounded, Currency amount, int fromField, int percent)
{
    if (rounded.Raw() < 0)
        throw Exception(Format(STR_SAMEORGREATER.Text(), {MaterialStdCostText::VALUE.Text(), QStringLiteral("0")}));
    BeginEdit();
    // The work is done on copies. If one value exceeds the limit, the exception leaves before the
    // copies are put back and Rows is unchanged.
    std::vector<TStdCostRow> shown;
    const std::vector<int> view = ShownRows();
    for (const int i : view)
        shown.push_back(Rows[size_t(i)]);
    AdjustPrices(shown, adjust, fromField, percent, rounded, amount);
    for (size_t k = 0; k < view.size(); ++k)
        Rows[size_t(view[k])] = shown[k];
    if (!view.empty())
        FModified = true;
}

// Like LoadDefaultPrices, but leaves rows hidden by the filter alone.
void TdmMaterialStdCost::LoadShownDefaultPrices()
{
    BeginEdit();
    for (const int i : ShownRows())
        for (int k = 0; k < 5; ++k)
            Rows[size_t(i)].Price[k] = Rows[size_t(i)].DefaultPrice[k];
    FModified = true;
}

// The row is an index into Rows, so a caller with a filtered view must take it from ShownRows
// first.
void TdmMaterialStdCost::SetRowValue(int row, int field, Currency value)
{
    if (row < 0 || row >= int(Rows.size()))
        throw EAssertionFailed(QStringLiteral("Row out of range (Source\\Ap\\MaterialStdCostDM)"));
    // Checked before BeginEdit, so a refused value neither locks the document nor marks it as
    // modified.
    CheckLimit(value);
    BeginEdit();
    FieldOf(Rows[size_t(row)], field) = value;
    FModified = true;
}

void TdmMaterialStdCost::DeleteRow(int row)
{
    if (row < 0 || row >= int(Rows.size()))
        return;
    BeginEdit();
    Rows.erase(Rows.begin() + row);
    FModified = true;
    // The rows after the deleted one have moved up by one, so the stored indices no longer fit.
    if (Filtered())
        ApplyViewFilter();
}

// Makes Rows match the given list, in its order. Rows already present keep their typed values, new
// items are loaded, and rows not in the list are dropped.
void TdmMaterialStdCost::SetItems(const QStringList& items)
{
    BeginEdit();
    std::vector<TStdCostRow> kept;
    for (const QString& item : items) {
        const auto found = std::find_if(Rows.begin(), Rows.end(), [&](const TStdCostRow& r) { return r.ItemNo == item; });
        if (found != Rows.end()) {
            kept.push_back(*found);
            continue;
        }
        if (item == QLatin1String("0") || item == QLatin1String("-1"))
            continue;
        TStdCostRow r;
        r.ItemNo = item;
        try {
            LoadRow(r);
        } catch (const Exception&) {
            continue;
        }
        kept.push_back(r);
    }
    // Rows is exchanged only at the end, because the search above still needs the old rows.
    Rows = std::move(kept);
    FModified = true;
    if (FilterType == 2)
        ApplyViewFilter();
}

void TdmMaterialStdCost::SetDocumentNumber(const QString& number)
{
    SetStandardNo(number);
}

void TdmMaterialStdCost::SetStandardDate(TDateTime d)
{
    // Only a real change takes the lock, so setting the same date again leaves the document
    // unmodified.
    if (d != StandardDate) {
        BeginEdit();
        StandardDate = d;
        FModified = true;
    }
}

void TdmMaterialStdCost::SetEffectiveDate(TDateTime d)
{
    if (d != EffectiveDate) {
        BeginEdit();
        EffectiveDate = d;
        FModified = true;
    }
}

void TdmMaterialStdCost::SetDescription(const QString& text)
{
    if (text != Description) {
        BeginEdit();
        // Only the first 240 characters are kept.
        Description = text.left(240);
        FModified = true;
    }
}

// Deletes the document in FId with its lines, records this in the history and the audit trail, and
// then opens a new document or, in list mode, reads the list again.
void TdmMaterialStdCost::DeleteStdCost(bool listMode)
{
    if (!FRightDelete)
        throw Exception(MSG_NOTALLOW_DELETE.Text());
    TIBSQL& q = *FSQL;
    TPost_MaterialStdCost locker;
    if (!locker.LockRecord(q, FId, true))
        throw Exception(MSG_CANNOT_LOCKED.Text());
    // In a transaction the caller gave (an exchange run) the deletion is the caller's to commit;
    // a failure undoes it alone.
    try {
        TIBSavepoint step(FDatabase, FTransaction);
        // Read before the deletion, because the history and the audit trail need these values
        // after the record is gone.
        ExecSQLValues(q, QStringLiteral("select TransactionID, BranchCodeID, Description from MaterialStandardCost where Id = ?"),
                      {FId});
        const Variant tx = q.Eof() || q.Fields(0).IsNull() ? Variant() : Variant(q.Fields(0).AsInteger());
        const int branch = q.Eof() || q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger();
        const QString description = q.Eof() ? QString() : q.Fields(2).AsString();
        q.Close();
        ExecSQLValues(q, QStringLiteral("delete from MATERIALSTDCOSTDET where Id = ?"), {FId});
        ExecSQLValues(q, QStringLiteral("delete from MaterialStandardCost where Id = ?"), {FId});
        // Without a stored transaction number there is nothing for the history to refer to, so
        // that entry is left out.
        if (!tx.isNull())
            AddDeleteHistory(q, 20, branch, FStandardNo, FUserID, tx.toInt());
        q.Close();
        // The trail keeps the deleted document's number and description.
        if (IsAuditTriggerActive(q)) {
            TPostAudit_MatStandardCost audit;
            audit.SetUserID(FUserID);
            audit.SetOldNumber(FStandardNo.left(30));
            audit.SetOldDescription(description.left(60));
            WriteAuditTrail(audit, q, TPostAudit::amDelete, tx.isNull() ? -1 : tx.toInt());
        }
        // Until this point a failure undoes the whole step, including the history and audit
        // entries.
        step.Release();
        if (OwnsTransaction())
            FTransaction->Commit();
    } catch (...) {
        q.Close();
        // Only the session's own transaction is rolled back and restarted; one given by the caller
        // keeps its earlier work.
        if (OwnsTransaction()) {
            if (FTransaction->InTransaction())
                FTransaction->Rollback();
            FTransaction->StartTransaction();
        }
        throw;
    }
    // The commit ended the transaction, and OpenStdCost and later queries need a new one.
    if (OwnsTransaction())
        FTransaction->StartTransaction();
    OpenStdCost(-1);
    (void)listMode;
}
