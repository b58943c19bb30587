/*
 * Holds one purchase requisition in memory while a clerk edits it, and lists, filters and deletes
 * stored ones. A change to a stored requisition goes through BeginEdit, which locks the row and
 * reads the document again; line setters then change a copy, check it and put it back. SaveData
 * writes header and lines within a savepoint, and SaveAndCommit makes them final. ConnectDatabase
 * has to run before OpenRequisition, since it reads the rights and starts the listener. The
 * editing session and the list session are separate objects that share no lines or rows and meet
 * only in the database.
 */
#include "RequisitionDM.h"
#include "core/ItemCons.h"

#include "PurchaseDocumentText.h"
#include "PurchaseItemKind.h"
#include "PurchaseOrderSnapshot.h"
#include "PurchaseOrderText.h"

#include "core/ActivityNumber.h"
#include "core/CompanyData.h"
#include "core/NumberedSave.h"
#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilityEvents.h"
#include "core/UtilityText.h"
#include "core/UtilityItem.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "fb/IBEvents.h"
#include "rtl/DateTime.h"
#include "posting/GLAccntUpdateUnit.h"
#include "ledger/MemorizeDetailForm.h"
#include "ledger/RecurringInvoice.h"
#include "core/ProjectJobActivities.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/PostAudit.h"
#include "core/CommonText.h"

#include <QtCore/QDate>

using namespace ProjectResourceString;

namespace {

// Passed both when a new requisition is stamped and when a deletion is recorded, so the two
// history entries share one type.
constexpr int RequisitionHistoryType = 79;

// TDateTime counts days from 30 December 1899, and the cast drops the time of day: 2.75 gives 1
// January 1900.
QDate ReqDateOf(TDateTime t) { return QDate(1899, 12, 30).addDays(qint64(t.Value())); }
QVariant ReqCur(Currency v) { return QVariant::fromValue(v); }
// An id of 0 in memory stands for none and is written as null.
QVariant ReqIdOrNull(int id) { return id > 0 ? QVariant(id) : QVariant(); }
QVariant ReqTextOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
QVariant ReqDateOrNull(TDateTime t) { return t.Value() > 0 ? QVariant::fromValue(t) : QVariant(); }

} // namespace

TDMRequisition::TDMRequisition(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database)
    : TNumberedDocumentSession(owner, userID, transaction, database),
      FNumbering(std::make_unique<TActivityNumber_Requisition>()),
      FPoster(std::make_unique<TPost_Requisition>()), FAudit(std::make_unique<TPostAudit_Requisition>()),
      FProjectJob(std::make_unique<TProjectJobActivities>(TProjectJobDocument::Requisition, userID))
{
    FAudit->SetUserID(userID);
    // The project-job object reads the lines and adds its lines through the line rules.
    FProjectJob->LineCount = [this] { return LineCount(); };
    // Copies just the fields the project rules work with; at() throws on a place outside the lines
    // instead of reading past them.
    FProjectJob->Line = [this](int i) {
        const TRequisitionLine& l = FLines.at(size_t(i));
        return TProjectJobLine{l.ItemNo, l.ProjectID, l.JobID, l.Quantity, l.UnitRatio};
    };
    // The quantity is in the line's own unit. CheckLine does not run here; SaveData checks the
    // lines again before it writes them.
    FProjectJob->AddToLine = [this](int i, Currency quantity) { FLines.at(size_t(i)).Quantity += quantity; };
    // The item's defaults come first and the project's values go over them. The sequence number is
    // taken after CheckLine, so a refused line neither uses one up nor reaches FLines.
    FProjectJob->AppendLine = [this](const TProjectJobNewLine& n) {
        TRequisitionLine l;
        l.ItemNo = n.ItemNo;
        LoadItem(l, true);
        TakeProjectLine(l, n);
        CheckLine(l);
        l.Seq = FNextSeq++;
        FLines.push_back(l);
    };
    // With no handler attached the question counts as answered yes.
    FProjectJob->OnMessageConfirm = [this](const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
        return OnMessageUser ? OnMessageUser(text, type, buttons) : TModalResult(mrYes);
    };
    // How much more of an item the lines in memory ask for than the stored rows, as quantity times
    // unit ratio: 3 boxes of ratio 12 held against 2 stored give 36 - 24 = 12. The result is
    // negative when lines were cut. A jobID of 0 or less counts the lines of all jobs of the
    // project.
    FProjectJob->UnsavedQuantity = [this](int projectID, int jobID, const QString& itemNo) {
        Currency held;
        for (const TRequisitionLine& l : FLines)
            if (l.ProjectID == projectID && l.ItemNo == itemNo && (jobID <= 0 || l.JobID == jobID))
                held += l.Quantity * (l.UnitRatio.Raw() == 0 ? Currency(1) : l.UnitRatio);
        // The statement treats a missing or zero ratio as 1, as the loop above does; if the two
        // differed, lines nobody touched would show a difference. jobID is bound twice because the
        // parameters go by position and the condition uses it twice.
        const Currency stored = SelectCurrency(
            Statement("project quantity stored"),
            QStringLiteral("select coalesce(sum(QUANTITY * iif(coalesce(UNITRATIO, 0) = 0, 1, UNITRATIO)), 0) from "
                           "REQUISITIONDET where REQID = ? and PROJECTID = ? and ITEMNO = ? and (? <= 0 or JOBID = ?)"),
            {FHeader.ReqID, projectID, itemNo, jobID, jobID});
        return held - stored;
    };
    AskBeforeRenumbering(*FNumbering, OnConfirmNumberChange);
}

TDMRequisition::~TDMRequisition() = default;

void TDMRequisition::ConnectDatabase()
{
    if (!FDatabase)
        throw Exception(QStringLiteral("Database pada RequisitionDM tidak boleh NULL"));
    ConnectSession();
    ReadDocumentRights(QStringLiteral("select REQUISITION_C, REQUISITION_E, REQUISITIONV from USERS where USERID = ?"),
                       {&FRightView});
    // A second call keeps the listener already made. Without IsRegisterEvent there is none, and
    // the session then works with FEvents null.
    if (IsRegisterEvent && !FEvents)
        FEvents = NewDocumentListener(this, FDatabase, {QStringLiteral("REQUISITION"), QStringLiteral("TEMPLATE")},
                                      [this](const QString& name) { EventAlert(name); });
}

// The listener follows the open requisition by its own name and the items of its lines; what it
// marked before is forgotten, the requisition having just been read.
void TDMRequisition::RegisterRequisitionEvents()
{
    // Cleared ahead of the test for a listener, so the marks are reset in either case.
    FDocumentChanged = false;
    FItemsChanged = false;
    if (!FEvents)
        return;
    QStringList names;
    // Requisition 57 with items A1 and B2 is followed as REQUISITION57, ITEMA1 and ITEMB2. A new
    // requisition adds no names of its own, because no one else can have changed it yet.
    if (!FNew && FHeader.ReqID > 0) {
        names << QStringLiteral("REQUISITION%1").arg(FHeader.ReqID);
        for (const TRequisitionLine& l : FLines)
            if (!l.ItemNo.isEmpty())
                names << QStringLiteral("ITEM") + l.ItemNo;
    }
    ReplaceRecordEvents(FEvents, {QStringLiteral("REQUISITION"), QStringLiteral("ITEM")}, names,
                        {QStringLiteral("REQUISITION"), QStringLiteral("TEMPLATE")});
}

