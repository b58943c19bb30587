/*
 * Keeps a document that takes stock items and labour costs into a project, from list and entry to
 * posting and deletion. The setters change header and lines in memory after BeginEdit has held the
 * record; the entry checks write the document inside a savepoint, test budget and stock with SQL
 * and roll it back. SaveData writes it for good, locks the items, repeats the checks and posts
 * item history and journal before the commit. FStoredLines holds the lines as last loaded or
 * saved; budget shares, proposals and posting are differences against it, so it must change
 * together with the stored rows.
 */
#include "projects/MatInUsedDM.h"

#include "core/ActivityNumber.h"
#include "core/ExactAmount.h"
#include "core/LockConflictUnit.h"
#include "core/PreferenceData.h"
#include "core/ProjectJobActivities.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityItem.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "posting/GLAccntUpdateUnit.h"
#include "posting/ItemUpdateUnit.h"
#include "projects/MatInUsedText.h"
#include "projects/TakenNumberWrite.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtCore/QVariant>
#include <algorithm>
#include <map>
#include <set>
#include <utility>

using namespace ProjectResourceString;
namespace MT = MatInUsedText;

namespace {

// A ratio of zero, which is also what a null field reads as, counts as 1, so a line without a
// ratio is taken in the item's first unit and a division by the ratio cannot fail.
Currency MiuRatioOrOne(Currency r) { return r.Raw() == 0 ? Currency(1) : r; }

// Multiplies the raw integers and divides by the scale once, so the product is rounded a single
// time, ties going to the even digit. With a scale of 10000, 2.5 * 12 is 25000 * 120000 / 10000 =
// 300000, or 30; 0.0003 * 0.5 lies halfway and becomes 0.0002.
Currency MiuTimes(Currency a, Currency b) { return RawRatio({a.Raw(), b.Raw()}, {Currency::Scale}, TRounding::HalfEven); }

// The reverse of MiuTimes: brings a base quantity back into the line's unit, 30 with ratio 12
// giving 2.5. The result is rounded, so multiplying it again need not return the exact base: at
// four decimals 10 / 3 gives 3.3333, and 3.3333 * 3 is 9.9999.
Currency MiuPerRatio(Currency q, Currency r)
{
    return RawRatio({q.Raw(), Currency::Scale}, {MiuRatioOrOne(r).Raw()}, TRounding::HalfEven);
}

QVariant MiuAmount(Currency v) { return QVariant::fromValue(v); }
QVariant MiuDay(TDateTime d) { return QVariant::fromValue(d.ToQDate()); }
// Zero and below are written as null. A warehouse key must go through MiuWarehouseKey instead,
// where 0 is a real warehouse.
QVariant MiuKey(int v) { return v > 0 ? QVariant(v) : QVariant(); }

// A warehouse's key: the company's first warehouse is warehouse 0, none is -1.
QVariant MiuWarehouseKey(int v) { return v >= 0 ? QVariant(v) : QVariant(); }

Currency MiuCurrency(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); }

// Without loaded preferences this answers no, while MiuWarehousePerLine answers yes: in both cases
// the stricter rule holds.
bool MiuNegativeStock()
{
    TPreferenceData* p = GetPreferenceData();
    return p && p->WarehouseQtyCanBeNegative;
}

bool MiuWarehousePerLine()
{
    TPreferenceData* p = GetPreferenceData();
    return !p || p->WarehousePerItem;
}

// Cuts trailing spaces and keeps leading ones, so a number typed with a leading space is looked up
// as typed.
QString MiuTrimRight(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

QString MiuProjectCaption(const QString& number) { return STR_PROJECT.Text() + QLatin1Char(' ') + number; }

// The clearest account of an error the database raised on a line's foreign key.
[[noreturn]] void MiuRethrowLineKeyError(const std::exception& e, const char* key, const QString& caption, const QString& value)
{
    // The message is compared in capitals, so key has to be passed in capitals. An error that does
    // not name the key goes on unchanged through the bare throw, which needs an exception in
    // flight: call this from a catch block.
    const QString text = QString::fromUtf8(e.what()).toUpper();
    if (text.contains(QLatin1String(key))) {
        // A lock conflict on the key means that another transaction holds the row referred to, so
        // it is told as an edit by someone else and not as a wrong value.
        if (IsLockConflictError(e))
            throw Exception(FormatEditedByOtherMsg(caption, value));
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {caption + QLatin1Char(' ') + value}));
    }
    throw;
}

} // namespace

// 3 boxes at a ratio of 12 are 36 in the item's first unit. Budget, stock and posting compare in
// this unit, so lines of one item entered in different units can be added together.
Currency TMatInUsedLine::BaseQuantity() const { return MiuTimes(Quantity, MiuRatioOrOne(UnitRatio)); }

Currency TMatInUsedCostLine::TotalCost() const { return MiuTimes(Quantity, StandardCost); }

TFitlerMatInUsed::TFitlerMatInUsed()
{
    // The proposed period runs from the first of the current month to today: created on 17 May, it
    // is 1 May to 17 May.
    int y, m, d;
    DecodeDate(Date(), y, m, d);
    StartDate = EncodeDate(y, m, 1);
    EndDate = Date();
}

QString TFitlerMatInUsed::WhereText(QVariantList& values) const
{
    // Text and values grow together: a condition adds its question marks and its values in the
    // same order, since the marks are bound by position. With neither filter the text is 1=1, so
    // that the caller can put it after "where" as it is.
    QStringList parts;
    if (ProjectID > 0) {
        parts << QStringLiteral("m.PROJECTID = ?");
        values << ProjectID;
    }
    if (DateFilter) {
        parts << QStringLiteral("m.USEDDATE between ? and ?");
        values << MiuDay(StartDate) << MiuDay(EndDate);
    }
    return parts.isEmpty() ? QStringLiteral("1=1") : parts.join(QStringLiteral(" and "));
}

TdmMatInUsed::TdmMatInUsed(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int id, int projectID,
                           int userID, bool listMode)
    : TProjectDocumentSession(owner, database, transaction, id, projectID, userID, listMode),
      FProjectJob(std::make_unique<TProjectJob_MaterialUsed>(userID))
{
    // The job helper works on the lines through these callbacks. They read Lines by index at the
    // time of the call and capture this, so the helper must not outlive the document; being a
    // member, it does not.
    FProjectJob->LineCount = [this] { return int(Lines.size()); };
    FProjectJob->Line = [this](int i) {
        const TMatInUsedLine& l = Lines[size_t(i)];
        TProjectJobLine r;
        r.ItemNo = l.ItemNo;
        r.ProjectID = ProjectID;
        r.Quantity = l.Quantity;
        r.UnitRatio = l.UnitRatio;
        return r;
    };
    FProjectJob->AddToLine = [this](int i, Currency more) { Lines[size_t(i)].Quantity += more; };
    FProjectJob->AppendLine = [this](const TProjectJobNewLine& n) {
        TMatInUsedLine l;
        // The query below yields -1 when no such item exists, so a missing item and one whose type
        // is not 0 are refused by the same test.
        l.ItemNo = n.ItemNo;
        // Only inventory items are taken out of stock into a project (a number no item has, and
        // the hidden root of the item tree, are none).
        if (SelectInteger(*FSQL, QStringLiteral("select coalesce(max(coalesce(ITEMTYPE, 0)), -1) from ITEM where ITEMNO = ? and "
                                                "coalesce(ISROOT, 0) = 0"),
                          {n.ItemNo}) != 0)
            throw Exception(Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_ITEM.Text(), STR_INVENTORYPART.Text()}));
        // No quantity is proposed, since the caller brings its own. The unit set here is the
        // budget's; a unit the caller names then replaces it together with its ratio, as the two
        // belong together.
        FillLineFromItem(l, false);
        if (!n.Unit.isEmpty()) {
            l.Unit = n.Unit;
            l.UnitRatio = MiuRatioOrOne(n.UnitRatio);
        }
        l.Quantity = n.Quantity;
        Lines.push_back(l);
    };
    // What the lines take of the item beyond what the document's stored lines took.
    FProjectJob->UnsavedQuantity = [this](int, int, const QString& itemNo) {
        return CurrentBaseQuantity(itemNo) - StoredBaseQuantity(itemNo);
    };
}

TdmMatInUsed::~TdmMatInUsed() = default;

void TdmMatInUsed::ConnectDatabase()
{
    ConnectSession();
    ReadDocumentRights(QStringLiteral("select MATINUSEDC, MATINUSEDE, MATINUSEDD from USERS where USERID = ?"),
                       {&FRightDelete});
    OpenDocument(FId);
}

void TdmMatInUsed::Caption()
{
    if (!OnSetCaptionForm)
        return;
    if (FListMode)
        OnSetCaptionForm(MT::LIST_CAPTION.Text() + (Filter.DateFilter || Filter.ProjectID > 0
                                                           ? QLatin1Char(' ') + MT::FILTERED.Text()
                                                           : QString()));
    else if (FIsNew)
        OnSetCaptionForm(MT::NEW_MATERIAL_IN_USE.Text());
    else
        OnSetCaptionForm(MT::MATERIAL_IN_USE.Text() + QLatin1Char(' ') + FUsedNo);
}

// A changed header alone still counts as nothing entered: the test looks at the two line lists of
// a new document. SaveAndPrevious leaves such a document without saving it.
bool TdmMatInUsed::NothingEntered() const { return FIsNew && Lines.empty() && CostLines.empty(); }

// An index outside the list is a programming error and raises EAssertionFailed instead of reading
// past the vector. The reference returned holds until Lines grows or is reloaded.
TMatInUsedLine& TdmMatInUsed::LineAt(int row)
{
    if (row < 0 || row >= int(Lines.size()))
        throw EAssertionFailed(QStringLiteral("No such material line"));
    return Lines[size_t(row)];
}

TMatInUsedCostLine& TdmMatInUsed::CostAt(int row)
{
    if (row < 0 || row >= int(CostLines.size()))
        throw EAssertionFailed(QStringLiteral("No such cost line"));
    return CostLines[size_t(row)];
}

