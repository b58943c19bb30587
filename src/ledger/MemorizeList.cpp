/*
 * Lists the memorized transactions with a filter by document type, and shows and edits a single
 * one on a page. The list window passes its check boxes to TdmMemorizeDetail as switches;
 * RefreshList turns them into the filter line of the query, reopens it and reports the new
 * caption. Deleting runs in a transaction apart from the list's and then reads the list again. The
 * page works through TdmMemorize, which holds one record in its own transaction: edits are handed
 * over by setters, written by SaveIfChanged, and must be saved before Load replaces them with
 * another record. OnLoaded tells the page to redraw after each later load.
 */
#include "ledger/MemorizeList.h"
#include "reports/framework/ReportConst.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "data/DB.h"
#include "ui/NvDBGrid.h"
#include "vcl/DBGrids.h"
#include "fb/IBSQL.h"
#include "ledger/MemorizeDetailForm.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "ui/ListWindowLayout.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include "vcl/IconTheme.h"

#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

constinit TResString MM_CAPTION{"MEMORIZE_CAPTION", "Memorize Transaction"};
constinit TResString MM_FILTERED{"MEMORIZE_FILTERED", "[Filtered]"};
constinit TResString MM_USED{"MEMORIZE_USED", "Other user(s) uses this Memorized.\rAre you sure you want to delete it?"};
constinit TResString MM_ALREADY_EXIST{"MEMORIZE_ALREADY_EXIST", "%s already exist"};
constinit TResString MM_NUMBER{"MEMORIZE_NUMBER", "Number"};
constinit TResString MM_NOT_ENTERED{"MEMORIZE_NOT_ENTERED", "%s has not been entered"};
constinit TResString MM_NO{"MEMORIZE_NO_LABEL", "Memorize No"};
constinit TResString MM_DESCRIPTION{"MEMORIZE_DESCRIPTION_LABEL", "Description"};
constinit TResString MM_DELETED{"MEMORIZE_DELETED", "Cannot edit!. Data has been deleted by another user."};

// The message tables translate these texts.
const TResStringGroup MemorizeListTexts{&MM_CAPTION, &MM_FILTERED, &MM_USED, &MM_ALREADY_EXIST, &MM_NUMBER,
    &MM_NOT_ENTERED, &MM_NO, &MM_DESCRIPTION, &MM_DELETED};

// One type check box: its object name, its caption and the TransType codes it stands for. An
// unused second code is 0, which the loops over Codes skip.
struct TMemorizeSwitch {
    const char* Name;
    const char* Caption;
    int Codes[2];
};
// The position in this table is also the index into the module's Switches and the window's
// cbTypes. A table shorter than SwitchCount would still compile and leave null names and captions
// at the end, so change both together.
const TMemorizeSwitch mmSwitches[TdmMemorizeDetail::SwitchCount] = {
    {"cbOP", "Other Payment", {100, 0}},     {"cbOD", "Other Deposit", {105, 0}},
    {"cbJV", "Journal Voucher", {95, 0}},    {"cbSO", "Sales Order", {55, 0}},
    {"cbSI", "Sales Invoice", {65, 0}},      {"cbPO", "Purchase Order", {110, 0}},
    {"cbPI", "Purchase Invoice", {80, 0}},   {"cbJC", "Job Costing", {115, 0}},
    {"cbIA", "Item Adjustment", {125, 130}}, {"cbProject", "Project", {25, 0}},
    {"cbDO", "Delivery Order", {60, 0}},     {"cbRI", "Receive Item", {135, 0}},
    {"cbWO", "Work Order", {145, 0}},        {"cbBOM", "Bill of Material", {140, 0}},
    {"cbPPA", "Work Price Analysis", {24, 0}},
};

// The delete right of a memorized transaction's kind of document.
const char* DeleteRightOf(int transType)
{
    // The result is the name of a USERS column that HasDeleteRight places into its SQL, so it must
    // stay a plain column name. The adjustment codes 120, 125 and 130 share one right, and a code
    // without a case gives nullptr, which means that deleting is refused.
    switch (transType) {
    case 24: return "PROJANALYSISD";
    case 25: return "PROJD";
    case 55: return "SOD";
    case 60: return "DOD";
    case 65: return "SALESD";
    case 80: return "PURCHASED";
    case 95: return "JVD";
    case 100: return "OPD";
    case 105: return "ODD";
    case 110: return "POD";
    case 115: return "JOBCOSTINGD";
    case 120:
    case 125:
    case 130: return "INVADJUSTMENTD";
    case 135: return "RECEIVEITEMD";
    case 140: return "BOMD";
    case 145: return "PORDERD";
    default: return nullptr;
    }
}

// Line 2 is the type filter, line 3 the order (see tblMemorize).
const char* const memorizeSelect[] = {
    "select Id, MemorizeNo, Description, TransType from MemorizeDetail",
    "where",
    "1=1",
    "order by MemorizeNo",
};