// Templates are dealt with at once. A change to this requisition or to an item only sets a mark:
// BeginEdit tells the clerk of it after reading the document again, and SaveData passes the item
// mark to RaiseItemChanged.
void TDMRequisition::EventAlert(const QString& eventName)
{
    const QString name = eventName.toUpper();
    if (name == QLatin1String("TEMPLATE")) {
        if (OnTemplatesChanged)
            OnTemplatesChanged();
        // A template gone from under the requisition being changed: the default one.
        if ((FNew || FEditing) &&
            LookupValueGone(Statement("template gone"), FHeader.TemplateID,
                            QStringLiteral("select 1 from TEMPLATE where TEMPLATEID = ?"))) {
            FHeader.TemplateID = FPoster->GetDefaultTemplateID(Statement("template gone"));
            // Called a second time because the first call ran while the header still named the
            // template that is gone.
            if (OnTemplatesChanged)
                OnTemplatesChanged();
        }
        return;
    }
    if (FNew || FHeader.ReqID <= 0)
        return;
    // The whole name is compared, so an event for requisition 57 does not mark requisition 5, and
    // the bare name REQUISITION marks nothing. The length test below leaves out a bare ITEM in the
    // same way.
    if (name == QStringLiteral("REQUISITION%1").arg(FHeader.ReqID))
        FDocumentChanged = true;
    else if (name.startsWith(QLatin1String("ITEM")) && name.size() > 4)
        FItemsChanged = true;
}

// A negative id starts a new requisition, any other loads the stored one. The header, lines and
// edit flags held before are dropped without a question, so a caller that wants them kept has to
// save first.
void TDMRequisition::OpenRequisition(int reqID)
{
    StartTransaction();
    TIBSQL& q = *FSQL;
    FHeader = TRequisitionHeader();
    FLines.clear();
    ForgetUncommittedSave();
    FEditing = false;
    FModified = false;
    FClosedEnabled = true;
    if (reqID < 0) {
        if (!FRightCreate)
            throw Exception(MSG_CANNOT_INSERT.Text());
        FNew = true;
        FNumbering->ResetRenumbering();
        FHeader.ReqID = SelectInteger(q, QStringLiteral("select REQUISITIONID from GET_REQUISITIONID"));
        // The id is drawn before any row exists. The header carries a provisional number made from
        // it, $#120 for id 120, while the clerk sees the proposed number in CurrentNumber;
        // SaveData puts the entered number into the header.
        FHeader.ReqNo = QStringLiteral("$#%1").arg(FHeader.ReqID);
        FHeader.ReqDate = Date();
        FHeader.TemplateID = FPoster->GetDefaultTemplateID(q);
        FProposedNo = FNumbering->GetNextNumber(FSQL.get());
        CurrentNumber = FProposedNo;
        // Lines of a new requisition count from 0; for a stored one LoadLines sets the counter
        // past the highest number read.
        FNextSeq = 0;
        if (OnSetCaptionForm)
            OnSetCaptionForm(QStringLiteral("New ") + MENU_LIST_PURCHASE_REQUISITION.Text());
        if (OnSetGUIRequestNO)
            OnSetGUIRequestNO(CurrentNumber);
        RegisterRequisitionEvents();
        return;
    }
    FNew = false;
    // The order matters: the listener needs the item numbers of the lines, and ReadClosedEnabled
    // the closed flag of the header. When the row is gone LoadHeader throws before any line is
    // read.
    LoadHeader(reqID);
    LoadLines(reqID);
    RegisterRequisitionEvents();
    ReadClosedEnabled();
    CurrentNumber = FHeader.ReqNo;
    FProposedNo = FHeader.ReqNo;
    if (OnSetCaptionForm)
        OnSetCaptionForm(MENU_LIST_PURCHASE_REQUISITION.Text() + QLatin1Char(' ') + FHeader.ReqNo);
    if (OnSetGUIRequestNO)
        OnSetGUIRequestNO(CurrentNumber);
}

// Off only for a closed requisition with nothing left to order. A closed one with a line of 10 and
// 4 ordered keeps it on; once each line has its full quantity ordered it is off.
void TDMRequisition::ReadClosedEnabled()
{
    FClosedEnabled = !FHeader.Closed ||
                     SelectExists(*FSQL, QStringLiteral("select 1 from REQUISITIONDET where REQID = ? and "
                                                        "QUANTITY > coalesce(QTYORDERED, 0)"),
                                  {FHeader.ReqID});
}

void TDMRequisition::LoadHeader(int id)
{
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select REQNO, REQDATE, DESCRIPTION, TEMPLATEID, ISCLOSED, TRANSACTIONID, BRANCHCODEID "
                                    "from REQUISITION where REQID = ?"),
                  {id});
    if (q.Eof()) {
        // FSQL is shared with the other methods, so its cursor is closed before the throw as well
        // as on the normal way out.
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    FHeader.ReqID = id;
    FHeader.ReqNo = q.Fields(0).AsString();
    // A null date becomes the value 0, which ReqDateOrNull turns back into null when the header is
    // written.
    FHeader.ReqDate = q.Fields(1).IsNull() ? TDateTime() : q.Fields(1).AsDateTime();
    FHeader.Description = q.Fields(2).AsString();
    FHeader.TemplateID = DocumentFields::IntOf(q, 3);
    FHeader.Closed = DocumentFields::IntOf(q, 4) == 1;
    FHeader.TransactionID = DocumentFields::IntOf(q, 5);
    FHeader.BranchCodeID = DocumentFields::IntOf(q, 6);
    q.Close();
}

// Appends to FLines without emptying it: OpenRequisition and BeginEdit clear the list first, or
// the lines would be there twice.
void TDMRequisition::LoadLines(int id)
{
    ++FLinesRead;
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select SEQ, ITEMNO, ITEMOVDESC, QUANTITY, ITEMUNIT, UNITRATIO, REQDATE, NOTES, "
                                    "DEPTID, PROJECTID, QTYORDERED, QTYRECEIVED, ITEMRESERVED1, ITEMRESERVED2, "
                                    "ITEMRESERVED3, ITEMRESERVED4, ITEMRESERVED5, ITEMRESERVED6, ITEMRESERVED7, "
                                    "ITEMRESERVED8, ITEMRESERVED9, ITEMRESERVED10, d.JOBID, (select j.DESCRIPTION from "
                                    "PROJECTJOB j where j.ID = d.JOBID) from REQUISITIONDET d where REQID = ? order by SEQ"),
                  {id});
    FNextSeq = 0;
    for (; !q.Eof(); q.Next()) {
        TRequisitionLine l;
        l.Seq = q.Fields(0).AsInteger();
        l.ItemNo = q.Fields(1).AsString();
        l.Description = q.Fields(2).AsString();
        l.Quantity = DocumentFields::CurOf(q, 3);
        l.ItemUnit = q.Fields(4).AsString();
        l.UnitRatio = DocumentFields::RateOf(q, 5);
        l.ReqDate = q.Fields(6).IsNull() ? TDateTime() : q.Fields(6).AsDateTime();
        l.Notes = q.Fields(7).AsString();
        l.DeptID = DocumentFields::IntOf(q, 8);
        l.ProjectID = DocumentFields::IntOf(q, 9);
        l.QtyOrdered = DocumentFields::CurOf(q, 10);
        l.QtyReceived = DocumentFields::CurOf(q, 11);
        // The reserved texts are fields 12 to 21 of the select, which puts JOBID at 22 and the
        // job's description at 23. A column added before them shifts all of these indexes.
        for (int k = 0; k < 10; ++k)
            l.Reserved[size_t(k)] = q.Fields(12 + k).AsString();
        l.JobID = DocumentFields::IntOf(q, 22);
        l.JobDescription = q.Fields(23).AsString();
        FNextSeq = std::max(FNextSeq, l.Seq + 1);
        FLines.push_back(l);
    }
    q.Close();
}