// Serves four cases: the list in list mode, whatever id is; a new document for -1; a stored one
// for an id above 0; and an empty state otherwise, such as for the 0 that DeleteDocument passes.
// The previous document's flags and lines are reset first, so a failed read leaves no old lines in
// memory.
void TdmMatInUsed::OpenDocument(int id)
{
    StartTransaction();
    FIsNew = FModified = FLocked = FProjectLocked = FStockCheckAtSave = false;
    FChangedByOther = false;
    FLinesChangedOnly = false;
    Lines.clear();
    CostLines.clear();
    FStoredLines.clear();
    TIBSQL& q = *FSQL;
    if (FListMode) {
        ListRows.clear();
        QVariantList values;
        const QString where = Filter.WhereText(values);
        // The warehouse is joined from the left so that a document whose warehouse is null stays
        // in the list.
        ExecSQLValues(q, QStringLiteral("select m.ID, m.USEDNO, m.USEDDATE, p.PROJECTNO, p.PROJECTNAME, w.NAME, m.DESCRIPTION "
                                        "from MATINUSED m inner join PROJECT p on m.PROJECTID = p.PROJECTID left join WAREHS w "
                                        "on m.WAREHOUSEID = w.WAREHOUSEID where ") + where + QStringLiteral(" order by m.USEDNO"),
                      values);
        for (; !q.Eof(); q.Next())
            ListRows.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsDateTime(),
                                q.Fields(3).AsString(), q.Fields(4).AsString(), q.Fields(5).AsString(),
                                q.Fields(6).AsString()});
        q.Close();
        FollowEvents({QStringLiteral("MATERIAL_INUSED")}, QString(), 0, [this](const QString&) {
            // A message can arrive while no transaction is running; the list is then left as it
            // is.
            if (FTransaction->InTransaction())
                RunGuarded([this] { OpenDocument(0); });
        });
        Caption();
        return;
    }
    const bool perLine = MiuWarehousePerLine();
    // The new setting is compared with that of the last opening before it overwrites it. The form
    // is told of a change further down, once the document is in place.
    const bool wpiChanged = perLine != FWarehousePerLine;
    FWarehousePerLine = perLine;
    ProjectID = GLHistID = 0;
    WarehouseID = -1;
    ProjectNo.clear();
    PDPAccount.clear();
    WarehouseName.clear();
    Description.clear();
    if (id == -1) {
        FIsNew = true;
        // The key is drawn before anything is stored, because the entry checks already write rows
        // under it.
        FId = SelectInteger(q, QStringLiteral("select MATINUSEDID from GETMATINUSEDID"));
        TActivityNumber_MatInUsed numbering;
        NumberText = numbering.GetNextNumber(&q);
        FProposedNo = NumberText;
        // Until the save the document goes by a provisional number built from its key, such as
        // $#57 for key 57. The rows an entry check writes and rolls back carry it, so they do not
        // use up the number proposed to the clerk.
        FUsedNo = QStringLiteral("$#") + QString::number(FId);
        UsedDate = Date();
        // The document's warehouse is the company's first until another is chosen (with a
        // warehouse on each line it is never asked for).
        ExecSQLValues(q, QStringLiteral("select NAME from WAREHS where WAREHOUSEID = 0"));
        if (!q.Eof()) {
            WarehouseID = 0;
            WarehouseName = q.Fields(0).AsString();
        }
        q.Close();
        if (FPresetProject > 0) {
            // The preset project serves one new document: it is cleared before use, so neither a
            // refusal nor the next new document tries it again. A project that is refused, for
            // instance because it is suspended, leaves the document without one, and no message is
            // raised from here.
            const int preset = FPresetProject;
            FPresetProject = 0;
            try {
                SetProjectID(preset);
            } catch (...) {
                ProjectID = 0;
                ProjectNo.clear();
                PDPAccount.clear();
            }
            // SetProjectID passes through BeginEdit like a clerk's change. The flag is taken back
            // so that SaveData does not store a new document nobody has touched.
            FModified = false;
        }
    } else if (id > 0) {
        ExecSQLValues(q, QStringLiteral("select m.USEDNO, m.USEDDATE, m.DESCRIPTION, m.PROJECTID, m.WAREHOUSEID, m.PDPACCOUNT, "
                                        "m.GLHISTID, p.PROJECTNO, w.NAME from MATINUSED m inner join PROJECT p on m.PROJECTID "
                                        "= p.PROJECTID left join WAREHS w on m.WAREHOUSEID = w.WAREHOUSEID where m.ID = ?"),
                      {id});
        // A document deleted meanwhile gives no row, and because of the inner join neither does
        // one whose project row is missing. FId is assigned after this test, so the failure does
        // not leave it naming a document that was not found.
        if (q.Eof()) {
            q.Close();
            throw Exception(MSG_DATAHASDELETE.Text());
        }
        FId = id;
        FUsedNo = q.Fields(0).AsString();
        UsedDate = q.Fields(1).AsDateTime();
        Description = q.Fields(2).AsString();
        ProjectID = q.Fields(3).AsInteger();
        // Null and 0 must stay apart: 0 is a real warehouse, so null becomes -1.
        WarehouseID = q.Fields(4).IsNull() ? -1 : q.Fields(4).AsInteger();
        PDPAccount = q.Fields(5).AsString();
        GLHistID = q.Fields(6).IsNull() ? 0 : q.Fields(6).AsInteger();
        ProjectNo = q.Fields(7).AsString();
        WarehouseName = q.Fields(8).AsString();
        q.Close();
        NumberText = FUsedNo;
        LoadLines();
    } else {
        FId = 0;
        FUsedNo.clear();
        NumberText.clear();
    }
    FollowDocumentEvents();
    if (OnSetUsedNo)
        OnSetUsedNo(NumberText);
    if (wpiChanged && OnSetWPI)
        OnSetWPI();
    if (!CostLines.empty() && OnShowLabour)
        OnShowLabour();
    Caption();
}

void TdmMatInUsed::FollowDocumentEvents()
{
    // A new document passes 0 instead of its key, because nobody else can have its row yet.
    // SaveData calls this again, so that the stored document is followed under its key from then
    // on.
    FollowEvents({QStringLiteral("MATERIAL_INUSED"), QStringLiteral("ITEMNOCHANGE")}, QStringLiteral("MATERIAL_INUSED"),
                 FIsNew ? 0 : FId, [this](const QString& name) {
                     if (name == QLatin1String("MATERIAL_INUSED"))
                         return;
                     // Only the items changed, or the document itself (which tells more).
                     const bool items = name == QLatin1String("ITEMNOCHANGE");
                     // The flag stays set as long as item events alone have come. An item event
                     // first sets it; a document event clears it; a further item event leaves it
                     // cleared, because FChangedByOther is then set and the flag itself is false.
                     FLinesChangedOnly = items && (!FChangedByOther || FLinesChangedOnly);
                     FChangedByOther = true;
                 });
}

void TdmMatInUsed::LoadLines()
{
    // Appends to Lines and CostLines and counts on finding both empty, as OpenDocument leaves
    // them; a second call without that reset would double the lines.
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select m.SEQ, m.ITEMNO, i.ITEMDESCRIPTION, m.QUANTITY, m.UNIT, m.UNITRATIO, m.STANDARDCOST, "
                                    "m.WAREHOUSEID, w.NAME, m.NOTES, m.QTYCONTROL, m.ITEMHISTID, i.MANAGESN, i.FORCESN from "
                                    "MATINUSEDITEM m inner join ITEM i on m.ITEMNO = i.ITEMNO left join WAREHS w on "
                                    "m.WAREHOUSEID = w.WAREHOUSEID where m.ID = ? order by m.SEQ"),
                  {FId});
    for (; !q.Eof(); q.Next()) {
        TMatInUsedLine l;
        l.Seq = q.Fields(0).AsInteger();
        l.ItemNo = q.Fields(1).AsString();
        l.ItemDescription = q.Fields(2).AsString();
        l.Quantity = MiuCurrency(q, 3);
        l.Unit = q.Fields(4).AsString();
        l.UnitRatio = MiuCurrency(q, 5);
        l.StandardCost = MiuCurrency(q, 6);
        l.WarehouseID = q.Fields(7).IsNull() ? -1 : q.Fields(7).AsInteger();
        l.WarehouseName = q.Fields(8).AsString();
        l.Notes = q.Fields(9).AsString();
        l.QtyControl = MiuCurrency(q, 10);
        l.ItemHistID = q.Fields(11).IsNull() ? 0 : q.Fields(11).AsInteger();
        l.ManageSN = !q.Fields(12).IsNull() && q.Fields(12).AsInteger() == 1;
        l.ForceSN = !q.Fields(13).IsNull() && q.Fields(13).AsInteger() == 1;
        Lines.push_back(l);
    }
    q.Close();
    // The baseline is copied here, before a clerk can touch a line. CurrentBaseQuantity minus
    // StoredBaseQuantity is therefore zero right after loading, and PostDocument finds in the copy
    // the old quantities it has to replace.
    FStoredLines = Lines;
    ExecSQLValues(q, QStringLiteral("select m.SEQ, m.COSTID, c.PROJECTCOSTNO, c.DESCRIPTION, m.QUANTITY, m.STANDARDCOST, m.UNIT, "
                                    "m.EXPENSEACCOUNT, m.PREPAIDACCOUNT, m.NOTES from MATINUSEDCOST m inner join PROJECTCOST c "
                                    "on m.COSTID = c.ID where m.ID = ? order by m.SEQ"),
                  {FId});
    for (; !q.Eof(); q.Next()) {
        TMatInUsedCostLine c;
        c.Seq = q.Fields(0).AsInteger();
        c.CostID = q.Fields(1).AsInteger();
        c.CostNo = q.Fields(2).AsString();
        c.Description = q.Fields(3).AsString();
        c.Quantity = MiuCurrency(q, 4);
        c.StandardCost = MiuCurrency(q, 5);
        c.Unit = q.Fields(6).AsString();
        c.ExpenseAccount = q.Fields(7).AsString();
        c.PrepaidAccount = q.Fields(8).AsString();
        c.Notes = q.Fields(9).AsString();
        CostLines.push_back(c);
    }
    q.Close();
}

bool TdmMatInUsed::IsProjectFinished(TIBSQL& q, QString* projectNo)
{
    // Read afresh, since another user may have finished the project after this document was
    // opened. A project that no longer exists counts as not finished and leaves projectNo as the
    // caller set it.
    ExecSQLValues(q, QStringLiteral("select FINISHED, PROJECTNO from PROJECT where PROJECTID = ?"), {ProjectID});
    const bool finished = !q.Eof() && !q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 1;
    if (projectNo && !q.Eof())
        *projectNo = q.Fields(1).AsString();
    q.Close();
    return finished;
}