// Shows at most four decimals and drops trailing zeros: 1234.5 becomes 1,234.5 and zero becomes 0.
QString mmMoney(Currency c) { return FormatFloat(QStringLiteral("#,##0.####"), c.ToDouble()); }

} // namespace

namespace MemorizeTypeText {
// The number in each key is the TransType code; the key for 125 also serves 120 and 130. The texts
// are looked up through MemorizedTypeName.
constinit TResString PRICE_ANALYSIS{"MEMORIZE_TYPE_24", "Work Price Analysis"};
constinit TResString PROJECT{"MEMORIZE_TYPE_25", "Project"};
constinit TResString SALES_ORDER{"MEMORIZE_TYPE_55", "Sales Order"};
constinit TResString DELIVERY_ORDER{"MEMORIZE_TYPE_60", "Delivery Order"};
constinit TResString SALES_INVOICE{"MEMORIZE_TYPE_65", "Sales Invoice"};
constinit TResString PURCHASE_INVOICE{"MEMORIZE_TYPE_80", "Purchase Invoice"};
constinit TResString JOURNAL_VOUCHER{"MEMORIZE_TYPE_95", "Journal Voucher"};
constinit TResString PAYMENT{"MEMORIZE_TYPE_100", "Payment"};
constinit TResString DEPOSIT{"MEMORIZE_TYPE_105", "Deposit"};
constinit TResString PURCHASE_ORDER{"MEMORIZE_TYPE_110", "Purchase Order"};
constinit TResString JOB_COSTING{"MEMORIZE_TYPE_115", "Job Costing"};
constinit TResString ADJUSTMENT{"MEMORIZE_TYPE_125", "Inventory Adjustment"};
constinit TResString RECEIVE_ITEMS{"MEMORIZE_TYPE_135", "Receive Items"};
constinit TResString BOM{"MEMORIZE_TYPE_140", "Bill of Material"};
constinit TResString WORK_ORDER{"MEMORIZE_TYPE_145", "Work Order"};
const TResStringGroup MemorizeTypeTexts{&PRICE_ANALYSIS, &PROJECT, &SALES_ORDER, &DELIVERY_ORDER, &SALES_INVOICE,
    &PURCHASE_INVOICE, &JOURNAL_VOUCHER, &PAYMENT, &DEPOSIT, &PURCHASE_ORDER, &JOB_COSTING, &ADJUSTMENT, &RECEIVE_ITEMS,
    &BOM, &WORK_ORDER};
} // namespace MemorizeTypeText

QString MemorizedTypeName(int code)
{
    using namespace MemorizeTypeText;
    // A code without a case, such as the 0 that stands for a null type, gives an empty name rather
    // than an error.
    switch (code) {
    case 24: return PRICE_ANALYSIS.Text();
    case 25: return PROJECT.Text();
    case 55: return SALES_ORDER.Text();
    case 60: return DELIVERY_ORDER.Text();
    case 65: return SALES_INVOICE.Text();
    case 80: return PURCHASE_INVOICE.Text();
    case 95: return JOURNAL_VOUCHER.Text();
    case 100: return PAYMENT.Text();
    case 105: return DEPOSIT.Text();
    case 110: return PURCHASE_ORDER.Text();
    case 115: return JOB_COSTING.Text();
    case 120:
    case 125:
    case 130: return ADJUSTMENT.Text();
    case 135: return RECEIVE_ITEMS.Text();
    case 140: return BOM.Text();
    case 145: return WORK_ORDER.Text();
    default: return QString();
    }
}

// ====================================================================== the list module

TdmMemorizeDetail::TdmMemorizeDetail(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int userID)
    : TDocumentSession(owner, userID, transaction, database)
{
    // All types start switched on, matching the check boxes, which the window creates ticked. The
    // first read is therefore unfiltered.
    Switches.fill(true);
}

