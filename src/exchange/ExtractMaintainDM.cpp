/*
 * Lists the registrations of TRANSHISTORY for a filter, exports the checked ones to a file,
 * imports a file, and reads the log of earlier runs. LoadUserNames comes first, because the
 * default filter and LoadHistory both use its list; LoadHistory then fills FRows, on which
 * CheckAll, HasCheckedRows and ExportSelected work. SetFileName has to precede an export or
 * import. The queries here share one statement, FSQL, in FTransaction, so a result is read out and
 * closed before the next query, while the history object works in a second transaction.
 */
#include "exchange/ExtractMaintainDM.h"
#include "exchange/ExchangePassword.h"
#include "exchange/ExchangeText.h"

#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "model/NvObject.h"
#include "model/table/NvCustomObject.h"
#include "ui/ShowPage.h"
#include "model/xml/NvXMLDocument.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"

#include <QtCore/QFileInfo>
#include <algorithm>

namespace {

// A kind's caption, and the page that opens its records: by the record's ID, or by its number
// (accounts and items).
struct TTypeCaption {
    // The value found in TRANSHISTORY.TRANSTYPE.
    int Code;
    // A pointer to the text resource: Text() is called when a caption is wanted, not when this
    // table is built.
    const TResString* Caption;
    // The name under which the window is looked up in the show-page registry; empty for a kind
    // that opens none.
    const char* Page;
    bool ByNumber = false;
};

// A code missing here has no caption and no window. Codes 15 and 16 share a caption but open
// different pages, and LoadHistory lists 16 whenever 15 is chosen.
const TTypeCaption TypeCaptions[] = {
    {0, &ExchangeText::STR_TT_CURRENCY, "TShowPage_Currency"},
    {5, &ExchangeText::STR_TT_COMMISSION_RANGE, "TShowPage_ComissionRange"},
    {10, &ExchangeText::STR_TT_ACCOUNT, "TShowPage_ChartOfAccount", true},
    {15, &ExchangeText::STR_TT_ITEM, "TShowPage_Item", true},
    {16, &ExchangeText::STR_TT_ITEM, "TShowPage_ItemGroup", true},
    {20, &ExchangeText::STR_TT_PRICE_ADJUSTMENT, "TShowPage_MaterialStdCost"},
    {30, &ExchangeText::STR_TT_SALESMAN, "TShowPage_Salesman"},
    {35, &ExchangeText::STR_TT_CUSTOMER_TYPE, "TShowPage_CustomerType"},
    {40, &ExchangeText::STR_TT_TAX, "TShowPage_Tax"},
    {45, &ExchangeText::STR_TT_CUSTOMER, "TShowPage_Customer"},
    {50, &ExchangeText::STR_TT_VENDOR, "TShowPage_Vendor"},
    {55, &ExchangeText::STR_TT_SALES_ORDER, "TShowPage_SalesOrder"},
    {60, &ExchangeText::STR_TT_DELIVERY_ORDER, "TShowPage_DeliveryOrder"},
    {65, &ExchangeText::STR_TT_SALES_INVOICE, "TShowPage_SalesInvoice"},
    {70, &ExchangeText::STR_TT_SALES_RECEIPT, "TShowPage_CustReceipt"},
    {75, &ExchangeText::STR_TT_SALES_RETURN, "TShowPage_SalesReturn"},
    {79, &ExchangeText::STR_TT_REQUISITION, "TShowPage_Requisition"},
    {80, &ExchangeText::STR_TT_PURCHASE_INVOICE, "TShowPage_PurchaseInvoice"},
    {85, &ExchangeText::STR_TT_PURCHASE_PAYMENT, "TShowPage_VendorPayment"},
    {90, &ExchangeText::STR_TT_PURCHASE_RETURN, "TShowPage_PurchaseReturn"},
    {95, &ExchangeText::STR_TT_JOURNAL_VOUCHER, "TShowPage_JournalVoucher"},
    {100, &ExchangeText::STR_TT_PAYMENT, "TShowPage_OtherPayment"},
    {105, &ExchangeText::STR_TT_DEPOSIT, "TShowPage_OtherDeposit"},
    {110, &ExchangeText::STR_TT_PURCHASE_ORDER, "TShowPage_PurchaseOrder"},
    {115, &ExchangeText::STR_TT_JOB_COSTING, "TShowPage_JobCosting"},
    // A roll-over is its voucher or adjustment: no window of its own.
    {116, &ExchangeText::STR_TT_ROLL_OVER, ""},
    {120, &ExchangeText::STR_TT_ITEM_ADJUSTMENT, "TShowPage_InventoryAdjustment"},
    {135, &ExchangeText::STR_TT_RECEIVE_ITEMS, "TShowPage_ReceiptItem"},
    {165, &ExchangeText::STR_TT_ITEM_TRANSFER, "TShowPage_StockTransfer"},
};

// Returns null for an unknown code, which the callers turn into an empty text.
const TTypeCaption* TypeOf(int code)
{
    for (const TTypeCaption& t : TypeCaptions)
        if (t.Code == code)
            return &t;
    return nullptr;
}

// Gives year-month-day without padding, so 5 March 2024 becomes 2024-3-5, and drops the time of
// day. The result is bound as a date parameter in LoadHistory.
QString DateText(TDateTime d)
{
    const QDate date = d.ToQDateTime().date();
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

} // namespace

// Sets up two transactions, one for the queries and managers here and one for the history object,
// so the two can be committed apart. FContext and FHistory must exist before the export and import
// managers, which are built on them.
TdmExtractData::TdmExtractData(TIBDatabase* database, int userID) : FDatabase(database), FUserID(userID)
{
    const auto transaction = [database] {
        auto t = std::make_unique<TIBTransaction>();
        t->SetDefaultDatabase(database);
        // Read committed lets later queries see what others have committed meanwhile; nowait makes
        // a lock conflict fail at once instead of blocking the window.
        t->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        return t;
    };
    FTransaction = transaction();
    FHistoryTransaction = transaction();
    FTransaction->StartTransaction();
    FSQL = std::make_unique<TIBSQL>();
    FSQL->SetDatabase(database);
    FSQL->SetTransaction(FTransaction.get());
    FContext = {database, FTransaction.get(), nullptr, userID};
    FHistory = std::make_unique<TNvExportImportObject>(database, FHistoryTransaction.get(), userID, true);
    FExport = std::make_unique<TNvExportManager>(FContext, *FHistory);
    FImport = std::make_unique<TNvImportManager>(FContext, *FHistory, true);
}

TdmExtractData::~TdmExtractData()
{
    // The managers were given a reference to FHistory, so they go before it, and all three go
    // before the transactions are rolled back. Whatever was not committed by then is lost.
    FImport.reset();
    FExport.reset();
    FHistory.reset();
    for (TIBTransaction* t : {FTransaction.get(), FHistoryTransaction.get()})
        if (t->InTransaction())
            t->Rollback();
}

// An unknown code gives an empty caption. LoadErrorLog relies on this when it passes -1 for an
// element of no registered class.
QString TdmExtractData::GetTransTypeCaption(int code)
{
    const TTypeCaption* type = TypeOf(code);
    return type ? type->Caption->Text() : QString();
}

QString TdmExtractData::TransactionPage(int code)
{
    const TTypeCaption* type = TypeOf(code);
    return type ? QString::fromLatin1(type->Page) : QString();
}

// Returns what a page needs to find the record: the number for accounts and items, otherwise the
// primary key. An empty result means there is nothing to open, as for a deletion (status 2) or a
// record no longer in its table.
QString TdmExtractData::RecordKeyOf(const TExtractRow& row)
{
    const TTypeCaption* type = TypeOf(row.IndexTransType);
    if (!type || row.IndexStatus == 2)
        return QString();
    if (type->ByNumber)
        return row.Reference.trimmed();
    // The record the registration stands for, by the key of its table.
    const TNvClassInfo* cls = TRegisterObject::Instance().FindClassByTransactionType(row.IndexTransType);
    // An instance is created only to ask its table and key field names. A class that is not a
    // table object, or that leaves either name empty, yields no key.
    std::unique_ptr<TNvObject> created = cls ? cls->Create() : nullptr;
    auto* table = dynamic_cast<TNvCustomObjectTable*>(created.get());
    if (!table || table->GetTableName().isEmpty() || table->GetKeyFieldName().isEmpty())
        return QString();
    // Names of tables and fields cannot be bound as parameters, so they are put into the text; the
    // transaction ID is bound.
    const Variant key = SelectValue(*FSQL, QStringLiteral("select %1 from %2 where TRANSACTIONID = ?").arg(table->GetKeyFieldName(), table->GetTableName()),
                                    {row.TransactionID});
    return key.isNull() ? QString() : QString::number(key.toLongLong());
}

// Tests in this order: a kind without a page returns silently, a page that is not registered
// raises, and a record that cannot be found raises with its reference.
void TdmExtractData::OpenSelectedTransaction(const TExtractRow& row)
{
    const QString page = TransactionPage(row.IndexTransType);
    // The kinds of production open nothing.
    if (page.isEmpty())
        return;
    const QString caption = GetTransTypeCaption(row.IndexTransType);
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry || registry->IndexOf(page) < 0)
        throw Exception(Format(ExchangeText::STR_NO_WINDOW.Text(), {caption}));
    const QString key = RecordKeyOf(row);
    if (key.isEmpty())
        throw Exception(Format(ExchangeText::STR_RECORD_GONE.Text(), {caption, row.Reference}));
    // The parameters are cleared before the key is set, so that nothing left by an earlier opening
    // goes to this page.
    registry->ClearParams();
    registry->SetIDText(key);
    registry->ShowPage(page);
}