// The first change to a stored requisition checks the right, locks the row, reads the document
// again and checks its period; later ones only mark it modified. SaveData leaves FEditing on, so
// changes after a save in the same transaction do not lock or read again. Since the lines may be
// replaced here, places and references taken earlier no longer count.
void TDMRequisition::BeginEdit()
{
    if (FNew || FEditing) {
        FModified = true;
        return;
    }
    if (!FRightEdit)
        throw Exception(MSG_CANNOT_EDIT.Text());
    TIBSQL& q = *FSQL;
    if (!FPoster->LockRecord(q, FHeader.ReqID, true))
        throw Exception(MSG_CANNOT_LOCKED.Text());
    // Held now: read again, with what the orders took of the lines meanwhile; the clerk is told
    // when another user changed the requisition or an item of its lines since it was read.
    const int id = FHeader.ReqID;
    // Copied first, because RegisterRequisitionEvents clears both marks before they are reported.
    const bool documentChanged = FDocumentChanged, itemsChanged = FItemsChanged;
    FLines.clear();
    LoadHeader(id);
    LoadLines(id);
    RegisterRequisitionEvents();
    if ((documentChanged || itemsChanged) && OnInformUser)
        OnInformUser(documentChanged ? MSG_TRANSACTIONHASCAHANGED.Text()
                                     : Format(MSG_ITMACCTRANHASCHANGEDNREFRESH.Text(), {STR_ITEMS.Text()}));
    // This tests the stored date, ahead of the caller's change, so a new date cannot hide that the
    // requisition belongs to a period that refuses changes. If this or a step above throws,
    // FEditing stays off and the next change goes through all of it again.
    CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, FHeader.ReqDate, false);
    // The old values for the audit trail are taken here, after the fresh reading and before the
    // caller's first change.
    FAudit->SetOldDescription(FHeader.Description);
    FAudit->SetOldNumber(FHeader.ReqNo);
    FEditing = true;
    FModified = true;
}

void TDMRequisition::SetReqDate(TDateTime date)
{
    // BeginEdit has to come before the assignment: it reads the header again and would overwrite a
    // date set earlier. The other header setters keep the same order.
    BeginEdit();
    FHeader.ReqDate = date;
}

void TDMRequisition::SetDescription(const QString& text)
{
    BeginEdit();
    // Longer text is cut at 2000 characters without a message.
    FHeader.Description = text.left(2000);
}

int TDMRequisition::TemplateType() const { return FPoster->GetTemplateType(); }

void TDMRequisition::SetTemplateID(int templateID)
{
    BeginEdit();
    FHeader.TemplateID = templateID;
}

void TDMRequisition::SetClosed(bool closed)
{
    BeginEdit();
    FHeader.Closed = closed;
}

// ---- lines

TRequisitionLine& TDMRequisition::EditLine(int i)
{
    // The reference returned holds only until FLines next changes. BeginEdit can empty and refill
    // the vector, so callers fetch the line again after it.
    if (i < 0 || i >= LineCount())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    return FLines[size_t(i)];
}

// Checks the line's item and fills in what follows from it. With fresh set the line takes the
// item's description, unit and reserved texts, quantity 1 and today's date, and loses its notes,
// department, project and job. Without it only the unit ratio is worked out again. Sequence number
// and ordered counts are left alone either way.
void TDMRequisition::LoadItem(TRequisitionLine& l, bool fresh)
{
    TInfo_Item item;
    item.LoadItem(Statement("item"), l.ItemNo);
    if (!item.Found)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {STR_ITEM.Text() + QStringLiteral(" \"%1\"").arg(l.ItemNo)}));
    if (item.Suspended == 1)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_6.Text(), {STR_ITEM.Text() + QStringLiteral(" \"%1\"").arg(l.ItemNo)}));
    const int type = item.ItemType;
    if (type == 2 || type == 3)
        CheckPurchasedItemType(type);
    if (fresh)
        CheckPurchasedItemNotParent(Statement("item parent"), l.ItemNo);
    if (fresh) {
        l.Description = item.ItemDescription;
        l.ItemUnit = item.Unit1;
        l.UnitRatio = Currency(1);
        l.Quantity = Currency(1);
        l.ReqDate = Date();
        l.Notes.clear();
        l.DeptID = 0;
        l.ProjectID = 0;
        l.JobID = 0;
        l.JobDescription.clear();
        for (int k = 0; k < 10; ++k)
            l.Reserved[size_t(k)] = item.Reserved[size_t(k)].left(80);
    } else if (l.ItemUnit.isEmpty()) {
        // With no unit there is no ratio to look up, so the quantity counts as it stands.
        l.UnitRatio = Currency(1);
    } else {
        // The ratio comes from the item as it is defined now and replaces the one the line
        // carried, such as one from a memorized requisition. A unit the item does not have is
        // refused.
        if (!item.HasUnit(l.ItemUnit))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_UNIT.Text() + QLatin1Char(' ') + l.ItemUnit}));
        l.UnitRatio = item.GetUnitRatio(l.ItemUnit);
    }
}

// Asks the order lines themselves and not the count in QtyOrdered, so a link is found even while
// that count is 0. A new requisition has no stored line an order could name.
bool TDMRequisition::IsLineOrdered(const TRequisitionLine& l)
{
    if (FNew || l.Seq < 0)
        return false;
    return SelectExists(Statement("ordered"), QStringLiteral("select 1 from PODET where REQID = ? and REQSEQ = ?"),
                        {FHeader.ReqID, l.Seq});
}

// Runs at each line change and again for all lines at the save. It sees only the counts held in
// memory: with 6 ordered, a quantity of 6 passes and 5.5 is refused. WriteLines repeats that last
// rule against the stored counts.
void TDMRequisition::CheckLine(const TRequisitionLine& l) const
{
    if (l.Quantity.Raw() <= 0)
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    if (l.ReqDate.Value() <= 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {S_REQUISITIONDATE.Text()}));
    if (l.ItemNo.isEmpty() && l.ProjectID > 0)
        throw Exception(Format(MSG_REQ_NOT_REQUIRED.Text(), {STR_PROJECT.Text()}));
    if (l.Description.trimmed().isEmpty())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEMDESC.Text()}));
    if (l.QtyOrdered.Raw() > 0 && l.Quantity < l.QtyOrdered)
        throw Exception(Format(MSG_REQ_BELOW_ORDERED.Text(), {l.ItemNo.isEmpty() ? l.Description : l.ItemNo,
                                                               l.QtyOrdered.ToString()}));
}

// The place of a line after the edit began: the requisition is read again then, so lines another
// clerk removed or added meanwhile move the others. A line that is gone is not replaced by the
// one that took its place.
int TDMRequisition::BeginLineEdit(int i)
{
    const int seq = EditLine(i).Seq;
    BeginEdit();
    for (int k = 0; k < int(FLines.size()); ++k)
        if (FLines[size_t(k)].Seq == seq)
            return k;
    throw Exception(MSG_DATAHASDELETE.Text());
}