// The gate for the setters: it is called once a new value has been found to differ and before that
// value is stored. HoldForEdit gets two callbacks, one that reopens the document and one that asks
// about a finished project.
void TdmMatInUsed::BeginEdit()
{
    if (FListMode)
        throw EAssertionFailed(QStringLiteral("The list does not edit a document"));
    if (FId <= 0)
        throw EAssertionFailed(QStringLiteral("No document is open"));
    // Taken before HoldForEdit, so that it tells the state before the record is held. A new
    // document is left out, as it took its accounts when its project and costs were chosen.
    const bool firstChange = !FIsNew && !FLocked;
    HoldForEdit<TPost_MatInUsed>([this] { OpenDocument(FId); },
                                 [this] {
                                     if (OnConfirmProjectFinished && IsProjectFinished(*FSQL)) {
                                         const QString text = Format(MSG_HAS_BEEN_STOPPED.Text(), {MiuProjectCaption(ProjectNo)}) +
                                                              QLatin1Char('\r') + MT::CONTINUE_ASK.Text();
                                         // Abort raises a silent exception, so a "no" leaves the
                                         // setter before it has changed its field.
                                         if (!OnConfirmProjectFinished(text))
                                             Abort();
                                     }
                                 });
    if (firstChange)
        RefreshAccounts();
}

// A stored document changed takes the accounts its project and labour costs hold now: the
// project's work in process and each cost item's expense and prepaid accounts (an empty one
// leaves the document's own).
void TdmMatInUsed::RefreshAccounts()
{
    TIBSQL& q = *FSQL;
    const QString pdp = SelectText(q, QStringLiteral("select PDPACCOUNT from PROJECT where PROJECTID = ?"), {ProjectID}).trimmed();
    if (!pdp.isEmpty())
        PDPAccount = pdp;
    for (TMatInUsedCostLine& c : CostLines) {
        ExecSQLValues(q, QStringLiteral("select EXPENSEACCOUNT, PREPAIDACCOUNT from PROJECTCOST where ID = ?"), {c.CostID});
        if (!q.Eof()) {
            if (!q.Fields(0).AsString().trimmed().isEmpty())
                c.ExpenseAccount = q.Fields(0).AsString().trimmed();
            if (!q.Fields(1).AsString().trimmed().isEmpty())
                c.PrepaidAccount = q.Fields(1).AsString().trimmed();
        }
        q.Close();
    }
}

QString TdmMatInUsed::ProjectHeldMessage() const { return Format(MSG_LOCKCONFLICT.Text(), {STR_PROJECT.Text().trimmed()}); }

void TdmMatInUsed::SetNumberText(const QString& text)
{
    if (text == NumberText)
        return;
    // The characters are checked before BeginEdit, so a refused number does not start an edit.
    // What goes beyond 30 characters is cut off without a message.
    CheckRejectedChars(text, MT::USED_NO.Text());
    BeginEdit();
    NumberText = text.left(30);
}

void TdmMatInUsed::SetUsedDate(TDateTime d)
{
    if (d == UsedDate)
        return;
    BeginEdit();
    UsedDate = d;
}

void TdmMatInUsed::SetDescription(const QString& text)
{
    if (text == Description)
        return;
    BeginEdit();
    Description = text.left(125);
}

// The project chosen must be a contractor project in use with a work-in-process account; its
// row is held for the document from then on.
void TdmMatInUsed::CheckProjectRow(int projectID, const QString& typed, bool byNumber)
{
    // The lines hold items and costs of the present project's budget, so the project can be chosen
    // only while both lists are empty.
    if (!Lines.empty() || !CostLines.empty())
        throw Exception(MT::DELETE_DETAIL_FIRST.Text());
    TIBSQL& q = *FSQL;
    if (byNumber)
        ExecSQLValues(q, QStringLiteral("select PROJECTID, PROJECTNO, SUSPENDED, FINISHED, PDPACCOUNT, TYPEOFPROJECT from PROJECT "
                                        "where PROJECTNO = ?"),
                      {typed});
    else
        ExecSQLValues(q, QStringLiteral("select PROJECTID, PROJECTNO, SUSPENDED, FINISHED, PDPACCOUNT, TYPEOFPROJECT from PROJECT "
                                        "where PROJECTID = ?"),
                      {projectID});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {MiuProjectCaption(typed)}));
    }
    const int id = q.Fields(0).AsInteger();
    const QString number = q.Fields(1).AsString();
    const bool suspended = !q.Fields(2).IsNull() && q.Fields(2).AsInteger() == 1;
    const bool finished = !q.Fields(3).IsNull() && q.Fields(3).AsInteger() == 1;
    const QString pdp = q.Fields(4).AsString();
    const int kind = q.Fields(5).IsNull() ? 0 : q.Fields(5).AsInteger();
    q.Close();
    // A typed number is told first that it names a general project; a project chosen by its
    // key first that it is out of use.
    const auto contractorOnly = [&] {
        if (kind != 1)
            throw Exception(Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_PROJECT.Text(), Str_ContractorProject.Text()}));
    };
    if (byNumber)
        contractorOnly();
    if (suspended)
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {MiuProjectCaption(number)}));
    if (finished)
        throw Exception(Format(MSG_CANNOTUSED.Text(), {MiuProjectCaption(number)}));
    if (!byNumber)
        contractorOnly();
    if (pdp.trimmed().isEmpty())
        throw Exception(Format(MSG_DEFAULT_NOT_DEFINED.Text(), {MT::PROJECT_IN_PROCESS_ACCOUNT.Text(),
                                                                MT::PROJECT_NO.Text() + QLatin1Char(' ') + number}));
    // The project is locked before the three fields are set: when the lock is refused with an
    // exception, the document keeps its former project.
    LockProject(id);
    ProjectID = id;
    ProjectNo = number;
    PDPAccount = pdp;
}

void TdmMatInUsed::SetProjectNo(const QString& projectNo)
{
    // Trailing spaces go before the comparison, so a number that differs from the present one by
    // such spaces starts no edit.
    const QString typed = MiuTrimRight(projectNo);
    if (typed == ProjectNo)
        return;
    BeginEdit();
    // Clearing the number takes the document back to no project, which is allowed during entry;
    // SaveData refuses a document in that state.
    if (typed.isEmpty()) {
        if (!Lines.empty() || !CostLines.empty())
            throw Exception(MT::DELETE_DETAIL_FIRST.Text());
        ProjectID = 0;
        ProjectNo.clear();
        PDPAccount.clear();
        return;
    }
    CheckProjectRow(0, typed, true);
}

void TdmMatInUsed::SetProjectID(int projectID)
{
    if (projectID == ProjectID)
        return;
    BeginEdit();
    // The key as text serves as the project's name in the message when no row is found for it.
    CheckProjectRow(projectID, QString::number(projectID), false);
}

void TdmMatInUsed::SetWarehouseID(int warehouseID)
{
    if (warehouseID == WarehouseID)
        return;
    // The warehouse is looked up and tested before BeginEdit, so an unknown or suspended one
    // leaves the record unheld.
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select NAME, SUSPENDED from WAREHS where WAREHOUSEID = ?"), {warehouseID});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {STR_WAREHOUSE.Text()}));
    }
    const QString name = q.Fields(0).AsString();
    const bool suspended = !q.Fields(1).IsNull() && q.Fields(1).AsInteger() == 1;
    q.Close();
    if (suspended)
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {STR_WAREHOUSE.Text() + QLatin1Char(' ') + name}));
    BeginEdit();
    WarehouseID = warehouseID;
    WarehouseName = name;
    // With one warehouse for the document the lines carry a copy of it, and the stock checks and
    // the posting read the line's copy; the copies therefore have to follow the header here.
    if (!FWarehousePerLine)
        for (TMatInUsedLine& l : Lines) {
            l.WarehouseID = warehouseID;
            l.WarehouseName = name;
        }
    // The lines now leave another warehouse: their stock is checked again at the save.
    if (!Lines.empty())
        FStockCheckAtSave = true;
}

void TdmMatInUsed::SetWarehouseName(const QString& name)
{
    // Capitals on both sides make the search ignore case. The maximum over no rows is null, which
    // coalesce turns into -1; 0 could not stand for "not found", as it is the key of the first
    // warehouse.
    const int id = SelectInteger(*FSQL, QStringLiteral("select coalesce(max(WAREHOUSEID), -1) from WAREHS where upper(NAME) = "
                                                       "upper(?)"),
                                 {name.trimmed()});
    if (id < 0)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {STR_WAREHOUSE.Text() + QLatin1Char(' ') + name}));
    SetWarehouseID(id);
}

// ---- material lines

Currency TdmMatInUsed::StoredBaseQuantity(const QString& itemNo) const
{
    Currency sum;
    for (const TMatInUsedLine& l : FStoredLines)
        if (l.ItemNo == itemNo)
            sum += l.BaseQuantity();
    return sum;
}

Currency TdmMatInUsed::CurrentBaseQuantity(const QString& itemNo) const
{
    Currency sum;
    for (const TMatInUsedLine& l : Lines)
        if (l.ItemNo == itemNo)
            sum += l.BaseQuantity();
    return sum;
}

// The item as the project's budget has it: its unit, description and warehouse, and with
// proposeQuantity the remaining budget quantity (the document's other lines counted).
void TdmMatInUsed::FillLineFromItem(TMatInUsedLine& l, bool proposeQuantity)
{
    // An item without a budget row passes by the loop: unit, ratio and description stay as the
    // caller left them and the budget stays zero.
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select i.ITEMNO, i.ITEMDESCRIPTION, i.UNIT1, b.UNIT, i.WAREHOUSEID, b.UNITRATIO, "
                                    "b.QUANTITY, i.FORCESN, i.MANAGESN from PROJECTBUDGETITEM b inner join ITEM i on "
                                    "b.ITEMNO = i.ITEMNO where b.ID = ? and b.ITEMNO = ? order by b.SEQ"),
                  {ProjectID, l.ItemNo});
    Currency budget;
    bool first = true;
    int itemWarehouse = 0;
    for (; !q.Eof(); q.Next()) {
        // Unit, description and serial-number flags come from the budget row with the lowest SEQ,
        // while the quantity is summed over the rows in base units, because their units may
        // differ.
        if (first) {
            first = false;
            const QString budgetUnit = q.Fields(3).AsString();
            // A blank budget unit falls back to the item's first unit, and the ratio to 1 with it,
            // as unit and ratio belong together.
            if (!budgetUnit.trimmed().isEmpty()) {
                l.Unit = budgetUnit;
                l.UnitRatio = MiuRatioOrOne(MiuCurrency(q, 5));
            } else {
                l.Unit = q.Fields(2).AsString();
                l.UnitRatio = Currency(1);
            }
            l.ItemDescription = q.Fields(1).AsString();
            l.ForceSN = !q.Fields(7).IsNull() && q.Fields(7).AsInteger() == 1;
            l.ManageSN = !q.Fields(8).IsNull() && q.Fields(8).AsInteger() == 1;
            itemWarehouse = q.Fields(4).IsNull() ? 0 : q.Fields(4).AsInteger();
        }
        budget += MiuTimes(MiuCurrency(q, 6), MiuRatioOrOne(MiuCurrency(q, 5)));
    }
    q.Close();
    if (FWarehousePerLine) {
        // The item's own warehouse is a proposal for a line without one; a warehouse the line
        // already has is kept.
        if (itemWarehouse > 0 && l.WarehouseID < 0) {
            l.WarehouseID = itemWarehouse;
            l.WarehouseName = SelectText(q, QStringLiteral("select NAME from WAREHS where WAREHOUSEID = ?"), {itemWarehouse});
        }
    } else {
        l.WarehouseID = WarehouseID;
        l.WarehouseName = WarehouseName;
    }
    if (!proposeQuantity)
        return;
    // What the stored documents of the project took, this document's stored lines given back,
    // and what its other lines take now.
    const Currency used = GetProjectMaterialInUseQty(q, ProjectID, l.ItemNo).Quantity - StoredBaseQuantity(l.ItemNo) +
                          CurrentBaseQuantity(l.ItemNo);
    // Say the budget is 100, the stored documents took 60, of which 20 through this document's
    // stored lines, and its lines now take 30: used is 60 - 20 + 30 = 70, and 30 remain. With a
    // ratio of 12 the line is offered 2.5. An exhausted budget offers 0, which CheckLine and
    // SaveData refuse, so the clerk has to type a quantity.
    const Currency remaining = budget - used;
    l.Quantity = remaining.Raw() > 0 ? MiuPerRatio(remaining, l.UnitRatio) : Currency();
}