// Users of level 0 and above come first, then those of level -1, each group sorted by name.
// LoadHistory compares the size of this list with the filter's to tell whether everyone was
// chosen.
void TdmExtractData::LoadUserNames()
{
    FAllUserNames.clear();
    for (const char* level : {"UserLevel > -1", "UserLevel = -1"}) {
        ExecSQLValues(*FSQL, QStringLiteral("select USERNAME from USERS where USERID > -1 and %1 order by USERNAME").arg(QLatin1String(level)));
        for (; !FSQL->Eof(); FSQL->Next())
            FAllUserNames << FSQL->Fields(0).AsString().trimmed();
        FSQL->Close();
    }
}

// Builds the conditions one by one, joins them with "and" and replaces FRows with the result.
// Check marks set on the former rows are gone afterwards.
void TdmExtractData::LoadHistory(const TExtractFilter& filter)
{
    // Every value goes in as a parameter; the lists start with a value that matches nothing.
    QStringList where;
    // Dates and user names are bound in the order their question marks appear in the SQL: source
    // dates, created dates, names. A new condition with a parameter must add its value at the same
    // position. The codes are integers and are joined in as digits.
    QVariantList values;
    // A registration without a branch was made in this file: it counts as the own branch's.
    QStringList branches{QStringLiteral("-1")};
    if (filter.OwnBranch)
        branches << QStringLiteral("0");
    // With own branch 3, other branches 4 and 7, and only OwnBranch set, the list becomes -1,0,3;
    // with only OtherBranches set it becomes -1,4,7.
    ExecSQLValues(*FSQL, QStringLiteral("select BRANCHCODEID, ISNATIVE from BRANCHCODES"));
    for (; !FSQL->Eof(); FSQL->Next()) {
        const bool native = FSQL->Fields(1).AsVariant().toInt() == 1;
        if ((native && filter.OwnBranch) || (!native && filter.OtherBranches))
            branches << QString::number(FSQL->Fields(0).AsVariant().toInt());
    }
    FSQL->Close();
    where << QStringLiteral("coalesce(a.BRANCHCODEID, 0) in (%1)").arg(branches.join(u','));
    QStringList states{QStringLiteral("-2")};
    if (filter.StateNone)
        states << QStringLiteral("-1");
    // The exported choice takes in states 0, 1 and 2, of which HistoryStateCaption names only 0.
    if (filter.StateExported)
        states << QStringLiteral("0") << QStringLiteral("1") << QStringLiteral("2");
    where << QStringLiteral("a.HISTORYSTATE in (%1)").arg(states.join(u','));
    QStringList statuses{QStringLiteral("-1")};
    if (filter.StatusInserted)
        statuses << QStringLiteral("1");
    if (filter.StatusDeleted)
        statuses << QStringLiteral("2");
    where << QStringLiteral("a.STATUS in (%1)").arg(statuses.join(u','));
    QStringList types{QStringLiteral("-10")};
    for (int t : filter.Types) {
        types << QString::number(t);
        // Code 16 has no choice of its own in the filter: it bears the same caption as 15 and
        // follows it.
        if (t == 15)
            types << QStringLiteral("16");
    }
    where << QStringLiteral("a.TRANSTYPE in (%1)").arg(types.join(u','));
    // A row without a source date is judged by the day it was created. The same range is therefore
    // tested twice, which is why four values are bound. Both ends are included.
    if (filter.FilterSourceDate) {
        where << QStringLiteral("((v.SOURCEDATE >= ? and v.SOURCEDATE <= ?) or (v.SOURCEDATE is null and cast(a.CREATEDTIME as date) "
                                ">= ? and cast(a.CREATEDTIME as date) <= ?))");
        values << DateText(filter.SourceFrom) << DateText(filter.SourceTo) << DateText(filter.SourceFrom) << DateText(filter.SourceTo);
    }
    // The cast drops the time, so a row created at 17:40 on the last day still falls within the
    // range.
    if (filter.FilterCreatedDate) {
        where << QStringLiteral("cast(a.CREATEDTIME as date) >= ? and cast(a.CREATEDTIME as date) <= ?");
        values << DateText(filter.CreatedFrom) << DateText(filter.CreatedTo);
    }
    QStringList users;
    for (const QString& name : filter.UserNames) {
        users << QStringLiteral("?");
        values << name;
    }
    // Without chosen names a list is still written, because "in ()" is not valid SQL. When at
    // least as many names are chosen as LoadUserNames found, rows with no user are listed too; a
    // narrower choice leaves them out.
    const QString userList = users.isEmpty() ? QStringLiteral("s.USERNAME in ('')") : QStringLiteral("s.USERNAME in (%1)").arg(users.join(u','));
    where << (filter.UserNames.size() >= FAllUserNames.size() && !FAllUserNames.isEmpty()
                  ? QStringLiteral("(a.USERID is null or %1)").arg(userList)
                  : userList);
    // A deletion is listed once the record it deletes was sent; a record a deletion names is not.
    where << QStringLiteral("(a.STATUS <> 2 or exists (select 1 from TRANSHISTORY c where c.TRANSACTIONID = a.DEL_TRANSACTIONID and "
                            "c.STATUS = 1 and c.HISTORYSTATE > -1))");
    where << QStringLiteral("not exists (select 1 from TRANSHISTORY d where d.DEL_TRANSACTIONID = a.TRANSACTIONID and d.STATUS = 2 "
                            "and d.TRANSHISTORYID <> a.TRANSHISTORYID and a.STATUS = 1)");
    where << QStringLiteral("(coalesce(v.SOURCENO, '') <> '' or coalesce(a.REFERENCE, '') <> '')");
    // The outer joins keep registrations that have no branch, source document or user. The columns
    // are read by position below, so one added in the middle shifts the Fields numbers. A missing
    // branch counts as native through the coalesce.
    ExecSQLValues(*FSQL,
                  QStringLiteral("select a.TRANSHISTORYID, a.TRANSACTIONID, v.SOURCENO, v.SOURCEDATE, a.TRANSTYPE, a.BRANCHCODEID, "
                                 "b.BRANCHCODE, a.HISTORYMESSAGE, a.REFERENCE, a.DEL_TRANSACTIONID, a.HISTORYSTATE, a.STATUS, "
                                 "a.LFT, s.USERNAME, a.CREATEDTIME, coalesce(b.ISNATIVE, 1) from TRANSHISTORY a left outer join BRANCHCODES b on b.BRANCHCODEID = "
                                 "a.BRANCHCODEID left outer join GET_SOURCENO_TRANSHISTORY(a.TRANSTYPE, a.TRANSACTIONID) v on "
                                 "a.TRANSTYPE = v.TXTYPE and a.TRANSACTIONID = v.TRANSACTIONID left outer join USERS s on s.USERID "
                                 "= a.USERID where %1 order by a.TRANSACTIONID desc, a.TRANSHISTORYID desc")
                      .arg(where.join(QLatin1String(" and "))),
                  values);
    // The old rows are dropped only after the query has run, so one that raises leaves the former
    // list in place.
    FRows.clear();
    for (; !FSQL->Eof(); FSQL->Next()) {
        TExtractRow r;
        r.TransHistoryID = FSQL->Fields(0).AsVariant().toInt();
        r.TransactionID = FSQL->Fields(1).AsVariant().toInt();
        r.SourceNo = FSQL->Fields(2).AsString().trimmed();
        r.IndexTransType = FSQL->Fields(4).AsVariant().toInt();
        r.TransactionType = GetTransTypeCaption(r.IndexTransType);
        r.BranchCodeID = FSQL->Fields(5).AsVariant().toInt();
        r.BranchCode = FSQL->Fields(6).AsString().trimmed();
        r.HistoryMessage = FSQL->Fields(7).AsString();
        // The document's own number wins, and the reference stored with the registration stands in
        // when there is none. The last condition above ensures that one of the two is filled.
        // Export and RecordKeyOf use this value.
        r.Reference = r.SourceNo.isEmpty() ? FSQL->Fields(8).AsString().trimmed() : r.SourceNo;
        r.DelTransactionID = FSQL->Fields(9).AsVariant().toInt();
        r.IndexStatusHist = FSQL->Fields(10).AsVariant().toInt();
        r.IndexStatus = FSQL->Fields(11).AsVariant().toInt();
        r.LeftNode = FSQL->Fields(12).AsVariant().toInt();
        r.UserName = FSQL->Fields(13).AsString().trimmed();
        // A null date leaves the row's member at its initial value.
        if (!FSQL->Fields(3).IsNull())
            r.SourceDate = FSQL->Fields(3).AsDateTime();
        if (!FSQL->Fields(14).IsNull())
            r.CreatedTime = FSQL->Fields(14).AsDateTime();
        r.Native = FSQL->Fields(15).AsVariant().toInt() == 1;
        FRows.push_back(r);
    }
    FSQL->Close();
}