TdmMemorizeDetail::~TdmMemorizeDetail()
{
    // The alert handler refers to this module, so notices are stopped before its members go.
    // FEvents is null when Connect never created it, and not registered when registering failed.
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

QString TdmMemorizeDetail::SwitchCaption(int index) { return QString::fromLatin1(mmSwitches[index].Caption); }
const char* TdmMemorizeDetail::SwitchName(int index) { return mmSwitches[index].Name; }

void TdmMemorizeDetail::SetAllTypeFilters(bool on)
{
    // The switches are set together and the list is read once, rather than once per type.
    Switches.fill(on);
    RefreshList();
}

bool TdmMemorizeDetail::AllTypesSelected() const
{
    for (bool on : Switches)
        if (!on)
            return false;
    return true;
}

QString TdmMemorizeDetail::BuildTypeList() const
{
    // Each code is added with a leading comma, and mid(1) drops the first one. With only Item
    // Adjustment on, the text grows to ,'125','130' and '125','130' is returned. With no type on,
    // the result is -1, which is none of the switch codes, so the list in the SQL is never empty.
    QString codes;
    for (int i = 0; i < SwitchCount; ++i) {
        if (!Switches[size_t(i)])
            continue;
        for (int code : mmSwitches[i].Codes)
            if (code)
                codes += QStringLiteral(",'%1'").arg(code);
    }
    return codes.isEmpty() ? QStringLiteral("-1") : codes.mid(1);
}

// With all types on there is no condition at all, which also keeps records whose TransType is
// null; a list of codes would drop them.
QString TdmMemorizeDetail::FilterLine() const
{
    // The filter is made of the switches' fixed codes only.
    return AllTypesSelected() ? QStringLiteral("1=1") : QStringLiteral("TransType in (%1)").arg(BuildTypeList());
}

void TdmMemorizeDetail::PrepareList()
{
    // A filled SelectSQL marks the table as prepared. Running the rest twice would add the
    // calculated field again and reset the filter and order lines.
    if (!tblMemorize.SelectSQL().isEmpty())
        return;
    tblMemorize.SetName(QStringLiteral("tblMemorize"));
    tblMemorize.SetDatabase(FDatabase);
    tblMemorize.SetTransaction(FTransaction);
    QStringList lines;
    for (const char* line : memorizeSelect)
        lines << QString::fromLatin1(line);
    tblMemorize.SelectSQL() = lines;
    // The type name is not a column of the query; it is worked out for each row from TRANSTYPE,
    // and a null type shows as empty text. Sorting on this column therefore uses TransType itself.
    tblMemorize.AddField<TStringField>(QStringLiteral("sTransType"), 40, TFieldKind::fkCalculated);
    tblMemorize.OnCalcFields = [](TDataSet* ds) {
        TField* type = ds->FindField(QStringLiteral("TRANSTYPE"));
        ds->FieldByName(QStringLiteral("sTransType"))
            ->SetAsString(type && !type->IsNull() ? MemorizedTypeName(type->AsInteger()) : QString());
    };
}

void TdmMemorizeDetail::Connect()
{
    ConnectSession();
    PrepareList();
    // The test of FEvents keeps a repeated Connect from creating and registering a second
    // listener.
    if (IsRegisterEvent && !FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->setObjectName(QStringLiteral("IBEvents1"));
        FEvents->SetDatabase(FDatabase);
        FEvents->SetEvents({QStringLiteral("MEMORIZE_DETAIL")});
        // Without a window the module reads itself again; a list window takes the alert over.
        FEvents->OnEventAlert = [this](TIBEvents*, const QString&, int, bool&) { RunGuarded([this] { RefreshList(); }); };
        // A failure to register is swallowed on purpose, so that it doesn't keep the list from
        // opening.
        try {
            FEvents->RegisterEvents();
        } catch (...) {
            // A list without event notices still lists, filters and deletes.
        }
    }
    RefreshList();
}

void TdmMemorizeDetail::RefreshList()
{
    // Callers may come here without an open transaction or a prepared table, so both are seen to
    // first. The query is closed before its text changes and opened again afterwards, because the
    // new filter takes effect only on opening.
    StartTransaction();
    PrepareList();
    tblMemorize.Close();
    // Bound on every read, since PrepareList sets the transaction only the first time.
    tblMemorize.SetTransaction(FTransaction);
    // Index 2 is the third line, which starts out as 1=1. With only Sales Order on it becomes
    // TransType in ('55'). The line must keep its place, as the order line is addressed by its
    // index too.
    tblMemorize.SelectSQL()[2] = FilterLine();
    tblMemorize.Open();
    if (OnCaption)
        OnCaption(Caption());
}

std::vector<TMemorizedListRow> TdmMemorizeDetail::List()
{
    std::vector<TMemorizedListRow> rows;
    TDataSet& q = tblMemorize;
    if (!q.Active())
        return rows;
    // The walk moves the table's own cursor, so the record number is kept and restored at the end.
    // Record numbers start at 1, which leaves 0 to mean an empty table.
    const int at = q.IsEmpty() ? 0 : q.RecNo();
    for (q.First(); !q.Eof(); q.Next()) {
        TMemorizedListRow r;
        r.Id = q.FieldByName(QStringLiteral("ID"))->AsInteger();
        r.MemorizeNo = q.FieldByName(QStringLiteral("MEMORIZENO"))->AsString();
        r.Description = q.FieldByName(QStringLiteral("DESCRIPTION"))->AsString();
        TField* type = q.FieldByName(QStringLiteral("TRANSTYPE"));
        // A null type is returned as 0, for which the type name is empty.
        r.TransType = type->IsNull() ? 0 : type->AsInteger();
        r.sTransType = MemorizedTypeName(r.TransType);
        rows.push_back(r);
    }
    if (at > 0)
        q.SetRecNo(at);
    else
        q.First();
    return rows;
}

bool TdmMemorizeDetail::HasDeleteRight(int transType)
{
    // A kind without a right of its own can't be deleted by anyone through this check, and the
    // database isn't asked.
    const char* right = DeleteRightOf(transType);
    if (!right)
        return false;
    StartTransaction();
    // The column is one of the program's own right names, never outside text.
    return SelectInteger(*FSQL, QStringLiteral("select coalesce(%1, 0) from USERS where USERID = ?").arg(QLatin1String(right)),
                         {FUserID}) == 1;
}

QStringList TdmMemorizeDetail::ReportFilterLines() const
{
    // No lines means no condition on the report, the counterpart of 1=1 in the list.
    if (AllTypesSelected())
        return {};
    // Each line has the form field#operator#value. With Journal Voucher and Item Adjustment on,
    // the result is MEMORIZEDETAIL.TRANSTYPE#in#(95,125,130), in the order of the switch table and
    // without the quotes BuildTypeList uses. With no type on, the condition compares with -1, as
    // the list does.
    QStringList codes;
    for (int i = 0; i < SwitchCount; ++i) {
        if (!Switches[size_t(i)])
            continue;
        for (int code : mmSwitches[i].Codes)
            if (code)
                codes << QString::number(code);
    }
    if (codes.isEmpty())
        return {QStringLiteral("MEMORIZEDETAIL.TRANSTYPE#=#-1")};
    return {QStringLiteral("MEMORIZEDETAIL.TRANSTYPE#in#(%1)").arg(codes.join(QLatin1Char(',')))};
}

QString TdmMemorizeDetail::Caption() const
{
    return AllTypesSelected() ? MM_CAPTION.Text() : MM_CAPTION.Text() + QLatin1Char(' ') + MM_FILTERED.Text();
}

// Removes the record and its assignments to users as one unit, after asking through
// confirmAssigned if it is assigned to anybody. Both deletes share one transaction, so a refusal
// or an error in either leaves everything as it was.
void TdmMemorizeDetail::DeleteMemorized(int id, const std::function<bool()>& confirmAssigned)
{
    try {
        RunInOwnTransaction(FDatabase, [&](TIBSQL& q) {
            if (SelectExists(q, QStringLiteral("select MemorizeID from Users_MemTrans where MemorizeID = ?"), {id})) {
                // Abort raises, which makes RunInOwnTransaction roll back and ends the delete
                // before anything has been removed.
                if (!confirmAssigned())
                    Abort();
                // The assignments go first, so that none is left pointing to a deleted record. Any
                // database error here is reported as a locked record, while the delete below does
                // so only for a held row and passes other errors on unchanged.
                try {
                    ExecSQLValues(q, QStringLiteral("delete from Users_MemTrans where MemorizeID = ?"), {id});
                } catch (const Exception&) {
                    throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
                }
            }
            try {
                ExecSQLValues(q, QStringLiteral("delete from MemorizeDetail where ID = ?"), {id});
            } catch (const Exception& e) {
                if (IsRowHeldError(e))
                    throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
                throw;
            }
        });
    } catch (...) {
        // An open list is read again after a failure too, since another user may have changed or
        // removed the record. The original error still reaches the caller.
        if (tblMemorize.Active())
            RefreshList();
        throw;
    }
    if (tblMemorize.Active())
        RefreshList();
}

// ====================================================================== the page module

TdmMemorize::TdmMemorize(TIBDatabase* database, int memorizedID) : FDatabase(database)
{
    FTransaction = std::make_unique<TIBTransaction>();
    FTransaction->SetDefaultDatabase(database);
    FTransaction->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    FSQL = std::make_unique<TIBSQL>();
    FSQL->SetDatabase(database);
    FSQL->SetTransaction(FTransaction.get());
    // Raises when the record no longer exists, so no module is created for it. OnLoaded can't be
    // set yet, so the creator has to draw the first record itself.
    Load(memorizedID);
}

TdmMemorize::~TdmMemorize()
{
    // The statement is closed before its transaction ends. Changes saved without a commit are lost
    // here, because an open transaction is rolled back.
    FSQL->Close();
    if (FTransaction->InTransaction())
        FTransaction->Rollback();
}

void TdmMemorize::Load(int id)
{
    // A commit or a rollback in SaveIfChanged ends the transaction, so the next load has to start
    // a new one.
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select MemorizeNo, Description, TransType, MemorizeData from MemorizeDetail where ID = ?"), {id});
    // This test comes before any field is assigned, so the module keeps the record it held when
    // the requested one is gone.
    if (q.Eof()) {
        q.Close();
        throw Exception(MM_DELETED.Text());
    }
    FId = id;
    FNumber = q.Fields(0).AsString();
    FDescription = q.Fields(1).AsString();
    FType = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
    // The bytes are taken out before the statement is closed, since the same statement then serves
    // the lookups for the lines.
    const QByteArray data = q.Fields(3).IsNull() ? QByteArray() : q.Fields(3).AsBytes();
    q.Close();
    FChanged = false;
    FLines.clear();
    // Only the journal voucher, payment and deposit codes are read as voucher snapshots; other
    // kinds are shown with their header and no lines.
    if (!data.isEmpty() && (FType == 95 || FType == 100 || FType == 105)) {
        TVoucherCopy v;
        try {
            v = TVoucherSnapshot::FromBytes(data);
        } catch (...) {
            // A stored snapshot that cannot be read: the page shows the record (its number and
            // description can still be changed) without lines, and says why.
            if (OnLoaded)
                OnLoaded();
            throw;
        }
        for (const TVoucherLineCopy& l : v.Lines) {
            TMemorizedLine line;
            line.GLAccount = l.GLAccount;
            // The account name, like the person number below, is looked up at load time, so the
            // page shows the present name rather than one from the time of memorizing.
            line.AccountName = SelectText(q, QStringLiteral("select AccountName from GLAccnt where GLAccount = ?"), {l.GLAccount});
            line.Amount = l.GLAmount;
            line.Rate = l.Rate;
            // Subsidiary 0 means that the line has no person, and PersonNo stays empty.
            if (l.Subsidiary)
                line.PersonNo = SelectText(q, QStringLiteral("select PersonNo from PersonData where Id = ?"), {l.Subsidiary});
            line.DeptNo = l.DeptNo;
            line.ProjectNo = l.ProjectNo;
            FLines.push_back(line);
        }
    }
    if (OnLoaded)
        OnLoaded();
}

QString TdmMemorize::Caption() const { return Format(QStringLiteral("%s %s"), {MM_CAPTION.Text(), FNumber}); }

QString TdmMemorize::TypeTitle() const
{
    // The document as it was captured: a delivery order is a sales invoice, receive items a
    // purchase invoice, the adjustment kinds one adjustment.
    int code = FType == 60 ? 65 : FType == 135 ? 80 : (FType == 125 || FType == 130) ? 120 : FType;
    // Kinds without a case here, such as project (25) or work order (145), have an empty title
    // even though MemorizedTypeName knows them.
    switch (code) {
    case 55: case 65: case 80: case 95: case 100: case 105: case 110: case 115: case 120: return MemorizedTypeName(code);
    default: return QString();
    }
}

void TdmMemorize::SetMemorizeNo(const QString& number)
{
    // Setting the same number again doesn't mark the record as changed, so moving through records
    // without editing writes nothing.
    if (number == FNumber)
        return;
    // Cut to 30 characters, the same limit as the page's edit field, so callers other than the
    // page keep to it as well.
    FNumber = number.left(30);
    FChanged = true;
}

void TdmMemorize::SetDescription(const QString& text)
{
    if (text == FDescription)
        return;
    // Cut to 256 characters, as in the edit field, and marked as changed only when the text
    // differs.
    FDescription = text.left(256);
    FChanged = true;
}

// Writes the number and description when they were changed. With commit false the update stays
// pending in the open transaction, where later loads of this module see it, and is lost if the
// module is destroyed first. On an error FChanged stays set, so the next call tries again.
void TdmMemorize::SaveIfChanged(bool commit)
{
    if (!FChanged)
        return;
    // The blanks are trimmed before the test, so a number of spaces counts as not entered.
    const QString number = FNumber.trimmed();
    if (number.isEmpty())
        throw Exception(Format(MM_NOT_ENTERED.Text(), {MM_NO.Text()}));
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    try {
        // The record's own ID is left out, otherwise saving a new description under an unchanged
        // number would be refused as a duplicate.
        if (SelectExists(*FSQL, QStringLiteral("select ID from MemorizeDetail where MemorizeNo = ? and ID <> ?"), {number, FId}))
            throw Exception(Format(MM_ALREADY_EXIST.Text(), {MM_NUMBER.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')}));
        // An empty description is stored as null, not as an empty string.
        ExecSQLValues(*FSQL, QStringLiteral("update MemorizeDetail set MemorizeNo = ?, Description = ? where ID = ?"),
                      {number, FDescription.isEmpty() ? QVariant() : QVariant(FDescription), FId});
        if (commit)
            FTransaction->Commit();
    } catch (const Exception& e) {
        // The duplicate number raised above comes through here as well, so the transaction is
        // rolled back for it too. Only a held row gets the message about locking.
        FSQL->Close();
        if (FTransaction->InTransaction())
            FTransaction->Rollback();
        if (IsRowHeldError(e))
            throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
        throw;
    }
    // The trimmed number replaces the typed one only once the update has gone through.
    FNumber = number;
    FChanged = false;
}

void TdmMemorize::Step(const QString& sql)
{
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    // The query gives 0 when there is no neighbour, and then the current record is loaded again.
    // With IDs 3, 7 and 9, Next goes from 7 to 9 and at 9 stays there. The steps follow the ID,
    // not the order shown in the list.
    const int other = SelectInteger(*FSQL, sql, {FId});
    Load(other > 0 ? other : FId);
}

void TdmMemorize::Next(bool commit)
{
    // Saving comes first because Step overwrites the edited fields. If it raises, the page stays
    // on the current record.
    SaveIfChanged(commit);
    Step(QStringLiteral("select coalesce(min(ID), 0) from MemorizeDetail where ID > ?"));
}

void TdmMemorize::Previous(bool commit)
{
    SaveIfChanged(commit);
    // The largest smaller ID is the neighbour: from 7 among 3, 7 and 9 it is 3, and from 3 it is
    // 0, which reloads 3.
    Step(QStringLiteral("select coalesce(max(ID), 0) from MemorizeDetail where ID < ?"));
}

// ====================================================================== the list window

namespace {
// The columns: field, title, width, the list's and the printed list's orders, the sort item.
const TListColumn memorizeColumns[] = {
    {"MEMORIZENO", "Memorize No", 140, "MemorizeNo", "MemorizeNo desc", "MEMORIZEDETAIL.MEMORIZENO",
     "MEMORIZEDETAIL.MEMORIZENO DESC", "Memorize No", "MemorizeNo1"},
    {"DESCRIPTION", "Description", 320, "Description", "Description desc", "MEMORIZEDETAIL.DESCRIPTION",
     "MEMORIZEDETAIL.DESCRIPTION DESC", "Description", "Description1"},
    {"sTransType", "Type", 160, "TransType", "TransType desc", "MEMORIZEDETAIL.TRANSTYPE", "MEMORIZEDETAIL.TRANSTYPE DESC",
     "Type", "Type1"},
};
constinit TResString MM_CLEAR_ALL{"MEMORIZE_CLEAR_ALL", "Clear All"};
constinit TResString MM_CHECK_ALL{"MEMORIZE_CHECK_ALL", "Check All"};
const TResStringGroup MemorizeButtonTexts{&MM_CLEAR_ALL, &MM_CHECK_ALL};
} // namespace

TfrmMemorizeDetails::TfrmMemorizeDetails(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmList(owner), dsMemorize(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmMemorizeDetails"));
    SetDefaultCloseAction(caFree);
    // The module is owned by the window and gets no transaction from outside.
    FModule = new TdmMemorizeDetail(this, database, nullptr, userID);
    // This and ConfirmAssigned are replaceable functions, so a caller can put its own action or
    // answer in place of the defaults.
    OpenNewTransaction = [](int memorizedID, int transType) { OpenNewTransactionByType(memorizedID, transType); };
    ConfirmAssigned = [] {
        return MessageDlg(MM_USED.Text(), TMsgDlgType::mtConfirmation, TMsgDlgButtons(mbYes | mbCancel)) == mrYes;
    };
    for (int i = 0; i < TdmMemorizeDetail::SwitchCount; ++i) {
        QCheckBox* box = AddFilterCheck(TdmMemorizeDetail::SwitchName(i), TdmMemorizeDetail::SwitchCaption(i), true);
        cbTypes[size_t(i)] = box;
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
            // Nothing is read when the module already has this value, so a box that is only being
            // brought in line with its switch doesn't cause another query.
            if (FModule->Switches[size_t(i)] == on)
                return;
            FModule->Switches[size_t(i)] = on;
            RunGuarded([this] { FModule->RefreshList(); });
        });
    }
    btnClearType = AddFilterButton("btnClearType", MM_CLEAR_ALL.Text());
    connect(btnClearType, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnClearTypeClick(); }); });
    FinishFilterPanel();
    SetListColumns(memorizeColumns);
    btnNew->setText(QStringLiteral("&Open"));
    popNew->setText(QStringLiteral("O&pen"));
}