// The change works on a copy that is put back only once CheckLine passes, so a refused change
// leaves the line as it was. The edit begun for it stays open, with its lock and the modified
// mark.
void TDMRequisition::ChangeLine(int i, const std::function<void(TRequisitionLine&)>& change)
{
    i = BeginLineEdit(i);   // the lines as committed now, with what orders took of them
    TRequisitionLine l = EditLine(i);
    change(l);
    CheckLine(l);
    FLines[size_t(i)] = l;
}

// All checks come before BeginEdit, so a refused line locks nothing and uses up no sequence
// number. The result is the place of the new line, counted after the edit began because BeginEdit
// may have reloaded the list.
int TDMRequisition::AppendLine(const QString& itemNo, const QString& description)
{
    TRequisitionLine l;
    l.ItemNo = itemNo.trimmed();
    CheckNotDownPaymentItem(l.ItemNo);
    if (!l.ItemNo.isEmpty()) {
        LoadItem(l, true);
    } else {
        l.Quantity = Currency(1);
        l.ReqDate = Date();
    }
    // A given description takes the place of the item's own. Without an item it has to be given,
    // or CheckLine refuses the line.
    if (!description.isEmpty())
        l.Description = description.left(240);
    CheckLine(l);
    BeginEdit();
    l.Seq = FNextSeq++;
    FLines.push_back(l);
    return LineCount() - 1;
}

// Another item resets the whole line to that item's defaults, quantity and project included; the
// same item again changes nothing. Clearing the item keeps the other fields, so CheckLine refuses
// it while the line has a project.
void TDMRequisition::SetLineItem(int i, const QString& itemNo)
{
    const QString item = itemNo.trimmed();
    CheckNotDownPaymentItem(item);
    i = BeginLineEdit(i);
    TRequisitionLine& current = EditLine(i);
    if (current.ItemNo == item)
        return;
    // The item itself is looked at before what the orders took of the line.
    if (!item.isEmpty()) {
        // Only the checks of LoadItem matter here and the probe is thrown away. An unknown or
        // suspended item is thus reported as such, even on a line that is already ordered.
        TRequisitionLine probe;
        probe.ItemNo = item;
        LoadItem(probe, false);
    }
    // An order names this line's item: it stays.
    if (IsLineOrdered(current) || current.QtyOrdered.Raw() > 0)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_3.Text(), {STR_THIS_ITEM.Text()}) + MSG_TRANSACTIONS_EXIST.Text());
    // ChangeLine looks the line up once more, but the edit is open by now, so nothing is read
    // again and the place still holds.
    ChangeLine(i, [&](TRequisitionLine& l) {
        l.ItemNo = item;
        if (!item.isEmpty())
            LoadItem(l, true);
    });
}

void TDMRequisition::SetLineDescription(int i, const QString& text)
{
    ChangeLine(i, [&](TRequisitionLine& l) { l.Description = text.left(240); });
}

void TDMRequisition::SetLineQuantity(int i, Currency quantity)
{
    ChangeLine(i, [&](TRequisitionLine& l) { l.Quantity = quantity; });
}

void TDMRequisition::SetLineUnit(int i, const QString& unit)
{
    i = BeginLineEdit(i);
    // QtyOrdered is compared with Quantity directly, without unit ratios, so changing the unit
    // under an ordered quantity would change what that comparison means. The count tested is the
    // one BeginLineEdit has brought in.
    if (EditLine(i).QtyOrdered.Raw() > 0)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_3.Text(), {STR_UNIT.Text()}) + MSG_TRANSACTIONS_EXIST.Text());
    ChangeLine(i, [&](TRequisitionLine& l) {
        l.ItemUnit = unit.trimmed();
        // With an item the unit has to be one of its own; without one any text is taken and the
        // ratio is 1.
        if (!l.ItemNo.isEmpty())
            LoadItem(l, false);
        else
            l.UnitRatio = Currency(1);
    });
}

void TDMRequisition::SetLineReqDate(int i, TDateTime date)
{
    ChangeLine(i, [&](TRequisitionLine& l) { l.ReqDate = date; });
}

// Allowed only while the requisition is new, because orders name a stored line by this number and
// WriteLines finds its row by it. The number must be unused. The counter moves past it: setting 8
// while the next one is 3 makes the next one 9.
void TDMRequisition::SetLineSeq(int i, int seq)
{
    if (!FNew || i < 0 || i >= LineCount() || seq < 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    for (int k = 0; k < LineCount(); ++k)
        if (k != i && FLines[size_t(k)].Seq == seq)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {QString::number(seq)}));
    FLines[size_t(i)].Seq = seq;
    FNextSeq = std::max(FNextSeq, seq + 1);
}

void TDMRequisition::SetLineNotes(int i, const QString& text)
{
    ChangeLine(i, [&](TRequisitionLine& l) { l.Notes = text.left(240); });
}

void TDMRequisition::SetLineDeptID(int i, int deptID)
{
    // An id of 0 or less skips the lookup and takes the department off the line.
    if (deptID > 0 && !SelectExists(*FSQL, QStringLiteral("select 1 from DEPARTMENT where DEPTID = ?"), {deptID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {O_Department.Text()}));
    ChangeLine(i, [&](TRequisitionLine& l) { l.DeptID = deptID; });
}

void TDMRequisition::SetLineProjectID(int i, int projectID)
{
    // One not there, suspended, finished or with sub-projects of its own is refused by its number.
    if (projectID > 0) {
        const QString number =
            SelectText(*FSQL, QStringLiteral("select PROJECTNO from PROJECT where PROJECTID = ?"), {projectID});
        // A project that is not there gives an empty number, and the message then falls back on
        // the id.
        if (number.isEmpty() || FPoster->CheckProject(*FSQL, number, -1) != 0)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {number.isEmpty() ? QString::number(projectID) : number}));
    }
    // A project set (again or anew) starts without a job: the job is chosen after it.
    ChangeLine(i, [&](TRequisitionLine& l) {
        l.JobID = 0;
        l.JobDescription.clear();
        l.ProjectID = projectID;
    });
}

void TDMRequisition::SetLineJobID(int i, int jobID)
{
    QString description;
    if (jobID > 0) {
        TIBSQL& q = *FSQL;
        // Only a job of the line's own project with ISTOVENDOR set is accepted, so the project has
        // to be set before the job. A jobID of 0 or less skips this and clears the job and its
        // description.
        ExecSQLValues(q, QStringLiteral("select DESCRIPTION from PROJECTJOB where ID = ? and PROJECTID = ? and "
                                        "coalesce(ISTOVENDOR, 0) = 1"),
                      {jobID, EditLine(i).ProjectID});
        const bool found = !q.Eof();
        description = found ? q.Fields(0).AsString() : QString();
        q.Close();
        if (!found)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_JOB.Text()}));
    }
    ChangeLine(i, [&](TRequisitionLine& l) {
        l.JobID = std::max(jobID, 0);
        l.JobDescription = description;
    });
}

void TDMRequisition::SetLineReserved(int i, int index, const QString& text)
{
    // An index outside 0 to 9 is ignored without an error, unlike a wrong line place, which
    // throws.
    if (index < 0 || index >= 10)
        return;
    ChangeLine(i, [&](TRequisitionLine& l) { l.Reserved[size_t(index)] = text.left(80); });
}

// Takes the line out of memory only; its row goes in WriteLines, which asks the orders again
// first. The last line can be removed here too, but SaveData then refuses the empty requisition.
void TDMRequisition::DeleteLine(int i)
{
    i = BeginLineEdit(i);
    const TRequisitionLine l = EditLine(i);
    if (l.QtyOrdered.Raw() != 0 || l.QtyReceived.Raw() != 0 || IsLineOrdered(l))
        throw Exception(Format(MSG_CANNOT_DELETE.Text(), {l.ItemNo}) + QStringLiteral(". ") + MSG_TRANSACTIONS_EXIST.Text());
    FLines.erase(FLines.begin() + i);
}