void TdmExtractData::CheckAll(bool uncheck)
{
    for (TExtractRow& r : FRows)
        r.ExtractChecked = !uncheck;
}

// An empty list gives false without raising; the exception is for a list with rows of which none
// is checked.
bool TdmExtractData::HasCheckedRows(bool raiseIfNone) const
{
    if (FRows.empty())
        return false;
    if (std::any_of(FRows.begin(), FRows.end(), [](const TExtractRow& r) { return r.ExtractChecked; }))
        return true;
    if (raiseIfNone)
        throw Exception(ExchangeText::STR_NOTHING_TO_EXTRACT.Text());
    return false;
}

// Refuses a blank name and one that ends in a folder separator, since that has no file part. A
// name without a suffix gets one: "march" becomes "march.XML", while "march.dat" stays. A refused
// name leaves the former FFileName unchanged.
void TdmExtractData::SetFileName(const QString& name)
{
    const QString trimmed = name.trimmed();
    const QFileInfo info(trimmed);
    if (trimmed.isEmpty() || info.fileName().isEmpty())
        throw Exception(Format(ProjectResourceString::MSG_ERROR_EMPTY.Text(), {ExchangeText::STR_FILE_NAME.Text()}));
    FFileName = info.suffix().isEmpty() ? trimmed + QStringLiteral(".XML") : trimmed;
}