TfrmMemorizeDetails::~TfrmMemorizeDetails()
{
    // The data source is a member of this class and goes before the base class is destroyed, so
    // the grid has to let go of it here.
    DBGrid->SetDataSource(nullptr);
}

void TfrmMemorizeDetails::FormCreate(QObject* sender)
{
    SetCaption(MM_CAPTION.Text());
    // Set before Connect, because Connect reads the list and reports the caption through this
    // function.
    FModule->OnCaption = [this](const QString& caption) {
        // While the list is stale the marker keeps blinking over the new caption.
        if (Timer1->isActive() && Caption() == ProjectResourceString::STR_LISTNEEDREFRESH.Text())
            return;
        SetCaption(caption);
    };
    FModule->Connect();
    dsMemorize->SetDataSet(&FModule->tblMemorize);
    AddListColumns();
    // Index 3 is the order line of the module's SelectSQL, which the grid replaces when sorting.
    // It has to move along if lines are added to the query.
    DBGrid->SetDataSetOrderIdx(3);
    DBGrid->SetDataSource(dsMemorize.get());
    TfrmList::FormCreate(sender);
    KeepBookmark();
    Bookmarks()->SetKeyFields(QStringLiteral("ID"));
    SetFindColumns(QString(), QString(), QString(), QString());
    btnFilterClick();
    SetCaption(FModule->Caption());
}