// Starts no edit: EditLine only checks the place. A line without an item gives an empty list.
QStringList TDMRequisition::UnitList(int i)
{
    QStringList units;
    const TRequisitionLine& l = EditLine(i);
    if (l.ItemNo.isEmpty())
        return units;
    TInfo_Item item;
    item.LoadItem(Statement("units"), l.ItemNo);
    units = item.Units();
    return units;
}

// ---- saving

void TDMRequisition::WriteHeader()
{
    const TRequisitionHeader& h = FHeader;
    // The year and period columns follow the requisition date at each write: 15 March 2024 gives
    // 2024 and 3.
    const QDate date = ReqDateOf(h.ReqDate);
    TIBSQL& q = Statement("header");
    // One list serves the insert and the update, so both must name the columns in this order. The
    // id is last because the update needs it in its where clause.
    const QVariantList values = {h.ReqNo,
                                 ReqDateOrNull(h.ReqDate),
                                 date.year(),
                                 date.month(),
                                 ReqTextOrNull(h.Description),
                                 ReqIdOrNull(h.TemplateID),
                                 h.Closed ? 1 : 0,
                                 ReqIdOrNull(h.TransactionID),
                                 ReqIdOrNull(h.BranchCodeID),
                                 h.ReqID};
    if (FNew)
        ExecSQLValues(q, QStringLiteral("insert into REQUISITION (REQNO, REQDATE, GLYEAR, GLPERIOD, DESCRIPTION, TEMPLATEID, "
                                        "ISCLOSED, TRANSACTIONID, BRANCHCODEID, REQID) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      values);
    else
        ExecSQLValues(q, QStringLiteral("update REQUISITION set REQNO = ?, REQDATE = ?, GLYEAR = ?, GLPERIOD = ?, "
                                        "DESCRIPTION = ?, TEMPLATEID = ?, ISCLOSED = ?, TRANSACTIONID = ?, BRANCHCODEID = ? "
                                        "where REQID = ?"),
                      values);
    q.Close();
}

// Lines are updated in place (what the orders counted on them stays theirs), new ones inserted
// and removed ones deleted.
void TDMRequisition::WriteLines()
{
    TIBSQL& q = Statement("lines");
    QStringList kept;
    for (const TRequisitionLine& l : FLines)
        kept << QString::number(l.Seq);
    const QString notKept =
        kept.isEmpty() ? QString() : QStringLiteral(" and SEQ not in (%1)").arg(kept.join(QStringLiteral(", ")));
    // A line an order took from never goes, whatever the module held.
    if (SelectExists(q, QStringLiteral("select 1 from PODET where REQID = ? and REQSEQ is not null%1")
                            .arg(kept.isEmpty() ? QString()
                                                : QStringLiteral(" and REQSEQ not in (%1)").arg(kept.join(QStringLiteral(", ")))),
                     {FHeader.ReqID}))
        throw Exception(Format(MSG_REQ_ORDERED_LINE.Text(), {QString()}));
    ExecSQLValues(q, QStringLiteral("delete from REQUISITIONDET where REQID = ?%1").arg(notKept), {FHeader.ReqID});
    q.Close();
    for (const TRequisitionLine& l : FLines) {
        QVariantList values = {ReqTextOrNull(l.ItemNo), ReqTextOrNull(l.Description.left(240)), ReqCur(l.Quantity),
                               ReqTextOrNull(l.ItemUnit), ReqCur(l.UnitRatio), ReqDateOrNull(l.ReqDate),
                               ReqTextOrNull(l.Notes), ReqIdOrNull(l.DeptID), ReqIdOrNull(l.ProjectID),
                               ReqIdOrNull(l.JobID)};
        for (int k = 0; k < 10; ++k)
            values << ReqTextOrNull(l.Reserved[size_t(k)]);
        values << FHeader.ReqID << l.Seq;
        ExecSQLValues(q, QStringLiteral("update REQUISITIONDET set ITEMNO = ?, ITEMOVDESC = ?, QUANTITY = ?, ITEMUNIT = ?, "
                                        "UNITRATIO = ?, REQDATE = ?, NOTES = ?, DEPTID = ?, PROJECTID = ?, JOBID = ?, ITEMRESERVED1 = ?, "
                                        "ITEMRESERVED2 = ?, ITEMRESERVED3 = ?, ITEMRESERVED4 = ?, ITEMRESERVED5 = ?, "
                                        "ITEMRESERVED6 = ?, ITEMRESERVED7 = ?, ITEMRESERVED8 = ?, ITEMRESERVED9 = ?, "
                                        "ITEMRESERVED10 = ? where REQID = ? and SEQ = ?"),
                      values);
        // Read before the close. No row hit means the line is new, and the insert below starts its
        // ordered and received counts at 0. The same values fit both statements because REQID and
        // SEQ are the last parameters of each.
        const int updated = q.RowsAffected();
        q.Close();
        if (updated > 0)
            continue;
        ExecSQLValues(q, QStringLiteral("insert into REQUISITIONDET (ITEMNO, ITEMOVDESC, QUANTITY, ITEMUNIT, UNITRATIO, "
                                        "REQDATE, NOTES, DEPTID, PROJECTID, JOBID, ITEMRESERVED1, ITEMRESERVED2, ITEMRESERVED3, "
                                        "ITEMRESERVED4, ITEMRESERVED5, ITEMRESERVED6, ITEMRESERVED7, ITEMRESERVED8, "
                                        "ITEMRESERVED9, ITEMRESERVED10, REQID, SEQ, QTYORDERED, QTYRECEIVED) values (?, ?, "
                                        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
                      values);
        q.Close();
    }
    // The orders' counts as committed now: no line is cut below what was ordered of it.
    ExecSQLValues(q, QStringLiteral("select first 1 coalesce(ITEMNO, ITEMOVDESC), QTYORDERED from REQUISITIONDET where "
                                    "REQID = ? and coalesce(QTYORDERED, 0) > QUANTITY"),
                  {FHeader.ReqID});
    if (!q.Eof()) {
        // Both values are copied before the close, which ends the row they come from. One line is
        // enough for the message, and the exception makes SaveData give up the whole save.
        const QString item = q.Fields(0).AsString();
        const QString ordered = DocumentFields::CurOf(q, 1).ToString();
        q.Close();
        throw Exception(Format(MSG_REQ_BELOW_ORDERED.Text(), {item, ordered}));
    }
    q.Close();
}

// Writes the requisition into the open transaction without committing, and returns false when
// nothing was changed. A failure puts header and lines back as the clerk entered them and passes
// the exception on. After success the requisition counts as stored but still in edit, until
// SaveAndCommit ends that or RestoreUncommittedSave takes the save back.
bool TDMRequisition::SaveData()
{
    if (!FModified)
        return false;
    TIBSQL& q = *FSQL;
    if (FNew && !FRightCreate)
        throw Exception(MSG_CANNOT_INSERT.Text());
    // Copied before the try because stamping and numbering are handed the header's own fields
    // during the save.
    const TRequisitionHeader header = FHeader;
    const std::vector<TRequisitionLine> lines = FLines;
    // Kept for a later moment than the copies above: if the commit fails after a save that went
    // well, RestoreUncommittedSave goes back to these values.
    const TRequisitionSavedState before{FNew,        FHeader.ReqNo, FHeader.TransactionID, FHeader.BranchCodeID,
                                        FProposedNo, CurrentNumber.trimmed()};
    try {
        RaiseItemChanged(FItemsChanged ? 1 : 0);
        if (FLines.empty())
            throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_ITEMS.Text()}));
        // Needed although the setters check their lines, because the project rules raise
        // quantities through AddToLine without a check.
        for (const TRequisitionLine& l : FLines)
            CheckLine(l);
        CheckSubConItems();
        CheckRejectedChars(CurrentNumber.trimmed(), Str_Number.Text());
        const QString entered = CheckedTypedNumber(CurrentNumber, S_REQUISITIONNO.Text());
        // BeginEdit tested the date as stored; this tests the one the clerk may have put in its
        // place.
        if (!FNew)
            CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, FHeader.ReqDate, false);
        // The steps depend on each other. Stamping is handed the branch and transaction ids that
        // the header row stores, so it precedes WriteHeader; the budget check reads the lines from
        // the database, so it follows WriteLines; the audit comes once the number is settled, as
        // renumbering may alter the entered one.
        RunInSavepoint(q, [&] {
            FHeader.ReqNo = entered;
            StampNewDocument(q, FNew, RequisitionHistoryType, FUserID, FHeader.BranchCodeID, FHeader.TransactionID);
            WriteHeaderRenumbering(*FNumbering, q, Statement("header"), FNew, FProposedNo, FHeader.ReqNo,
                                   [this] { WriteHeader(); });
            WriteLines();
            // What the requisitions of the projects' items ask for, this one's lines as written
            // included, against their budgets.
            FProjectJob->CheckDocumentBudget(Statement("project budget"));
            if (IsAuditTriggerActive(q)) {
                FAudit->SetNewDescription(FHeader.Description);
                FAudit->SetNewNumber(FHeader.ReqNo);
                FAudit->WriteAuditTrail(q, FNew ? TPostAudit::amNew : TPostAudit::amEdit, FHeader.TransactionID);
            }
            if (FNew)
                FNextNumber.Store(*FNumbering, &q, FHeader.ReqNo);
        });
    } catch (...) {
        // The savepoint covers only the writes. Open statements, the number series and the fields
        // in memory have to be put back here. FModified stays on, so the clerk can correct the
        // entry and save again.
        CloseStatements();
        FNextNumber.PutBack(*FNumbering, &q);
        FHeader = header;
        FLines = lines;
        throw;
    }
    FNextNumber.Saved();
    FUncommitted.Keep(before);
    FNew = false;
    // The transaction still holds the row, so further changes need not lock or read again. With
    // FNew off, the next save in this transaction updates the header row instead of inserting a
    // second one.
    FEditing = true;
    FModified = false;
    CurrentNumber = FHeader.ReqNo;
    FProposedNo = FHeader.ReqNo;
    if (OnSetCaptionForm)
        OnSetCaptionForm(MENU_LIST_PURCHASE_REQUISITION.Text() + QLatin1Char(' ') + FHeader.ReqNo);
    return true;
}