int TdmMatInUsed::AppendLine(const QString& itemNo)
{
    // A blank line goes in first because SetLineItem works on a row of Lines. If the item is
    // refused the row is taken out again, so that no blank line stays behind.
    Lines.emplace_back();
    const int row = int(Lines.size()) - 1;
    try {
        SetLineItem(row, itemNo);
    } catch (...) {
        Lines.pop_back();
        throw;
    }
    return row;
}

void TdmMatInUsed::SetLineItem(int row, const QString& itemNo)
{
    TMatInUsedLine& target = LineAt(row);
    const QString typed = itemNo.trimmed();
    if (typed == target.ItemNo)
        return;
    if (ProjectID <= 0)
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_PROJECT.Text()}));
    BeginEdit();
    // The new item's fields are gathered in a copy and reach the list in one assignment at the
    // end.
    TMatInUsedLine l = target;
    // Emptying the item keeps the line's quantity and warehouse. SaveData drops such a line when
    // its quantity is zero and refuses it otherwise.
    if (typed.isEmpty()) {
        l.ItemNo.clear();
        l.ItemDescription.clear();
        l.Unit.clear();
        target = l;
        return;
    }
    TIBSQL& q = *FSQL;
    // (the hidden root of the item tree is no item of any budget)
    ExecSQLValues(q, QStringLiteral("select first 1 b.ITEMNO, i.ITEMTYPE from PROJECTBUDGETITEM b inner join ITEM i on "
                                    "b.ITEMNO = i.ITEMNO where b.ID = ? and b.ITEMNO = ? and coalesce(i.ISROOT, 0) = 0"),
                  {ProjectID, typed});
    const bool found = !q.Eof();
    const int type = found && !q.Fields(1).IsNull() ? q.Fields(1).AsInteger() : 0;
    q.Close();
    if (!found)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {MT::PROJECT_NO.Text() + QLatin1Char(' ') + ProjectNo +
                                                                QStringLiteral(": ") + STR_ITEMNO.Text() + QLatin1Char(' ') +
                                                                typed}));
    if (type != 0)
        throw Exception(Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_ITEM.Text(), STR_INVENTORYPART.Text()}));
    // A line given another item gets a new item-history key; its numbers go with the old item.
    if (!l.ItemNo.isEmpty() && l.ItemNo != typed) {
        // The serial numbers are found through the old item-history key, so DeleteLineSNs has to
        // run while l still carries it; clearing the key first would leave the numbers without a
        // line.
        DeleteLineSNs(l);
        target.ItemHistID = 0;
        l.ItemHistID = 0;
    }
    l.ItemNo = typed;
    // The proposal counts the document's other lines, not this one.
    target.ItemNo.clear();
    try {
        FillLineFromItem(l, true);
    } catch (...) {
        target.ItemNo = l.ItemNo == typed ? QString() : l.ItemNo;
        throw;
    }
    target = l;
}

void TdmMatInUsed::SetLineUnit(int row, const QString& unit)
{
    TMatInUsedLine& l = LineAt(row);
    const QString u = unit.trimmed();
    if (u.isEmpty() || u == l.Unit)
        return;
    TIBSQL& q = *FSQL;
    ValidateItemUnit(q, u, l.ItemNo);
    BeginEdit();
    ExecSQLValues(q, QStringLiteral("select UNIT2, UNIT3, RATIO2, RATIO3 from ITEM where ITEMNO = ?"), {l.ItemNo});
    // The ratio stays 1 when the unit is neither the item's second nor its third. With a box as
    // UNIT2 and 12 as RATIO2, choosing the box on a line of quantity 5 makes it 60 in base units:
    // the quantity is kept, not converted.
    Currency ratio(1);
    if (!q.Eof()) {
        if (!q.Fields(0).AsString().isEmpty() && q.Fields(0).AsString() == u)
            ratio = MiuCurrency(q, 2);
        else if (!q.Fields(1).AsString().isEmpty() && q.Fields(1).AsString() == u)
            ratio = MiuCurrency(q, 3);
    }
    q.Close();
    // Another unit changes the base quantity, so budget and stock are checked again. If they
    // refuse, the former line is put back whole, which also undoes a warehouse that CheckLine
    // filled in.
    const TMatInUsedLine before = l;
    l.Unit = u;
    l.UnitRatio = ratio;
    try {
        CheckLine(row);
    } catch (...) {
        Lines[size_t(row)] = before;
        throw;
    }
}

void TdmMatInUsed::SetLineQuantity(int row, Currency quantity)
{
    TMatInUsedLine& l = LineAt(row);
    if (quantity == l.Quantity)
        return;
    BeginEdit();
    const TMatInUsedLine before = l;
    // The value is set before it is checked, because CheckLine reads the line from Lines. Zero and
    // negative quantities are refused there too, and the former line then returns.
    l.Quantity = quantity;
    try {
        CheckLine(row);
    } catch (...) {
        Lines[size_t(row)] = before;
        throw;
    }
}

void TdmMatInUsed::SetLineWarehouse(int row, const QString& warehouseName)
{
    TMatInUsedLine& l = LineAt(row);
    const QString name = warehouseName.trimmed();
    // The same name in other capitals is no change. A line that has no warehouse key yet goes on
    // to the lookup even if the names agree, so that a key is found for it.
    if (name.compare(l.WarehouseName, Qt::CaseInsensitive) == 0 && l.WarehouseID >= 0)
        return;
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select WAREHOUSEID, NAME, SUSPENDED from WAREHS where upper(NAME) = upper(?)"), {name});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {STR_WAREHOUSE.Text() + QLatin1Char(' ') + name}));
    }
    const int id = q.Fields(0).AsInteger();
    const QString stored = q.Fields(1).AsString();
    const bool suspended = !q.Fields(2).IsNull() && q.Fields(2).AsInteger() == 1;
    q.Close();
    if (suspended)
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {STR_WAREHOUSE.Text() + QLatin1Char(' ') + stored}));
    BeginEdit();
    // The line's stock in its new warehouse is checked with its quantity, and at the save.
    l.WarehouseID = id;
    l.WarehouseName = stored;
}

void TdmMatInUsed::SetLineNotes(int row, const QString& notes)
{
    TMatInUsedLine& l = LineAt(row);
    if (notes == l.Notes)
        return;
    BeginEdit();
    l.Notes = notes.left(125);
}

void TdmMatInUsed::SetLineQtyControl(int row, Currency value)
{
    TMatInUsedLine& l = LineAt(row);
    if (value == l.QtyControl)
        return;
    BeginEdit();
    l.QtyControl = value;
}

void TdmMatInUsed::DeleteLine(int row)
{
    // Called for its range check alone, ahead of BeginEdit, so that a bad index holds no record.
    LineAt(row);
    BeginEdit();
    // The serial numbers go first, while the line can still name its item-history key; if their
    // deletion is refused, the line stays in the list.
    DeleteLineSNs(Lines[size_t(row)]);
    Lines.erase(Lines.begin() + row);
}

TInsertSNForm_Data TdmMatInUsed::LineSerialNumberData(int row)
{
    TMatInUsedLine& l = LineAt(row);
    if (l.ItemNo.isEmpty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_ITEMNO.Text()}));
    if (!l.ManageSN)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_SERIALNUMBER.Text()}));
    BeginEdit();
    TIBSQL& q = *FSQL;
    // Serial numbers hang on the item-history key, so one is drawn as soon as they are to be
    // entered, well before the line is posted. SaveData leaves a key above 0 as it is.
    if (l.ItemHistID <= 0) {
        l.ItemHistID = SelectInteger(q, QStringLiteral("select ITEMHISTID from GETITEMHISTID"));
        q.Close();
    }
    // Serial numbers are entered outside the setters, so the document is marked as changed here
    // even though quantity and item stay the same.
    FModified = true;
    TInsertSNForm_Data d;
    d.SNDetail = l.ItemHistID;
    d.SNTransaction = FTransaction;
    d.SNItemNo = l.ItemNo;
    // -1 marks the numbers as going out, the same sign that CheckSerialNumbersInStock looks for in
    // SNSIGN. They are entered in the document's own transaction, so they are kept or lost
    // together with it.
    d.SNDirection = -1;
    d.BaseQuantity = l.BaseQuantity();
    d.CheckOverQuantity = false;
    d.WarnDuplicateSN = false;
    return d;
}

Currency TdmMatInUsed::LineSerialNumberQuantity(int row)
{
    const TMatInUsedLine& l = LineAt(row);
    // Without an item-history key no numbers can have been entered for the line, so the answer is
    // zero without a query.
    if (l.ItemHistID <= 0)
        return Currency();
    TIBSQL& q = *FSQL;
    const Currency quantity = GetSNHistoryQuantity(q, l.ItemHistID);
    q.Close();
    return quantity;
}