void TfrmMemorizeDetails::FormShow(QObject* sender)
{
    TfrmList::FormShow(sender);
    FitToTitles();
    DBGrid->setFocus(Qt::OtherFocusReason);
}

// Negative values are raised to 0, so callers can take any ID of 0 or less as no current record.
int TfrmMemorizeDetails::CurrentID() const { return std::max(0, CurrentInt(QStringLiteral("ID"))); }

void TfrmMemorizeDetails::RefreshList()
{
    // The check boxes decide: their state is copied into the switches before the list is read.
    for (int i = 0; i < TdmMemorizeDetail::SwitchCount; ++i)
        FModule->Switches[size_t(i)] = cbTypes[size_t(i)]->isChecked();
    FModule->RefreshList();
}

void TfrmMemorizeDetails::btnClearTypeClick()
{
    // The first press clears every type, the next checks them all again.
    const bool on = !FClearMode;
    FModule->SetAllTypeFilters(on);
    for (QCheckBox* box : cbTypes) {
        // The switches were already set for all types at once, so the toggled handlers must not
        // run for each box.
        const QSignalBlocker block(box);
        box->setChecked(on);
    }
    // The flag tells what the next press does. When it is true, a press unticks all boxes, sets it
    // to false and shows Check All; the press after that ticks them again and shows Clear All.
    FClearMode = !FClearMode;
    btnClearType->setText(FClearMode ? MM_CLEAR_ALL.Text() : MM_CHECK_ALL.Text());
}