void TDMRequisition::SaveAndCommit()
{
    // A requisition saved earlier in the transaction is committed even when nothing changed since.
    if (SaveAndCommitNumbered([this] { return SaveData(); }, [this] { return FEditing; })) {
        // The lock ended with the commit, so the next change has to go through the whole of
        // BeginEdit again.
        FEditing = false;
        if (OnPlaySound)
            OnPlaySound();
    }
}

// The commit failed and took every write of the saves with it: the requisition as entered stays,
// counted as not saved, so that the next save stores it whole (a new one again as new, with a new
// history entry and the number the series still proposes).
void TDMRequisition::RestoreUncommittedSave(const TRequisitionSavedState* kept)
{
    if (kept) {
        // The typed number is remembered so that the window is told only when restoring really
        // changed it.
        const QString typed = CurrentNumber;
        RestoreProposedNumber(kept->New, kept->ProposedNo, kept->EnteredNo, kept->Number, FHeader.ReqNo, FProposedNo,
                              CurrentNumber);
        if (CurrentNumber != typed && OnSetGUIRequestNO)
            OnSetGUIRequestNO(CurrentNumber);
        FNew = kept->New;
        FHeader.TransactionID = kept->TransactionID;
        FHeader.BranchCodeID = kept->BranchCodeID;
    }
    FNextNumber.Forget();
    // The row locks went with the transaction.
    FEditing = false;
    // Without this the next SaveData would return false at once and store nothing.
    FModified = true;
}

// An exception from the save leaves the present requisition open; the new one starts only after
// SaveAndCommit returns.
void TDMRequisition::SaveAndNew()
{
    SaveAndCommit();
    OpenRequisition(-1);
}

// Goes by REQID and not by number or date. With 4, 7 and 12 stored it leads from 7 to 12, and from
// 12 to a new requisition.
void TDMRequisition::NextRequisition()
{
    if (!FLines.empty())
        SaveAndCommit();
    else if (FEditing)
        RollBackSession();   // nothing to save: left as it is, its hold let go
    const int next = SelectInteger(*FSQL, QStringLiteral("select coalesce(min(REQID), 0) from REQUISITION where REQID > ?"),
                                   {FHeader.ReqID});
    OpenRequisition(next > 0 ? next : -1);
}

void TDMRequisition::PreviousRequisition()
{
    if (FLines.empty()) {
        // Nothing to save: left as it is, the last requisition of all opens.
        RollBackSession();
        const int last = SelectInteger(*FSQL, QStringLiteral("select coalesce(max(REQID), 0) from REQUISITION"));
        OpenRequisition(last > 0 ? last : -1);
        return;
    }
    SaveAndCommit();
    const int current = FHeader.ReqID;
    const int previous =
        SelectInteger(*FSQL, QStringLiteral("select coalesce(max(REQID), 0) from REQUISITION where REQID < ?"), {current});
    // Before the lowest id there is nothing, so the same requisition opens again, whereas
    // NextRequisition starts a new one at its end.
    OpenRequisition(previous > 0 ? previous : current);
}

// A stored requisition is read again after the rollback; a new one is replaced by another new one
// with its own id and proposed number.
void TDMRequisition::Cancel()
{
    const int id = FNew ? -1 : FHeader.ReqID;
    RollBackSession();
    // OpenRequisition would throw here for want of the right to create, so the session is left
    // empty instead.
    if (id < 0 && !FRightCreate) {
        FHeader = TRequisitionHeader();
        FLines.clear();
        return;
    }
    OpenRequisition(id);
}

// ------------------------------------------------------------------ TdmRequisitions

TdmRequisitions::TdmRequisitions(QObject* owner, TIBTransaction* transaction, int userID, TIBDatabase* database)
    : TDocumentSession(owner, userID, transaction, database), FPoster(std::make_unique<TPost_Requisition>())
{
}

// The events are stopped first, so that none arrives while the list is being taken down.
TdmRequisitions::~TdmRequisitions()
{
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
    qryRequisition.Close();
}

namespace {
// The list's statement: the condition on line 2, the order on line 3.
const char* const RequisitionListSelect[] = {
    "Select r.REQID, r.REQNO, r.REQDATE, r.DESCRIPTION, r.TEMPLATEID, r.BRANCHCODEID, r.TRANSACTIONID, g.STATUS, "
    "g.STATUS STATUSDESC",
    "From REQUISITION r Left Join GET_OTHERREQDATA(r.ReqID) g ON r.ReqID = g.ReqID",
    "Where 1=1",
    "Order By ReqDate",
};
} // namespace