void TdmMatInUsed::DeleteLineSNs(TMatInUsedLine& l)
{
    if (l.ItemHistID <= 0)
        return;
    TIBSQL& q = *FSQL;
    CheckLineSNsDeletable(q, l.ItemHistID);
    q.Close();
    // The keys of the numbers are collected before the history rows go, because those rows lead
    // from the line to its numbers. The list is read to its end first, as the deletions below use
    // the same query object.
    std::vector<int> numbers;
    ExecSQLValues(q, QStringLiteral("select SNID from SNHISTORY where ITEMHISTID = ?"), {l.ItemHistID});
    for (; !q.Eof(); q.Next())
        numbers.push_back(q.Fields(0).AsInteger());
    q.Close();
    if (numbers.empty())
        return;
    ExecSQLValues(q, QStringLiteral("delete from SNHISTORY where ITEMHISTID = ?"), {l.ItemHistID});
    q.Close();
    for (const int snID : numbers)
        DeleteSerialNumber(q, snID);
    q.Close();
}

// A line of an item that keeps serial numbers carries as many as its base quantity: exactly so
// for an item that forces them, otherwise not more (with fewer the clerk is asked when the
// preference wants it).
void TdmMatInUsed::CheckLineSerialNumbers(int row)
{
    TMatInUsedLine& l = LineAt(row);
    if (!l.ManageSN || l.ItemNo.isEmpty())
        return;
    TIBSQL& q = *FSQL;
    if (l.ItemHistID <= 0) {
        l.ItemHistID = SelectInteger(q, QStringLiteral("select ITEMHISTID from GETITEMHISTID"));
        q.Close();
    }
    // FSNLine names the row under validation while the handlers passed to ValidateSerialNumbers
    // can run. The local Reset object puts it back to -1 on leaving, also when an exception ends
    // the method.
    FSNLine = row;
    struct Reset {
        int& Line;
        ~Reset() { Line = -1; }
    } reset{FSNLine};
    // The validation works from a copy, since its handlers may change Lines while it runs.
    const TMatInUsedLine checked = l;
    try {
        ValidateSerialNumbers(q, checked.ItemNo, checked.ForceSN ? 1 : 0, true, OnShowMsgSuficientSN, OnShowupInsertSNForm,
                              checked.Quantity, checked.UnitRatio.Raw() == 0 ? Currency(1) : checked.UnitRatio, checked.ItemHistID, 0);
    } catch (...) {
        q.Close();
        throw;
    }
    q.Close();
}

// The serial numbers the lines take out, held until the commit (another clerk putting one on a
// document meanwhile is refused at once), each still in stock with this document's lines: one
// that another document took out and committed since it was entered is refused.
void TdmMatInUsed::CheckSerialNumbersInStock(TIBSQL& q)
{
    struct Taken {
        int SNID;
        QString Number;
    };
    std::vector<Taken> taken;
    ExecSQLValues(q, QStringLiteral("select distinct h.SNID, a.SERIALNUMBER from MATINUSEDITEM d inner join SNHISTORY h on "
                                    "h.ITEMHISTID = d.ITEMHISTID inner join SERIALNUMBERS a on a.SNID = h.SNID where d.ID = ? "
                                    "and h.SNSIGN = -1"),
                  {FId});
    for (; !q.Eof(); q.Next())
        taken.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString()});
    q.Close();
    if (taken.empty())
        return;
    // The numbers are held first and their stock is summed afterwards; in the other order, another
    // user's commit could fall between the sum and the hold.
    for (const Taken& t : taken)
        HoldSerialNumber(q, t.SNID, t.Number);
    q.Close();
    // A number's movements are summed with their signs, this document's included because its lines
    // are already written: 1 in and 1 out give 0 and pass, 1 in and 2 out give -1 and are refused.
    // The method therefore has to run after WriteDocument.
    ExecSQLValues(q, QStringLiteral("select a.SERIALNUMBER from SERIALNUMBERS a where a.SNID in (select distinct h.SNID from "
                                    "MATINUSEDITEM d inner join SNHISTORY h on h.ITEMHISTID = d.ITEMHISTID where d.ID = ? and "
                                    "h.SNSIGN = -1) and (select coalesce(sum(cast(x.QUANTITY * x.SNSIGN as numeric(18,4))), 0) "
                                    "from SNHISTORY x where x.SNID = a.SNID) < 0 order by a.SERIALNUMBER"),
                  {FId});
    const bool isShort = !q.Eof();
    const QString shortNumber = isShort ? q.Fields(0).AsString() : QString();
    q.Close();
    if (isShort)
        throw Exception(STR_ERRORSNNOTAVAILABLE.Text() + QStringLiteral(": ") + shortNumber);
}

void TdmMatInUsed::CheckLine(int row)
{
    TMatInUsedLine& l = LineAt(row);
    if (l.ItemNo.isEmpty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
    if (l.Quantity.Raw() <= 0)
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    // -1 is the sign for no warehouse. With one warehouse for the document the line is filled from
    // the header instead of being refused.
    if (l.WarehouseID < 0) {
        if (FWarehousePerLine)
            throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_WAREHOUSE.Text()}));
        l.WarehouseID = WarehouseID;
        l.WarehouseName = WarehouseName;
    }
    const QString item = l.ItemNo;
    const int warehouse = l.WarehouseID;
    // The checks of one item read only its lines: the others are not written.
    WithDocumentWritten(
        [&](TIBSQL& q) {
            // Both checks query the tables, so the line as typed must be in them;
            // WithDocumentWritten takes it out again afterwards. The last argument lets the clerk
            // be asked about short stock right at entry.
            CheckBudgets(q, item);
            CheckStock(q, item, warehouse, true);
        },
        item);
}

void TdmMatInUsed::AddBudgetItems(const QStringList& items)
{
    if (items.isEmpty())
        return;
    if (ProjectID <= 0)
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_PROJECT.Text()}));
    BeginEdit();
    // The helper keeps the project and the confirm handler it was last given, so they are handed
    // over again ahead of this call.
    FProjectJob->ProjectID = ProjectID;
    FProjectJob->ProjectNo = ProjectNo;
    FProjectJob->OnMessageConfirm = OnMessageConfirm;
    // All or none of the batch: a refusal on the way puts the lines back.
    const std::vector<TMatInUsedLine> before = Lines;
    try {
        FProjectJob->AddBudgetItems(*FSQL, items);
    } catch (...) {
        // The query may still be open at the point where the helper stopped.
        FSQL->Close();
        Lines = before;
        throw;
    }
    // The lines added here have not gone through CheckLine, so the question about short stock is
    // put off to the save.
    FStockCheckAtSave = true;
}

void TdmMatInUsed::AddJobItems(const QStringList& jobs)
{
    if (jobs.isEmpty())
        return;
    if (ProjectID <= 0)
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_PROJECT.Text()}));
    BeginEdit();
    FProjectJob->ProjectID = ProjectID;
    FProjectJob->ProjectNo = ProjectNo;
    FProjectJob->OnMessageConfirm = OnMessageConfirm;
    // The same all-or-nothing rule as for budget items: the helper appends lines as it goes, and a
    // refusal halfway restores the list.
    const std::vector<TMatInUsedLine> before = Lines;
    try {
        FProjectJob->AddJobItems(*FSQL, jobs);
    } catch (...) {
        FSQL->Close();
        Lines = before;
        throw;
    }
    FStockCheckAtSave = true;
}

// ---- cost lines

void TdmMatInUsed::CheckCostInBudget(TIBSQL& q, int costID, const QString& costNo)
{
    if (!SelectExists(q, QStringLiteral("select COSTID from PROJECTBUDGETCOST where COSTID = ? and ID = ?"), {costID, ProjectID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {MT::PROJECT_NO.Text() + QLatin1Char(' ') + ProjectNo +
                                                                QStringLiteral(": ") + STR_COSTNO.Text() + QLatin1Char(' ') +
                                                                costNo}));
}

int TdmMatInUsed::AddCostLine(const QString& costNo)
{
    const QString typed = MiuTrimRight(costNo);
    if (typed.isEmpty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {Str_LabourCost.Text()}));
    if (ProjectID <= 0)
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_PROJECT.Text()}));
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select ID, PROJECTCOSTNO, DESCRIPTION, EXPENSEACCOUNT, PREPAIDACCOUNT, SUSPENDED from "
                                    "PROJECTCOST where PROJECTCOSTNO = ?"),
                  {typed});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {typed}));
    }
    TMatInUsedCostLine c;
    c.CostID = q.Fields(0).AsInteger();
    c.CostNo = q.Fields(1).AsString();
    c.Description = q.Fields(2).AsString();
    c.ExpenseAccount = q.Fields(3).AsString();
    c.PrepaidAccount = q.Fields(4).AsString();
    const bool suspended = !q.Fields(5).IsNull() && q.Fields(5).AsInteger() == 1;
    q.Close();
    if (suspended)
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {typed}));
    CheckCostInBudget(q, c.CostID, c.CostNo);
    // The first budget row found for this cost supplies unit and standard cost, while the accounts
    // come from the cost item itself.
    ExecSQLValues(q, QStringLiteral("select UNIT, STANDARDCOST from PROJECTBUDGETCOST where ID = ? and COSTID = ?"),
                  {ProjectID, c.CostID});
    if (!q.Eof()) {
        c.Unit = q.Fields(0).AsString();
        c.StandardCost = MiuCurrency(q, 1);
    }
    q.Close();
    // The line starts at quantity 1, since SaveData would refuse zero. BeginEdit comes after the
    // tests, so a refused cost leaves the record unheld.
    c.Quantity = Currency(1);
    BeginEdit();
    CostLines.push_back(c);
    if (OnShowLabour)
        OnShowLabour();
    return int(CostLines.size()) - 1;
}

void TdmMatInUsed::SetCostQuantity(int row, Currency quantity)
{
    TMatInUsedCostLine& c = CostAt(row);
    if (c.Quantity == quantity)
        return;
    // Unlike a material line, a cost line needs no budget or stock query when its quantity
    // changes, so a bad value can be refused before it is stored.
    if (quantity.Raw() <= 0)
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    BeginEdit();
    c.Quantity = quantity;
}

void TdmMatInUsed::SetCostStandardCost(int row, Currency cost)
{
    TMatInUsedCostLine& c = CostAt(row);
    if (c.StandardCost == cost)
        return;
    if (cost.Raw() <= 0)
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_COST.Text()}));
    BeginEdit();
    c.StandardCost = cost;
}

void TdmMatInUsed::SetCostNotes(int row, const QString& notes)
{
    TMatInUsedCostLine& c = CostAt(row);
    if (c.Notes == notes)
        return;
    BeginEdit();
    c.Notes = notes.left(125);
}

void TdmMatInUsed::DeleteCostLine(int row)
{
    CostAt(row);
    BeginEdit();
    CostLines.erase(CostLines.begin() + row);
}