// Hands the checked rows to the export manager, deletions before everything else, and writes the
// file set by SetFileName.
void TdmExtractData::ExportSelected()
{
    HasCheckedRows(true);
    THistoryData& data = FExport->HistoryData;
    // The manager lives as long as this module, so items of an earlier export would otherwise be
    // written again.
    data.Clear();
    std::vector<const TExtractRow*> deletions, others;
    // The lists hold pointers into FRows, which must not grow or shrink until the items are copied
    // into data.
    for (const TExtractRow& r : FRows)
        if (r.ExtractChecked)
            (r.IndexStatus == 2 ? deletions : others).push_back(&r);
    std::sort(deletions.begin(), deletions.end(), [](auto* a, auto* b) { return a->TransactionID < b->TransactionID; });
    // Orders by LeftNode and, where equal, by transaction ID: node 5 with ID 20, node 2 with ID 31
    // and node 5 with ID 12 leave as 31, 12, 20. The tie-break keeps the order the same on each
    // run.
    std::sort(others.begin(), others.end(), [](auto* a, auto* b) {
        return a->LeftNode != b->LeftNode ? a->LeftNode < b->LeftNode : a->TransactionID < b->TransactionID;
    });
    for (const auto* list : {&deletions, &others})
        for (const TExtractRow* r : *list) {
            THistoryItem item;
            item.TransactionID = r->TransactionID;
            item.BranchCodeID = r->BranchCodeID;
            item.SourceNo = r->Reference;
            item.TransType = r->IndexTransType;
            item.SetIndexStatus(r->IndexStatus);
            item.DelTransactionID = r->DelTransactionID;
            data.Add(item);
        }
    // Read afresh for each export, so a password saved in the preferences meanwhile is the one
    // used.
    FExport->Password = exchange::ReadExchangePassword(*FSQL);
    FExport->ExportToFile(FFileName);
    // Reached only when the export did not raise; after a failure the marks stay, and it can be
    // tried again.
    CheckAll(true);
}