// Prepares the list query but does not open it; ApplyListFilter does. The range starts as the
// current month up to today: on 15 March it is 1 to 15 March.
void TdmRequisitions::ConnectList()
{
    ConnectSession();
    const QDate today = QDate::currentDate();
    DateFrom = EncodeDate(today.year(), today.month(), 1);
    DateTo = EncodeDate(today.year(), today.month(), today.day());
    qryRequisition.SetName(QStringLiteral("qryRequisition"));
    qryRequisition.SetDatabase(FDatabase);
    qryRequisition.SetTransaction(FTransaction);
    QStringList lines;
    // ApplyListFilter replaces the entry at index 2, so the statement must keep its four entries
    // in this order.
    for (const char* line : RequisitionListSelect)
        lines << QString::fromLatin1(line);
    qryRequisition.SelectSQL() = lines;
    // The dates are bound at every open: a sort rewrites the statement, which drops them.
    qryRequisition.BeforeOpen = [this](TDataSet*) {
        // The condition set up above names no dates, so they are bound only when the present text
        // asks for them.
        if (qryRequisition.SelectSQL().join(QLatin1Char('\n')).contains(QLatin1String(":DateFrom"), Qt::CaseInsensitive)) {
            qryRequisition.ParamByName(QStringLiteral("DateFrom")).SetAsDateTime(DateFrom);
            qryRequisition.ParamByName(QStringLiteral("DateTo")).SetAsDateTime(DateTo);
        }
    };
    // The dates show as the preferences say, at every open (a sort opens the list anew).
    qryRequisition.AfterOpen = [this](TDataSet*) { SetDateFieldsFormat({&qryRequisition}); };
    if (!FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->setObjectName(QStringLiteral("IBEvents1"));
        FEvents->SetDatabase(FDatabase);
        FEvents->SetEvents({QStringLiteral("PODET"), QStringLiteral("PURCHASE_ORDER"), QStringLiteral("REQUISITION")});
        FEvents->RegisterEvents();
    }
}

// Builds the condition from DateFrom, DateTo and Statuses and opens the list with it. Statuses 1
// and 3 add a condition on '1' and '3'; with none chosen there is no condition on the status and
// all of them show.
void TdmRequisitions::ApplyListFilter()
{
    // What other users committed shows: the list reads in a transaction of its own moment.
    qryRequisition.Close();
    // Only a transaction this object owns is committed. One handed in stays open, since a commit
    // would also make final whatever else its owner has written in it.
    if (FOwnTransaction && FTransaction->InTransaction())
        FTransaction->Commit();
    StartTransactionIfIdle(*FTransaction);
    QString where = QStringLiteral("Where 1=1 and ReqDate Between :DateFrom and :DateTo");
    QStringList states;
    for (int s : Statuses)
        states << QStringLiteral("'%1'").arg(s);
    if (!states.isEmpty())
        where += QStringLiteral(" and Status in (") + states.join(u',') + u')';
    qryRequisition.SetTransaction(FTransaction);
    qryRequisition.SelectSQL()[2] = where;
    qryRequisition.Open();
}

// The first and last requisition dates. When there are no requisitions, or none has a date, both
// are today.
std::pair<TDateTime, TDateTime> TdmRequisitions::DateRange()
{
    StartTransactionIfIdle(*FTransaction);
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("SELECT MIN(REQDATE), MAX(REQDATE) FROM REQUISITION"));
    const QDate today = QDate::currentDate();
    TDateTime first = EncodeDate(today.year(), today.month(), today.day()), last = first;
    if (!q.Eof() && !q.Fields(0).IsNull()) {
        first = q.Fields(0).AsDateTime();
        last = q.Fields(1).AsDateTime();
    }
    q.Close();
    return {first, last};
}

// Enough for ApplyFilter, which fills its own rows; ConnectList adds the list query and its
// events.
void TdmRequisitions::ConnectDatabase()
{
    ConnectSession();
}

// The codes are those ApplyFilter works out for its rows; any other number gives an empty text.
QString TdmRequisitions::StatusText(int status)
{
    switch (status) {
    case 1: return STR_CLOSED.Text();
    case 2: return STR_ONPROCESS.Text();
    case 3: return FSTR_WAITING.Text();
    default: return QString();
    }
}

// Fills FRows without the list query, working out each status from counts over the lines. Both
// bounds are included, and a bound of 0 leaves that side open.
void TdmRequisitions::ApplyFilter(TDateTime from, TDateTime to)
{
    QString where;
    QVariantList values;
    if (from.Value() > 0) {
        where += QStringLiteral(" and r.REQDATE >= ?");
        values << QVariant::fromValue(from);
    }
    if (to.Value() > 0) {
        where += QStringLiteral(" and r.REQDATE <= ?");
        values << QVariant::fromValue(to);
    }
    TIBSQL& q = *FSQL;
    // Closed: closed by hand, or every line ordered in full; on process: something ordered.
    ExecSQLValues(q, QStringLiteral("select r.REQID, r.REQNO, r.REQDATE, r.DESCRIPTION, coalesce(r.ISCLOSED, 0), "
                                    "(select count(*) from REQUISITIONDET d where d.REQID = r.REQID), (select count(*) "
                                    "from REQUISITIONDET d where d.REQID = r.REQID and coalesce(d.QTYORDERED, 0) >= "
                                    "d.QUANTITY), (select count(*) from REQUISITIONDET d where d.REQID = r.REQID and "
                                    "coalesce(d.QTYORDERED, 0) > 0) from REQUISITION r where 1 = 1%1 order by r.REQDATE, "
                                    "r.REQID")
                         .arg(where),
                  values);
    // The old rows go only after the statement has run, so one that fails leaves them in place.
    FRows.clear();
    for (; !q.Eof(); q.Next()) {
        Row r;
        r.ReqID = q.Fields(0).AsInteger();
        r.ReqNo = q.Fields(1).AsString();
        r.ReqDate = q.Fields(2).IsNull() ? TDateTime() : q.Fields(2).AsDateTime();
        r.Description = q.Fields(3).AsString();
        const int lines = q.Fields(5).AsInteger(), done = q.Fields(6).AsInteger(), started = q.Fields(7).AsInteger();
        // With 3 lines, all 3 ordered in full give status 1, a single one ordered even in part
        // gives 2, and nothing ordered gives 3. The test for more than 0 lines keeps a requisition
        // without lines, where 0 equals 0, from counting as closed.
        if (q.Fields(4).AsInteger() == 1 || (lines > 0 && done == lines))
            r.Status = 1;
        else if (started > 0)
            r.Status = 2;
        else
            r.Status = 3;
        r.StatusText = StatusText(r.Status);
        FRows.push_back(r);
    }
    q.Close();
}

// The right is read for each deletion, not kept from the connection, and an unknown user gets none
// because max over no rows is null and becomes 0. The statement is a local one, which leaves FSQL
// to the caller.
bool TdmRequisitions::MayDelete()
{
    StartTransactionIfIdle(*FTransaction);
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FTransaction);
    const bool granted =
        SelectInteger(q, QStringLiteral("select coalesce(max(REQUISITION_D), 0) from USERS where USERID = ?"), {FUserID}) == 1;
    q.Close();
    return granted;
}