// ---- writing, checking and posting

void TdmMatInUsed::WriteDocument(TIBSQL& q, QString& number, const QString& onlyItem)
{
    // Brings the tables in line with memory: the header is updated or inserted, and the lines are
    // deleted and inserted anew, so removed or reordered lines need no special care. A call with
    // onlyItem leaves the tables incomplete and has to be rolled back, as WithDocumentWritten
    // does.
    const bool stored = SelectExists(q, QStringLiteral("select 1 from MATINUSED where ID = ?"), {FId});
    TActivityNumber_MatInUsed numbering;
    TTakenNumberWrite w;
    w.UniqueIndex = QStringLiteral("UNQMATINUSED");
    w.Caption = MT::USED_NO.Text();
    // Another number may be offered for a new document that is not in the table yet; a stored
    // document keeps to the number it was given.
    w.MayOffer = FIsNew && !stored;
    w.Proposed = FProposedNo;
    w.OnFocusNumber = OnUsedNoSetFocus;
    w.OnConfirmChange = OnConfirmNumberChange;
    w.OnNumberChanged = [this](const QString& n) {
        if (OnSetUsedNo)
            OnSetUsedNo(n);
    };
    w.Write(q, numbering, number, [&](const QString& n) {
        // The key stands last because both statements share this list: it fills the "where" of the
        // update and the last column of the insert. A column added to one statement must be added
        // to the other at the same place.
        const QVariantList header{n, MiuDay(UsedDate), Description, ProjectID, WarehouseID, PDPAccount, MiuKey(GLHistID), FId};
        if (stored)
            ExecSQLValues(q, QStringLiteral("update MATINUSED set USEDNO = ?, USEDDATE = ?, DESCRIPTION = ?, PROJECTID = ?, "
                                            "WAREHOUSEID = ?, PDPACCOUNT = ?, GLHISTID = ? where ID = ?"),
                          header);
        else
            ExecSQLValues(q, QStringLiteral("insert into MATINUSED (USEDNO, USEDDATE, DESCRIPTION, PROJECTID, WAREHOUSEID, "
                                            "PDPACCOUNT, GLHISTID, ID) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                          header);
    });
    ExecSQLValues(q, QStringLiteral("delete from MATINUSEDITEM where ID = ?"), {FId});
    ExecSQLValues(q, QStringLiteral("delete from MATINUSEDCOST where ID = ?"), {FId});
    int seq = 0;
    for (const TMatInUsedLine& l : Lines) {
        // The sequence counts skipped lines as well, so an item's line keeps its place in the
        // document even when the others are not written.
        ++seq;
        if (!onlyItem.isEmpty() && l.ItemNo != onlyItem)
            continue;
        try {
            ExecSQLValues(q, QStringLiteral("insert into MATINUSEDITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, STANDARDCOST, "
                                            "WAREHOUSEID, NOTES, QTYCONTROL, ITEMHISTID) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {FId, seq, l.ItemNo, MiuAmount(l.Quantity), l.Unit, MiuAmount(MiuRatioOrOne(l.UnitRatio)),
                           MiuAmount(l.StandardCost), MiuWarehouseKey(l.WarehouseID), l.Notes, MiuAmount(l.QtyControl),
                           MiuKey(l.ItemHistID)});
        } catch (const std::exception& e) {
            q.Close();
            MiuRethrowLineKeyError(e, "FKMATINSEDITEMITEMNO", STR_ITEM.Text(), l.ItemNo);
        }
    }
    // A check of one item has no use for the cost lines.
    if (!onlyItem.isEmpty())
        return;
    seq = 0;
    for (const TMatInUsedCostLine& c : CostLines) {
        try {
            ExecSQLValues(q, QStringLiteral("insert into MATINUSEDCOST (ID, SEQ, COSTID, QUANTITY, STANDARDCOST, UNIT, "
                                            "EXPENSEACCOUNT, PREPAIDACCOUNT, NOTES) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {FId, ++seq, c.CostID, MiuAmount(c.Quantity), MiuAmount(c.StandardCost), c.Unit, c.ExpenseAccount,
                           c.PrepaidAccount, c.Notes});
        } catch (const std::exception& e) {
            q.Close();
            MiuRethrowLineKeyError(e, "FKMATINUSEDCOSTCOSTID", STR_COSTNO.Text(), c.CostNo);
        }
    }
}

void TdmMatInUsed::WithDocumentWritten(const std::function<void(TIBSQL&)>& check, const QString& onlyItem)
{
    // Lets a check run against tables that hold the document as typed. The savepoint is rolled
    // back on success as well as on failure, so the stored rows come back either way; the query is
    // closed first so that no cursor stays open across the rollback.
    StartTransaction();
    TIBSQL& q = *FSQL;
    TIBSavepoint step(FDatabase, FTransaction);
    try {
        WriteDocument(q, FUsedNo, onlyItem);
        check(q);
    } catch (...) {
        q.Close();
        step.Rollback();
        throw;
    }
    q.Close();
    step.Rollback();
}

// The document's lines, written, against the project's remaining budget of each item (of one
// item when onlyItem is given). The budget row and what the project's documents took are read
// for all the document's items in one statement; an item whose used lines have base quantities
// of more than four decimals is summed line by line as the purchase documents sum them.
void TdmMatInUsed::CheckBudgets(TIBSQL& q, const QString& onlyItem)
{
    FProjectJob->ProjectID = ProjectID;
    FProjectJob->ProjectNo = ProjectNo;
    FProjectJob->OnMessageConfirm = OnMessageConfirm;
    if (ProjectID <= 0)
        return;
    // A set, so that an item on several lines is judged once, with the sum of its lines.
    std::set<QString> items;
    for (const TMatInUsedLine& l : Lines)
        if (!l.ItemNo.isEmpty() && (onlyItem.isEmpty() || l.ItemNo == onlyItem))
            items.insert(l.ItemNo);
    if (items.empty())
        return;
    struct Read {
        TProjectBudgetRemaining Remaining;
        bool Exact = true;
    };
    std::map<QString, Read> read;
    const QString budgetRow = QStringLiteral("(select first 1 b.%1 from PROJECTBUDGETITEM b where b.ID = ? and b.ITEMNO = "
                                             "x.ITEMNO order by b.SEQ)");
    const QString used = QStringLiteral("from MATINUSEDITEM d inner join MATINUSED m on m.ID = d.ID where m.PROJECTID = ? and "
                                        "d.ITEMNO = x.ITEMNO");
    // The project for each of the five read-outs, then the document.
    QVariantList values{ProjectID, ProjectID, ProjectID, ProjectID, ProjectID, FId};
    // The columns read back are item, budget quantity, unit, ratio, base quantity used, and the
    // number of used lines whose base quantity does not fit four decimals. The %4 text stands in
    // two of them; with the three budget columns that makes five project values, bound before the
    // document's key.
    QString sql = QStringLiteral("select x.ITEMNO, %1, %2, %3, (select sum(cast(d.QUANTITY * d.UNITRATIO as numeric(18,4))) %4), "
                                 "(select count(*) %4 and d.QUANTITY * d.UNITRATIO <> cast(d.QUANTITY * d.UNITRATIO as "
                                 "numeric(18,4))) from (select distinct ITEMNO from MATINUSEDITEM where ID = ?")
                      .arg(budgetRow.arg(QStringLiteral("QUANTITY")), budgetRow.arg(QStringLiteral("UNIT")),
                           budgetRow.arg(QStringLiteral("UNITRATIO")), used);
    if (!onlyItem.isEmpty()) {
        sql += QStringLiteral(" and ITEMNO = ?");
        values << onlyItem;
    }
    sql += QStringLiteral(") x");
    ExecSQLValues(q, sql, values);
    try {
        for (; !q.Eof(); q.Next()) {
            Read r;
            TProjectBudgetRemaining& b = r.Remaining;
            b.Unit = q.Fields(2).IsNull() ? QString() : q.Fields(2).AsString().left(3);
            b.Ratio = MiuRatioOrOne(MiuCurrency(q, 3));
            // What remains is counted in base units, and the used sum already contains this
            // document's lines as written. A budget of 10 at ratio 12 is 120; with 100 used, 20
            // remain. A negative result means that the budget is overrun.
            b.Quantity = MiuTimes(MiuCurrency(q, 1), b.Ratio) - MiuCurrency(q, 4);
            r.Exact = q.Fields(5).IsNull() || q.Fields(5).AsInteger() == 0;
            read[q.Fields(0).AsString()] = r;
        }
    } catch (...) {
        q.Close();
        throw;
    }
    q.Close();
    for (const QString& item : items) {
        // What this document takes beyond what it had stored counts as its share.
        Currency share = CurrentBaseQuantity(item) - StoredBaseQuantity(item);
        // With 30 stored and 45 now the share is 15. With 30 stored and 20 now the document takes
        // less than before, and the share is 0, not -10.
        if (share.Raw() < 0)
            share = Currency();
        // An item missing from the joint read, or one whose sum is not exact, goes through the
        // helper's own query; the others are judged from the figures already read.
        const auto found = read.find(item);
        if (found == read.end() || !found->second.Exact)
            FProjectJob->CheckLineBudget(q, item, share);
        else
            FProjectJob->JudgeBudget(q, item, ProjectNo, found->second.Remaining, share);
    }
}

// With the document written, no warehouse may end below zero unless negative stock is allowed;
// where it is, the clerk is asked (ask) when a line's warehouse falls short. The stock of all
// the document's items and warehouses is read at once.
void TdmMatInUsed::CheckStock(TIBSQL& q, const QString& onlyItem, int onlyWarehouse, bool ask)
{
    // Lines are grouped by item and warehouse, for two lines that fit the stock one by one may
    // exceed it together. onlyWarehouse counts only when onlyItem is given; the 0 that SaveData
    // passes there does not mean warehouse 0.
    std::map<std::pair<QString, int>, Currency> taken;
    for (const TMatInUsedLine& l : Lines)
        if (!l.ItemNo.isEmpty() && (onlyItem.isEmpty() || (l.ItemNo == onlyItem && l.WarehouseID == onlyWarehouse)))
            taken[{l.ItemNo, l.WarehouseID}] += l.BaseQuantity();
    if (taken.empty())
        return;
    TPostItem_MaterialInUsed poster;
    // A new document has no committed history of its own, and the poster is told so before it
    // reads a balance.
    poster.DocumentNeverCommitted = FIsNew;
    const bool negative = MiuNegativeStock();
    // For a single pair of item and warehouse the joint read is skipped and the loop asks
    // HasEnoughStock. The same path serves a pair that the joint read did not return.
    const std::map<std::pair<QString, int>, Currency> balances =
        taken.size() == 1 ? std::map<std::pair<QString, int>, Currency>()
                          : poster.GetDocumentWarehouseBalances(q, FId, QStringLiteral("WAREHOUSEID"), QStringLiteral("ID"),
                                                                QStringLiteral("MATINUSEDITEM"));
    for (const auto& [key, quantity] : taken) {
        Currency available;
        const auto balance = balances.find(key);
        if (balance != balances.end()) {
            available = balance->second;
            if (available.Raw() >= 0)
                continue;
        } else if (poster.HasEnoughStock(q, key.first, key.second, -1, FId, Currency(), QStringLiteral("WAREHOUSEID"),
                                         QStringLiteral("ID"), QStringLiteral("MATINUSEDITEM"), available)) {
            continue;
        }
        // available is the stock the warehouse keeps with the document's lines as written.
        const Currency before = available + quantity;
        // With 8 in stock and 10 taken, available is -2 and before is -2 + 10 = 8, the quantity
        // the clerk is told.
        const QString unit = SelectText(q, QStringLiteral("select UNIT1 from ITEM where ITEMNO = ?"), {key.first});
        if (!negative)
            poster.ReportShortage(q, key.second, Currency(1), unit, before, key.first);
        // The lines of one item and warehouse are counted together, in the item's first unit.
        if (ask && OnConfirmQty) {
            const QString warehouse = SelectText(q, QStringLiteral("select NAME from WAREHS where WAREHOUSEID = ?"), {key.second});
            if (!OnConfirmQty(ConfirmStockShortage(key.first, warehouse, unit, before), before))
                Abort();
        }
    }
}

// The item history and journal of the document as written (removing: of none of its lines).
void TdmMatInUsed::PostDocument(TIBSQL& q, bool removing)
{
    // The work list: every stored line as it was posted, then the document's lines now.
    TItemList list;
    // NewQty starts as the line's full base quantity. Stored lines below copy it to OldQty, added
    // lines get an OldQty of 0, and removed lines a NewQty of 0, so the posting sees the old and
    // the new state of a line. A line changed from 5 to 8 ends with OldQty 5 and NewQty 8.
    const auto record = [&](const TMatInUsedLine& l, int seq) {
        TItemRecord r;
        r.LineSeq = seq;
        r.ItemNo = l.ItemNo.left(30);
        r.NewQty = l.BaseQuantity();
        r.UnitRatio = MiuRatioOrOne(l.UnitRatio);
        r.ItemHistID = l.ItemHistID;
        r.ProjectID = ProjectID;
        r.QtyControl = -l.QtyControl;
        r.LineDate = UsedDate;
        r.NewWarehouseID = r.OldWarehouseID = l.WarehouseID;
        return r;
    };
    for (const TMatInUsedLine& l : FStoredLines) {
        TItemRecord r = record(l, l.Seq);
        r.OldQty = r.NewQty;
        AddItemRecord(list, r);
    }
    // When the document is being removed this list stays empty: no current line is matched, and
    // the stored records fall to zero further down.
    std::vector<int> seqs;
    if (!removing)
        for (size_t i = 0; i < Lines.size(); ++i)
            seqs.push_back(int(i) + 1);
    // A line keeps its stored line's history row when it keeps its item-history key.
    std::set<size_t> kept;
    for (size_t i = 0; i < seqs.size(); ++i) {
        const TMatInUsedLine& l = Lines[i];
        TItemRecord r = record(l, seqs[i]);
        r.Posted = false;
        int at = -1;
        // Key and item must both agree, and a record once taken is passed over, so two lines
        // cannot share one. A line given another item has a new key and therefore counts as one
        // line removed and one added.
        for (size_t k = 0; k < list.size(); ++k)
            if (list[k].ItemHistID == l.ItemHistID && list[k].ItemNo == r.ItemNo && !kept.count(k)) {
                at = int(k);
                break;
            }
        if (at >= 0) {
            kept.insert(size_t(at));
            TItemRecord& s = list[size_t(at)];
            // OldQty and OldWarehouseID stay as stored, so a line moved to another warehouse shows
            // both the one it left and the one it now uses.
            s.NewQty = r.NewQty;
            s.LineSeq = r.LineSeq;
            s.NewWarehouseID = r.NewWarehouseID;
            s.UnitRatio = r.UnitRatio;
            s.QtyControl = r.QtyControl;
        } else {
            r.OldQty = Currency();
            r.OldWarehouseID = -1;
            AddItemRecord(list, r);
            // This index is right because AddItemRecord is counted on to put the record at the end
            // of the list.
            kept.insert(list.size() - 1);
        }
    }
    // Stored lines without a line now fall to nothing.
    for (size_t k = 0; k < list.size(); ++k)
        if (!kept.count(k))
            list[k].NewQty = Currency();
    // The inventory accounts of all the items, read at once.
    std::map<QString, QString> accounts;
    {
        QStringList places;
        QVariantList itemNos;
        for (const TItemRecord& r : list)
            if (!accounts.count(r.ItemNo)) {
                accounts[r.ItemNo] = QString();
                places << QStringLiteral("?");
                itemNos << r.ItemNo;
            }
        // The items are read in groups of 100 to keep the statement's parameter list bounded: 250
        // items take three queries, of 100, 100 and 50. places and itemNos are filled together, so
        // equal slices of them match.
        for (qsizetype first = 0; first < itemNos.size(); first += 100) {
            const QVariantList part = itemNos.mid(first, 100);
            ExecSQLValues(q, QStringLiteral("select ITEMNO, INVENTORYGLACCNT from ITEM where ITEMNO in (%1)")
                                 .arg(places.mid(first, 100).join(QStringLiteral(", "))),
                          part);
            for (; !q.Eof(); q.Next())
                accounts[q.Fields(0).AsString()] = q.Fields(1).IsNull() ? QString() : q.Fields(1).AsString();
            q.Close();
        }
    }
    // Each record's cost and inventory account. The lines that take one item share its stock
    // layers: each is costed as the slice after what the document's earlier lines take of the
    // item, with the document's own history (as it stands before this posting) left out.
    std::map<QString, Currency> takenBefore;
    // Two lines that take 4 and 6 of one item ask for 4 with 0 before them and for 6 with 4 before
    // them. Without the running total both would be costed from the same first layers. The order
    // of the list decides which line gets which slice.
    for (TItemRecord& r : list) {
        if (r.NewQty.Raw() > 0) {
            Currency& before = takenBefore[r.ItemNo];
            r.NewValue = SelectCurrency(q, QStringLiteral("select COST from GET_ITEMCOSTSLICE(?, ?, ?, ?, ?, 'IU')"),
                                        {r.ItemNo, MiuDay(UsedDate), MiuAmount(before), MiuAmount(r.NewQty), FId});
            before += r.NewQty;
        }
        // A record that fell to zero is not costed and may lack an inventory account; a quantity
        // still taken needs the account for the journal below.
        r.EnteredValue = r.NewValue;
        r.InventoryAccount = accounts[r.ItemNo];
        if (r.NewQty.Raw() > 0 && r.InventoryAccount.trimmed().isEmpty())
            throw Exception(Format(MSG_DEFAULT_NOT_DEFINED.Text(), {STR_INVACC.Text(), STR_ITEMNO.Text() + QLatin1Char(' ') + r.ItemNo}));
    }

    // The journal: work in process debited, inventory and prepaid accounts credited.
    TPost_MatInUsed poster;
    TJurnalLineList journal;
    // One signed amount fills both currencies of the journal line: positive is a debit, negative a
    // credit.
    const auto line = [&](const QString& account, Currency amount) {
        TJurnalLineRec j;
        j.GLAccount = account.left(30);
        j.BaseAmount = j.PrimeAmount = amount;
        j.TransDate = UsedDate;
        j.ProjectID = ProjectID;
        return j;
    };
    if (!removing) {
        for (const TItemRecord& r : list) {
            if (r.NewQty.Raw() <= 0)
                continue;
            poster.AddOrMergeLine(journal, line(PDPAccount, r.NewValue));
            poster.AddOrMergeLine(journal, line(r.InventoryAccount, -r.NewValue));
        }
        // A labour cost passes through its expense account: expense is debited and prepaid
        // credited, then expense credited and work in process debited. Materials of 100 and a cost
        // of 2 * 15 give work in process +130, inventory -100, prepaid -30, expense +30 and -30,
        // together 0. The expense credits wait in a list of their own and go in through AddLine,
        // so that they are not merged with the debits and the passage through the account stays
        // visible.
        TJurnalLineList expenseCredits;
        for (const TMatInUsedCostLine& c : CostLines) {
            if (c.ExpenseAccount.trimmed().isEmpty() || c.PrepaidAccount.trimmed().isEmpty())
                throw Exception(Format(MSG_DEFAULT_NOT_DEFINED.Text(), {STR_ACCOUNT.Text(), STR_COSTNO.Text() + QLatin1Char(' ') + c.CostNo}));
            const Currency amount = c.TotalCost();
            poster.AddOrMergeLine(journal, line(c.ExpenseAccount, amount));
            poster.AddOrMergeLine(journal, line(c.PrepaidAccount, -amount));
            poster.AddOrMergeLine(expenseCredits, line(c.ExpenseAccount, -amount));
            poster.AddOrMergeLine(journal, line(PDPAccount, amount));
        }
        for (const TJurnalLineRec& j : expenseCredits)
            poster.AddLine(journal, j);
        if (SumJournalLines(journal) != Currency())
            throw Exception(MSG_ERROR_DE.Text());
        TJurnalRec header(GLHistID, QString(), QString(), Description, UsedDate, Variant(0), FId, FUserID);
        poster.Post(q, header, NumberText.trimmed(), journal);
    } else {
        poster.InsertBalanceTemp(q, FUserID, GLHistID, MT::DELETE_ENTRY.Text());
    }
    TPostItem_MaterialInUsed items;
    // The poster's own statement is tied to the document's database and transaction, so that its
    // work is kept or undone with the rest.
    items.Statement().SetDatabase(FDatabase);
    items.Statement().SetTransaction(FTransaction);
    // On removal the stored number is passed, because NumberText may hold a change that was not
    // saved.
    items.PostMaterialInUse(q, FId, UsedDate, WarehouseID, removing ? FUsedNo : NumberText.trimmed(), list);
}

bool TdmMatInUsed::SaveData(bool commit)
{
    // False means there was nothing to save, and FIsNew stays as it was; SaveAndNext and
    // SaveAndReload test that flag afterwards. A refused save raises an exception instead.
    if (FListMode || FId <= 0 || !FModified)
        return false;
    if (FIsNew)
        CheckCreateRight(FRightCreate);
    if (ProjectID <= 0)
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_PROJECT.Text()}));
    if (WarehouseID < 0)
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_WAREHOUSE.Text()}));
    // A copy, since WriteDocument receives it by reference and may change it; the final value is
    // taken over into NumberText once the save has gone through.
    QString number = NumberText.trimmed();
    if (number.isEmpty()) {
        if (OnUsedNoSetFocus)
            OnUsedNoSetFocus();
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {MT::USED_NO.Text()}));
    }
    CheckRejectedChars(number, MT::USED_NO.Text());
    // Lines without an item and quantity are dropped; no line at all is refused.
    std::erase_if(Lines, [](const TMatInUsedLine& l) { return l.ItemNo.isEmpty() && l.Quantity.Raw() == 0; });
    if (Lines.empty() && CostLines.empty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_DTDETAIL.Text()}));
    for (size_t i = 0; i < Lines.size(); ++i) {
        TMatInUsedLine& l = Lines[i];
        if (l.ItemNo.isEmpty())
            throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
        if (l.Quantity.Raw() <= 0)
            throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
        // With one warehouse for the document the header's key overrides what a line carried, for
        // instance from a time when the setting was different.
        if (!FWarehousePerLine) {
            l.WarehouseID = WarehouseID;
            l.WarehouseName = WarehouseName;
        } else if (l.WarehouseID < 0) {
            throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_WAREHOUSE.Text()}));
        }
    }
    for (const TMatInUsedCostLine& c : CostLines) {
        if (c.StandardCost.Raw() <= 0)
            throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_COST.Text()}));
        if (c.Quantity.Raw() <= 0)
            throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    }
    TIBSQL& q = *FSQL;
    StartTransaction();
    CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, UsedDate, false);
    q.Close();
    // The serial numbers of every line of an item that keeps them, before anything is written.
    for (int i = 0; i < int(Lines.size()); ++i)
        CheckLineSerialNumbers(i);
    // Taken after the serial-number check, so that item-history keys drawn there survive a failed
    // save: numbers the clerk entered hang on them. Keys drawn further below are given up when the
    // lines are restored.
    const std::vector<TMatInUsedLine> typed = Lines;
    const int glHistBefore = GLHistID;
    {
        TIBSavepoint step(FDatabase, FTransaction);
        try {
            // A stored document goes on using its journal key. The header row carries it, so it
            // has to be drawn before WriteDocument.
            if (GLHistID <= 0)
                GLHistID = SelectInteger(q, QStringLiteral("select GLHISTID from GETGLHISTID"));
            // The item-history keys of the lines without one, drawn as one block of the series.
            const int keysWanted = int(std::count_if(Lines.begin(), Lines.end(), [](const TMatInUsedLine& l) { return l.ItemHistID <= 0; }));
            if (keysWanted > 0) {
                // gen_id returns the end of the block. With the generator at 500 and three lines
                // without a key it returns 503; minus 3 gives 500, and the lines get 501, 502 and
                // 503. A generator does not follow a rollback, so a failed save leaves a gap in
                // the series.
                int key = SelectInteger(q, QStringLiteral("select gen_id(ITEMHIST_GEN, %1) from RDB$DATABASE").arg(keysWanted)) -
                          keysWanted;
                for (TMatInUsedLine& l : Lines)
                    if (l.ItemHistID <= 0)
                        l.ItemHistID = ++key;
            }
            WriteDocument(q, number);
            // The items the document takes are held, so that another clerk's document of one of
            // them waits for this one's commit and then finds the stock it left.
            std::set<QString> items;
            for (const TMatInUsedLine& l : Lines)
                items.insert(l.ItemNo);
            // Items of the stored lines are held too, since a line reduced or removed changes
            // their stock as well.
            for (const TMatInUsedLine& l : FStoredLines)
                items.insert(l.ItemNo);
            // With an empty item name the call is the trial for the whole set and answers false on
            // a conflict; with a name the same conflict becomes a message that tells which item is
            // held. Errors other than lock conflicts go on as they are.
            const auto lockItem = [&](const QVariantList& keys, const QString& item) {
                try {
                    LockRows(q, QStringLiteral("ITEM"), QStringLiteral("ITEMNO"), keys);
                } catch (const std::exception& e) {
                    q.Close();
                    if (!IsRowLockConflict(e) && !IsLockConflictError(e))
                        throw;
                    if (item.isEmpty())
                        return false;
                    throw Exception(FormatEditedByOtherMsg(STR_ITEM.Text(), item));
                }
                return true;
            };
            // All at once; when one is held by another clerk, item by item to name it (those
            // locked before stay locked in this transaction).
            QVariantList allItems;
            for (const QString& item : items)
                allItems << item;
            if (!lockItem(allItems, QString()))
                for (const QString& item : items)
                    lockItem({item}, item);
            // The order matters from here: the items are held, so another document that locks them
            // the same way cannot change their stock between check and posting, and the posting
            // starts only when budget, stock and serial numbers have passed.
            CheckBudgets(q, QString());
            // The flag decides whether the clerk is asked about short stock, which is needed for
            // lines added or moved to another warehouse without a question at entry. The stock
            // itself is tested either way.
            CheckStock(q, QString(), 0, FStockCheckAtSave);
            CheckSerialNumbersInStock(q);
            PostDocument(q, false);
            if (FIsNew) {
                TActivityNumber_MatInUsed numbering;
                // The number series moves on from the number really used, inside the same
                // savepoint as the document, so that both are kept or undone together.
                numbering.StoreNextNumber(&q, numbering.IncrementNumber(&q, number));
            }
            if (OnBeforeKeep)
                OnBeforeKeep();
            q.Close();
            step.Release();
        } catch (...) {
            q.Close();
            Lines = typed;
            GLHistID = glHistBefore;
            throw;
        }
    }
    if (commit)
        CommitHoldingProject([&] {
            // Nothing of the save is kept: the document stays as typed, to be saved again.
            Lines = typed;
            GLHistID = glHistBefore;
        });
    FIsNew = false;
    FModified = false;
    FStockCheckAtSave = false;
    FUsedNo = NumberText = number;
    // WriteDocument numbered the rows by position, so the lines in memory get the same numbers,
    // starting at 1. They then become the new baseline, whose Seq PostDocument reads, and so the
    // renumbering has to come before the copy.
    int seq = 0;
    for (TMatInUsedLine& l : Lines)
        l.Seq = ++seq;
    seq = 0;
    for (TMatInUsedCostLine& c : CostLines)
        c.Seq = ++seq;
    FStoredLines = Lines;
    FollowDocumentEvents();
    if (OnSetUsedNo)
        OnSetUsedNo(number);
    Caption();
    if (OnPlaySound)
        OnPlaySound();
    return true;
}