// Uses the file set by SetFileName and the currently stored password, and passes the manager's
// result on.
bool TdmExtractData::ImportFile()
{
    FImport->Password = exchange::ReadExchangePassword(*FSQL);
    return FImport->ImportFile(FFileName);
}

QString TdmExtractData::HistoryStateCaption(int state)
{
    return state == 0 ? ExchangeText::STR_STATE_EXPORTED.Text() : QString();
}

QString TdmExtractData::SourceStatusCaption(int status)
{
    if (status == 1)
        return ExchangeText::STR_STATUS_INSERTED.Text();
    if (status == 2)
        return ExchangeText::STR_STATUS_DELETED.Text();
    return QString();
}

// Recasts a stored result in one wording, whichever of the two languages it was written in: both
// "3 success, 2 fail" and "3 sukses, 2 gagal" become "3 success, 2 fail". A blank message stays
// blank.
QString TdmExtractData::ImportMessageCaption(const QString& message)
{
    if (message.trimmed().isEmpty())
        return QString();
    const QString lower = message.toLower();
    // A count that cannot be read remains -1 and is shown as -1, which sets it apart from a true
    // 0.
    int success = -1, fail = -1;
    const auto count = [](const QString& text) {
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        return ok ? n : -1;
    };
    // Takes the number between the first comma and the given word. In "3 success, 2 fail" the
    // comma is at 9 and " fail" at 12, so the two characters from 10 are cut out and trimmed to 2.
    const auto between = [&](const QString& end) {
        const int comma = lower.indexOf(u',');
        const int stop = lower.indexOf(end, comma + 1);
        return comma < 0 || stop < 0 ? -1 : count(message.mid(comma + 1, stop - comma - 1));
    };
    if (lower.contains(QLatin1String(" success,"))) {
        success = count(message.left(lower.indexOf(QLatin1String(" success,"))));
        fail = between(QStringLiteral(" fail"));
    } else if (lower.contains(QLatin1String("sukses,"))) {
        success = count(message.left(lower.indexOf(QLatin1String(" sukses,"))));
        fail = between(QStringLiteral(" gagal"));
    }
    return Format(QStringLiteral("%d success, %d fail"), {success, fail});
}