// Returns false when the requisition is not in the open list, is not found, or the clerk says no;
// other refusals throw. The clerk is asked before the row is locked, so no lock is held while the
// question stands. The tests for the period and for orders come after the lock.
bool TdmRequisitions::DeleteRequisition(int reqID)
{
    // The list window deletes only what its list shows; a requisition it shows that another
    // user deleted meanwhile is told.
    const bool listed = qryRequisition.Active() && qryRequisition.Locate(QStringLiteral("REQID"), Variant(reqID));
    if (qryRequisition.Active() && !listed)
        return false;
    StartTransactionIfIdle(*FTransaction);
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select REQNO, REQDATE, TRANSACTIONID, BRANCHCODEID, DESCRIPTION from REQUISITION "
                                    "where REQID = ?"),
                  {reqID});
    if (q.Eof()) {
        q.Close();
        if (listed)
            throw Exception(MSG_DATAHASDELETE.Text());
        return false;
    }
    // Copied now because the audit and the history entry are written after the row is gone.
    const QString number = q.Fields(0).AsString();
    const TDateTime date = q.Fields(1).IsNull() ? TDateTime() : q.Fields(1).AsDateTime();
    const int transactionID = DocumentFields::IntOf(q, 2);
    const int branch = DocumentFields::IntOf(q, 3);
    const QString description = q.Fields(4).AsString();
    q.Close();
    if (!MayDelete())
        throw Exception(MSG_NOTALLOW_DELETE.Text());
    if (OnConfirmDel) {
        // Starts as yes, so a handler that leaves it untouched agrees to the deletion, as does
        // having no handler.
        bool yes = true;
        OnConfirmDel(Format(CommonText::MSG_DELETECONFIRM.Text(), {number}), yes);
        if (!yes)
            return false;
    }
    DeleteInListTransaction(q, *FTransaction, FOwnTransaction != nullptr, [&] {
        if (!FPoster->LockRecord(q, reqID, true))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        CheckOwnTransaction(q, transactionID);
        CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, date, false);
        // One order line that names the requisition is enough to keep it, whatever its counts say.
        if (SelectExists(q, QStringLiteral("select 1 from PODET where REQID = ?"), {reqID}))
            throw Exception(Format(MSG_REQ_DELETE_USED.Text(), {number}));
        // Lines, header, audit and history belong together: a failure in one of them must not
        // leave the others behind. The lines go before the header they refer to.
        RunInSavepoint(q, [&] {
            ExecSQLValues(q, QStringLiteral("delete from REQUISITIONDET where REQID = ?"), {reqID});
            q.Close();
            ExecSQLValues(q, QStringLiteral("delete from REQUISITION where REQID = ?"), {reqID});
            q.Close();
            if (IsAuditTriggerActive(q)) {
                TPostAudit_Requisition audit;
                audit.SetUserID(FUserID);
                audit.SetOldDescription(description);
                audit.SetOldNumber(number);
                audit.WriteAuditTrail(q, TPostAudit::amDelete, transactionID);
            }
            AddDeleteHistory(q, RequisitionHistoryType, branch, number, FUserID, transactionID);
        });
    });
    return true;
}

// ---- lines from memorized requisitions and from contractor projects

int TDMRequisition::Memorize(const QString& memorizeNo, const QString& description, bool isAdministrator)
{
    // Kept in a transaction of its own, committed at once, of the requisition as saved.
    int id = 0;
    RunInOwnTransaction(FDatabase, [&](TIBSQL& q) {
        id = TRequisitionSnapshot::Memorize(q, FHeader.ReqID, memorizeNo, description, FUserID, isAdministrator);
    });
    return id;
}

// All or nothing: when one memorized number fails, the lines taken from the ones before it, the
// description and the sequence counter go back as well. The edit begun for it stays open.
void TDMRequisition::CopyFromMemorized(const QStringList& memorizeNos)
{
    if (memorizeNos.isEmpty())
        return;
    BeginEdit();
    // Copied after BeginEdit, which may read the document again; copies taken earlier would bring
    // back lines from before the lock.
    const TRequisitionHeader header = FHeader;
    const std::vector<TRequisitionLine> lines = FLines;
    const int nextSeq = FNextSeq;
    try {
        for (const QString& number : memorizeNos) {
            TObjCopyDetail reader(&Statement("memorized transaction"));
            reader.LoadMemorizeData(number.trimmed());
            if (reader.ContentCount() != 1)
                throw EDocumentInvalid();
            const TRequisitionCopy c = TRequisitionSnapshot::FromNode(*reader.Content(0));
            // Only an empty description is filled, so among several memorized requisitions the
            // first that has one supplies it.
            if (FHeader.Description.isEmpty())
                FHeader.Description = c.Description;
            // Each line runs the item rules first, then takes the stored values; it is needed
            // from today and nothing of it is ordered yet.
            for (const TRequisitionLineCopy& stored : c.Lines) {
                TRequisitionLine l;
                l.ItemNo = stored.ItemNo;
                if (!l.ItemNo.isEmpty()) {
                    LoadItem(l, true);
                } else {
                    l.Quantity = Currency(1);
                    l.ReqDate = Date();
                }
                if (!stored.Description.isEmpty())
                    l.Description = stored.Description;
                if (stored.Quantity.Raw() > 0)
                    l.Quantity = stored.Quantity;
                if (!stored.ItemUnit.isEmpty()) {
                    l.ItemUnit = stored.ItemUnit;
                    l.UnitRatio = stored.UnitRatio;
                    // This also puts the item's present ratio in place of the stored one. The
                    // stored ratio remains only on a line without an item.
                    if (!l.ItemNo.isEmpty())
                        LoadItem(l, false);   // the unit must be one of the item's
                }
                l.Reserved = stored.Reserved;
                l.Notes = stored.Notes;
                l.DeptID = stored.DeptID;
                l.ProjectID = stored.ProjectID;
                CheckLine(l);
                l.Seq = FNextSeq++;
                FLines.push_back(l);
            }
        }
    } catch (...) {
        FHeader = header;
        FLines = lines;
        FNextSeq = nextSeq;
        throw;
    }
}

// BeginEdit runs before FLines is handed over, because it may replace the lines. The function
// given reaches them through the callbacks set in the constructor, which change the same FLines
// and FNextSeq that are restored on failure.
void TDMRequisition::AddProjectLines(const std::function<void()>& add)
{
    BeginEdit();
    AddLinesOrRestore(FLines, FNextSeq, add);
}

void TDMRequisition::AddLinesFromBudget(const QStringList& items)
{
    // An empty choice returns before any edit begins, so nothing is locked or marked modified.
    if (items.isEmpty())
        return;
    AddProjectLines([&] { FProjectJob->AddBudgetItems(Statement("project lines"), items); });
}

void TDMRequisition::AddLinesFromJobs(const QStringList& jobs)
{
    if (jobs.isEmpty())
        return;
    AddProjectLines([&] { FProjectJob->AddJobItems(Statement("project lines"), jobs); });
}

// A project's sub-contract item is asked for only for one of the project's jobs given to vendors.
void TDMRequisition::CheckSubConItems()
{
    TIBSQL& q = Statement("project item vendor");
    for (const TRequisitionLine& l : FLines) {
        // A line that names a job passes, and one without a project or an item has nothing to
        // compare. IsCutOff switches the whole check off.
        if (IsCutOff || l.ProjectID <= 0 || l.JobID > 0 || l.ItemNo.isEmpty())
            continue;
        if (TProjectJobActivities::GetItemVendor(q, l.ProjectID) == l.ItemNo)
            throw Exception(PurchaseDocumentText::SUBCON_ITEM_MANUAL.Text());
    }
}