void TdmMatInUsed::SaveAndNew(bool commit)
{
    // The right is tested ahead of the save, so a clerk who may not create documents is stopped
    // before anything is stored rather than afterwards.
    CheckCreateRight(FRightCreate);
    SaveData(commit);
    OpenDocument(-1);
}

void TdmMatInUsed::SaveAndNext(bool commit)
{
    // The neighbour is the next higher key, not the next number. At the end of the series the
    // clerk gets a new document if allowed to create one, otherwise the same document again.
    const Variant next = SelectValue(*FSQL, QStringLiteral("select min(ID) from MATINUSED where ID > ?"), {FId});
    int target = next.isNull() ? (FRightCreate ? -1 : FId) : next.toInt();
    SaveData(commit);
    // A new document nobody changed is not saved and has no row, so opening it by its key would
    // report it as deleted; another new one is opened instead.
    if (target == FId && FIsNew)
        target = -1;
    OpenDocument(target);
}

void TdmMatInUsed::SaveAndPrevious(bool commit)
{
    const Variant prev = SelectValue(*FSQL, QStringLiteral("select max(ID) from MATINUSED where ID < ?"), {FId});
    // A new document without lines is left unsaved, because SaveData would refuse it once its
    // header had been changed. When no earlier document exists either, it stays open.
    if (NothingEntered()) {
        if (!prev.isNull())
            OpenDocument(prev.toInt());
        return;
    }
    SaveData(commit);
    OpenDocument(prev.isNull() ? FId : prev.toInt());
}