// Sets both date ranges from the first of this month to today, so on 17 May they run from 1 to 17
// May. Choosing all user names also lets in rows without a user, provided LoadUserNames ran
// before.
void TdmExtractData::SetDefaultFilter(TExtractFilter& filter) const
{
    const QDate today = QDate::currentDate();
    filter.CreatedFrom = filter.SourceFrom = TDateTime::FromQDate(QDate(today.year(), today.month(), 1));
    filter.CreatedTo = filter.SourceTo = TDateTime::FromQDate(today);
    filter.OwnBranch = true;
    filter.OtherBranches = false;
    filter.StateNone = true;
    filter.StateExported = false;
    filter.StatusInserted = filter.StatusDeleted = true;
    filter.UserNames = FAllUserNames;
    // The sales documents, journal vouchers, other payments and deposits; master records and
    // purchases have to be chosen by hand. The order has no effect, as LoadHistory puts the codes
    // into an "in" list.
    filter.Types = {55, 65, 60, 75, 70, 95, 100, 105};
}

void TdmExtractData::CheckExportRight()
{
    CheckAnyUserRight({"EXTRACTDATA"});
}

void TdmExtractData::CheckImportRight()
{
    CheckAnyUserRight({"IMPORTDATA"});
}

// Lists the runs, newest first. For the two stored documents only their presence is selected, so
// their contents are not fetched for the list.
std::vector<TEximRun> TdmExtractData::LoadExportImportHist()
{
    std::vector<TEximRun> runs;
    ExecSQLValues(*FSQL, QStringLiteral("select e.EXIMID, e.EXIMNAME, e.EXIMDATE, e.EXIMTIME, u.USERNAME, e.STATUSHIST, "
                                        "e.XMLSOURCE is not null, e.XMLACK is not null, e.IMPORTMESSAGE from EXPORTIMPORTHIST e "
                                        "left outer join USERS u on u.USERID = e.USERID order by e.EXIMID desc"));
    for (; !FSQL->Eof(); FSQL->Next()) {
        TEximRun r;
        r.EximID = FSQL->Fields(0).AsVariant().toInt();
        r.EximName = FSQL->Fields(1).AsString().trimmed();
        if (!FSQL->Fields(2).IsNull())
            r.EximDate = FSQL->Fields(2).AsDateTime().ToQDate();
        if (!FSQL->Fields(3).IsNull())
            r.EximTime = FSQL->Fields(3).AsDateTime().ToQDateTime().time();
        r.UserName = FSQL->Fields(4).AsString().trimmed();
        r.StatusHist = FSQL->Fields(5).AsVariant().toInt();
        r.HasSource = FSQL->Fields(6).AsVariant().toBool();
        r.HasAck = FSQL->Fields(7).AsVariant().toBool();
        r.ImportMessage = FSQL->Fields(8).AsString().trimmed();
        runs.push_back(r);
    }
    FSQL->Close();
    // Commits but keeps the transaction active, so the next query through FSQL needs no new start.
    FTransaction->CommitRetaining();
    return runs;
}