// This button is labelled Open in this window: it starts a new document from the current memorized
// record instead of adding a record to the list.
void TfrmMemorizeDetails::btnNewClick()
{
    const int id = CurrentID();
    if (id <= 0)
        return;
    if (OpenNewTransaction)
        OpenNewTransaction(id, CurrentInt(QStringLiteral("TRANSTYPE")));
}

void TfrmMemorizeDetails::btnEditClick()
{
    TfrmList::btnEditClick();
    const int id = CurrentID();
    if (id <= 0)
        return;
    OpenPage(QStringLiteral("TShowPage_Memorize"), id);
}

void TfrmMemorizeDetails::btnDeleteClick()
{
    const int id = CurrentID();
    if (id <= 0)
        return;
    // The right is checked before the user is asked, so nobody confirms a delete that would then
    // be refused.
    if (!FModule->HasDeleteRight(CurrentInt(QStringLiteral("TRANSTYPE"))))
        throw Exception(ProjectResourceString::MSG_NOTALLOW_DELETE.Text());
    AskDelete(MM_CAPTION.Text() + QStringLiteral(" '") + CurrentText(QStringLiteral("MEMORIZENO")) + QLatin1Char('\''));
    // The result of the question above isn't tested, so the delete runs whenever AskDelete
    // returns. With ConfirmAssigned unset, a record assigned to users isn't deleted.
    FModule->DeleteMemorized(id, [this] { return ConfirmAssigned && ConfirmAssigned(); });
}