void TdmMatInUsed::SaveAndReload(bool commit)
{
    SaveData(commit);
    // A new document that SaveData did not store has no row to reload and stays as it is.
    if (!FIsNew)
        OpenDocument(FId);
}

void TdmMatInUsed::CancelDocument()
{
    CancelInSession();
    // With the flags cleared, the next change has to hold the document and its project again. A
    // new document is replaced by another one, with a freshly drawn key.
    FLocked = FProjectLocked = false;
    const int id = FIsNew ? -1 : FId;
    if (FId > 0)
        OpenDocument(id);
}

void TdmMatInUsed::DeleteDocument(bool commit)
{
    if (FIsNew || FId <= 0)
        return;
    if (!FRightDelete)
        throw Exception(MSG_NOTALLOW_DELETE.Text());
    TIBSQL& q = *FSQL;
    StartTransaction();
    QString projectNo = ProjectNo;
    if (IsProjectFinished(q, &projectNo))
        throw Exception(Format(MSG_CANNOT_DELETE.Text(), {FUsedNo}) + QLatin1Char('\r') +
                        Format(MSG_HAS_BEEN_STOPPED.Text(), {MiuProjectCaption(projectNo)}));
    CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, UsedDate, false);
    q.Close();
    // What is deleted is the document as stored.
    Lines = FStoredLines;
    TPost_MatInUsed locker;
    DeleteWhole(locker, FId, FLocked, commit, [&](TIBSQL& s) {
        // The order follows the links between the rows: the serial-number history is found through
        // the item rows and so goes before them, and the detail rows go before the header they
        // belong to.
        PostDocument(s, true);
        // The numbers the lines took out come back: each must still be deletable.
        for (const TMatInUsedLine& l : Lines)
            if (l.ItemHistID > 0)
                CheckLineSNsDeletable(s, l.ItemHistID);
        s.Close();
        DeleteSNHistoryOf(s, QStringLiteral("MATINUSEDITEM"), QStringLiteral("ID"), QString(), FId);
        s.Close();
        ExecSQLValues(s, QStringLiteral("delete from MATINUSEDITEM where ID = ?"), {FId});
        ExecSQLValues(s, QStringLiteral("delete from MATINUSEDCOST where ID = ?"), {FId});
        ExecSQLValues(s, QStringLiteral("delete from MATINUSED where ID = ?"), {FId});
    });
    FProjectLocked = false;
    OpenDocument(0);
}