namespace {

// The element's child of one of the names, in any letter case.
QString ChildText(const TNvXMLNode& element, const QString& name)
{
    // The first match wins, and an element without such a child gives an empty text.
    for (int i = 0; i < element.ChildCount(); ++i)
        if (element.Child(i)->LocalName().compare(name, Qt::CaseInsensitive) == 0)
            return element.Child(i)->Text().trimmed();
    return QString();
}

// Picks the child element that identifies a record of the given kind, since the kinds name it
// differently. Document codes from 55 to 165 share InvoiceNo; other codes, including the -1 of an
// unknown element, give an empty text.
QString LogSourceNumber(const TNvXMLNode& element, int code)
{
    switch (code) {
    case 0: return ChildText(element, QStringLiteral("CurrencyName"));
    case 5: return ChildText(element, QStringLiteral("Code"));
    case 10: return ChildText(element, QStringLiteral("AccountNo"));
    case 15:
    case 16: return ChildText(element, QStringLiteral("ItemNo"));
    case 20: return ChildText(element, QStringLiteral("StandardNo"));
    case 30: return ChildText(element, QStringLiteral("FirstName")) + u' ' + ChildText(element, QStringLiteral("LastName"));
    case 35: return ChildText(element, QStringLiteral("TypeName"));
    case 40: return ChildText(element, QStringLiteral("TaxCode"));
    case 45:
    case 50: return ChildText(element, QStringLiteral("PersonNo"));
    default: return code >= 55 && code <= 165 ? ChildText(element, QStringLiteral("InvoiceNo")) : QString();
    }
}

} // namespace