void TfrmMemorizeDetails::popRefreshClick()
{
    TfrmList::popRefreshClick();
    FModule->RefreshList();
}

void TfrmMemorizeDetails::btnPrintClick() { PrintList(); }

void TfrmMemorizeDetails::PrintList()
{
    // The report gets the type filter as conditions of its own rather than the rows of the grid.
    PreviewListReport(QStringLiteral("TNvxReportMemorizeDetailList"), FModule->ReportFilterLines());
}

// ====================================================================== the page

TfrmMemorize::TfrmMemorize(QWidget* owner, TIBDatabase* database, int memorizedID) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmMemorize"));
    SetKeyPreview(true);
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    const auto tool = [&](const char* name, const QString& caption) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        // A click on these buttons leaves the focus in the edit field, so the handlers can't rely
        // on the field being left and call ApplyHeader themselves.
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
        return b;
    };
    Previousbutton = tool("Previousbutton", QStringLiteral("Previous"));
    Previousbutton->setIcon(ThemeIcon(QStringLiteral("go-previous"), QStyle::SP_ArrowBack));
    Previousbutton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    NextButton = tool("NextButton", QStringLiteral("Next"));
    NextButton->setIcon(ThemeIcon(QStringLiteral("go-next"), QStyle::SP_ArrowForward));
    NextButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addStretch(1);
    root->addLayout(bar);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    root->addWidget(lblTitle);
    auto* form = new QFormLayout;
    edtMemorizeNo = new QLineEdit(this);
    edtMemorizeNo->setObjectName(QStringLiteral("edtMemorizeNo"));
    edtMemorizeNo->setMaxLength(30);
    form->addRow(MM_NO.Text(), edtMemorizeNo);
    edtDescription = new QLineEdit(this);
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    edtDescription->setMaxLength(256);
    form->addRow(MM_DESCRIPTION.Text(), edtDescription);
    root->addLayout(form);
    gridJVDet = new QTableWidget(0, 7, this);
    gridJVDet->setObjectName(QStringLiteral("gridJVDet"));
    gridJVDet->setHorizontalHeaderLabels({QStringLiteral("Account"), QStringLiteral("Account Name"), QStringLiteral("Debit"),
                                          QStringLiteral("Credit"), QStringLiteral("Amount"), QStringLiteral("Dept"),
                                          QStringLiteral("Project")});
    gridJVDet->verticalHeader()->setVisible(false);
    gridJVDet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    root->addWidget(gridJVDet, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    btnSaveClose = new QPushButton(QStringLiteral("Save && Close"), this);
    btnSaveClose->setObjectName(QStringLiteral("btnSaveClose"));
    // Enter in an edit field of the dialog must not trigger this button or the next one by way of
    // auto default.
    btnSaveClose->setAutoDefault(false);
    buttonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
    buttonCancel->setAutoDefault(false);
    buttonCancel->setProperty("Cancel", true);
    bottom->addWidget(btnSaveClose);
    bottom->addWidget(buttonCancel);
    root->addLayout(bottom);
    resize(720, 420);
    FModule = std::make_unique<TdmMemorize>(database, memorizedID);
    // The module loaded its first record in its constructor, before this function was set, hence
    // the direct call that follows. Later loads draw themselves.
    FModule->OnLoaded = [this] { ShowMemorized(); };
    ShowMemorized();
    connect(btnSaveClose, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            // The typed text reaches the module only here. An error in saving skips Close, so the
            // page stays open with the input kept.
            ApplyHeader();
            FModule->SaveIfChanged(true);
            Close();
        });
    });
    // Closes without ApplyHeader, so text typed since the last load is dropped.
    connect(buttonCancel, &QPushButton::clicked, this, [this] { Close(); });
    connect(Previousbutton, &QToolButton::clicked, this, [this] {
        RunGuarded([this] {
            // The edits are handed over and committed before the move; a missing or duplicate
            // number therefore keeps the page on this record.
            ApplyHeader();
            FModule->Previous(true);
        });
    });
    connect(NextButton, &QToolButton::clicked, this, [this] {
        RunGuarded([this] {
            ApplyHeader();
            FModule->Next(true);
        });
    });
}