// Reads the messages back from the source document stored with a run, one row per transaction
// element, successful ones included. A run without a stored document gives an empty list. The
// document has to stay alive through the loop, because the elements belong to it.
std::vector<TErrorLogRow> TdmExtractData::LoadErrorLog(int eximID)
{
    std::vector<TErrorLogRow> rows;
    std::unique_ptr<TNvXMLDocument> document = FHistory->LoadSourceDocument(eximID);
    if (!document)
        return rows;
    TXMLTRANSACTIONSType list = GetQRDXML(*document).TRANSACTIONS();
    for (int i = 0; i < list.Count(); ++i) {
        const TNvXMLNode& element = *list.Item(i);
        const TNvClassInfo* cls = TRegisterObject::Instance().FindClassByXMLName(element.LocalName());
        // An element of no registered class gets -1, so its number and type stay blank, but its
        // message is still listed.
        const int code = cls ? cls->GetTransactionType() : -1;
        TErrorLogRow row;
        row.SourceNumber = LogSourceNumber(element, code);
        row.SourceType = GetTransTypeCaption(code);
        const QString message = element.Attribute(QStringLiteral("StatusMessage"));
        // Success is shown as a blank message, so that only problems stand out.
        row.Message = message == QLatin1String("Status OK") ? QString() : message;
        rows.push_back(row);
    }
    return rows;
}

void TdmExtractData::DeleteHistoryRow(int eximID)
{
    FHistory->DeleteHistory(eximID);
}

void TdmExtractData::SaveHistoryFiles(int eximID, const QString& fileName)
{
    FHistory->SaveToFiles(eximID, fileName, exchange::ReadExchangePassword(*FSQL));
}

// Returns an empty array both when the table has no row yet and when the field is null. Eof is
// tested first, as without a row there is no field to read.
QByteArray TdmExtractData::LoadFilterSetting()
{
    ExecSQLValues(*FSQL, QStringLiteral("select XMLFILTEREXIM from EXIMPREFERENCE"));
    const QByteArray bytes = FSQL->Eof() || FSQL->Fields(0).IsNull() ? QByteArray() : FSQL->Fields(0).AsBytes();
    FSQL->Close();
    return bytes;
}

// EXIMPREFERENCE is treated as a table of one row: the update has no condition, and the insert
// serves only while the table is empty.
void TdmExtractData::SaveFilterSetting(const QByteArray& document)
{
    // The existence test runs on the same FSQL. It is evaluated as part of the argument, so it has
    // finished before SetSQLText replaces the statement.
    FSQL->SetSQLText(SelectExists(*FSQL, QStringLiteral("select first 1 1 from EXIMPREFERENCE"))
                         ? QStringLiteral("update EXIMPREFERENCE set XMLFILTEREXIM = :XMLFILTEREXIM")
                         : QStringLiteral("insert into EXIMPREFERENCE (XMLFILTEREXIM) values (:XMLFILTEREXIM)"));
    FSQL->ParamByName(QStringLiteral("XMLFILTEREXIM")).SetAsBytes(document);
    FSQL->ExecQuery();
    FSQL->Close();
    FTransaction->CommitRetaining();
}