TfrmMemorize::~TfrmMemorize() = default;

void TfrmMemorize::ApplyHeader()
{
    // Trimmed here so that blanks around an otherwise unchanged number don't mark the record as
    // changed.
    FModule->SetMemorizeNo(edtMemorizeNo->text().trimmed());
    FModule->SetDescription(edtDescription->text());
}

void TfrmMemorize::ShowMemorized()
{
    edtMemorizeNo->setText(FModule->MemorizeNo());
    edtDescription->setText(FModule->Description());
    lblTitle->setText(FModule->TypeTitle());
    SetCaption(FModule->Caption());
    // A journal voucher shows Debit and Credit (columns 2 and 3); other kinds show the single
    // signed Amount (column 4) instead.
    const bool journal = FModule->TransType() == 95;
    gridJVDet->setColumnHidden(2, !journal);
    gridJVDet->setColumnHidden(3, !journal);
    gridJVDet->setColumnHidden(4, journal);
    const auto& lines = FModule->Lines();
    gridJVDet->setRowCount(int(lines.size()));
    for (int i = 0; i < int(lines.size()); ++i) {
        const TMemorizedLine& l = lines[size_t(i)];
        const Currency zero;
        // All three money cells are filled whatever the kind, and the hidden columns settle which
        // are seen. An amount of 150 goes to Debit, -150 appears as 150 under Credit, and zero
        // leaves both empty.
        const QStringList cells{l.GLAccount, l.AccountName, l.Amount > zero ? mmMoney(l.Amount) : QString(),
                                l.Amount < zero ? mmMoney(-l.Amount) : QString(), mmMoney(l.Amount), l.DeptNo, l.ProjectNo};
        for (int c = 0; c < cells.size(); ++c)
            gridJVDet->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
}

void TfrmMemorize::FormClose(QObject* sender, TCloseAction& action)
{
    TAnchestorForm::FormClose(sender, action);
    // Set after the base class so that its choice doesn't stand. Freeing the page also destroys
    // the module, which rolls back a transaction still open.
    action = caFree;
}

void TfrmMemorize::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    // Ctrl+S takes the same path as the button, and only while the button is enabled. Setting the
    // key to 0 marks it as handled before the click, which may close the page.
    if (key == Qt::Key_S && shift == Qt::ControlModifier && btnSaveClose->isEnabled()) {
        key = 0;
        btnSaveClose->click();
    }
}
