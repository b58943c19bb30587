#include "transfer/CutOffUnit.h"
#include "core/LockConflictUnit.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "transfer/CutOffBalances.h"
#include "transfer/CutOffCosts.h"
#include "transfer/CutOffItems.h"
#include "transfer/CutOffJournals.h"
#include "transfer/CutOffLookup.h"
#include "transfer/CutOffProjects.h"
#include "transfer/CutOffResiduals.h"
#include "transfer/CutOffRevaluation.h"
#include "transfer/CutOffSales.h"
#include "transfer/CutOffSteps.h"
#include "transfer/CutOffText.h"
#include "dbadmin/DbCreate.h"
#include "dbadmin/MoveDataDM.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>

Q_LOGGING_CATEGORY(lcCutOff, "kestrova.cutoff")

namespace {

// The server part of a connection name ("server:" or "server/port:") and the path after it; a
// drive letter ("C:") belongs to the path.
void CutOffSplitName(const QString& name, QString& server, QString& path)
{
    const int colon = name.indexOf(QLatin1Char(':'));
    if (colon > 1) {
        server = name.left(colon + 1);
        path = name.mid(colon + 1);
    } else {
        server.clear();
        path = name;
    }
}

template <class Step>
void CutOffRunStep(TReffCutOff& context)
{
    Step step(&context);
    step.Execute();
}

} // namespace

TCutOff::TCutOff(const QString& sourceName, TIBDatabase* sourceDatabase, int userID, const TDBInfo& info)
    : FContext(std::make_unique<TReffCutOff>(sourceName, sourceDatabase, info))
{
    FContext->UserID = userID;
}

TCutOff::~TCutOff()
{
    FPeriodList.clear();
}

void TCutOff::RestartTransaction(TIBTransaction& transaction)
{
    if (transaction.InTransaction())
        transaction.Rollback();
    transaction.StartTransaction();
}

QStringList TCutOff::OtherAttachments()
{
    TIBSQL& q = FContext->OldSQL();
    QStringList users;
    // Named as the clerks know each other: the user signed in to the company, at his workstation.
    for (ExecSQLValues(q, QStringLiteral("select %1 from MON$ATTACHMENTS a where a.MON$ATTACHMENT_ID <> CURRENT_CONNECTION and "
                                         "a.MON$SYSTEM_FLAG = 0")
                              .arg(AttachmentUserColumns(QStringLiteral("a"))));
         !q.Eof(); q.Next())
        users << AttachmentUserText(q, 0);
    q.Close();
    FContext->OldTransaction().Commit();
    FContext->OldTransaction().StartTransaction();
    return users;
}

QStringList TCutOff::KindsNotCarried()
{
    QStringList names;
    for (const TKindNotCarried& kind : DocumentsNotCarried())
        names << kind.Kind;
    return names;
}

QList<TCutOff::TKindNotCarried> TCutOff::DocumentsNotCarried()
{
    using namespace CutOffText;
    const QDate date = FContext->GetCutOffDate();
    // dates: how many times the statement takes the date.
    struct Kind { const TResString* name; const char* sql; int dates; };
    // The documents whose own steps are still to come, and what only they could carry.
    static const Kind kinds[] = {
        {&STR_KIND_MANUFACTURING, "select first 1 1 from WO", 0},
        // Item adjustments, transfers, receipts of goods, purchase invoices and returns, sales
        // invoices, delivery orders and sales returns after the date are copied; what else moved
        // stock after it is not yet.
        {&STR_KIND_ITEM_STOCK, "select first 1 1 from ItemHist h where h.TxDate > ? and not exists("
                               "select 1 from ItAdjDet d join ItemAdj a on a.ItemAdjId = d.ItemAdjId where d.ItemHistId = h.ItemHistId "
                               "and (coalesce(a.Production, 0) = 0 or exists(select 1 from MFShtRO r where r.ROType = 2 and r.ROReffId = "
                               "a.ItemAdjId))) and not exists(select 1 from MFShtDet d where d.ItemHistId = h.ItemHistId) "
                               "and not exists(select 1 from APItmDet d where d.ItemHistId = h.ItemHistId) "
                               "and not exists(select 1 from APRetDet d where d.ItemHistId = h.ItemHistId) and not exists(select 1 from MatInUsedItem d "
                               "where d.ItemHistId = h.ItemHistId) and not exists(select 1 "
                               "from ARInvDet d where d.ItemHistId = h.ItemHistId) and not exists(select 1 from ARRefDet r where r.ItemHistId = "
                               "h.ItemHistId)", 1},
        // What is dated after the date and is no journal voucher, other payment or deposit, stock
        // document, purchase document, vendor payment, sales invoice, delivery order, sales return
        // or customer receipt, which the run copies.
        {&STR_KIND_LEDGER_AFTER, "select first 1 1 from GLHist h where h.TransDate > ? and not exists(select 1 from JV j where "
                                 "j.GLHistId = h.GLHistId and ((j.Source = 'GL' and j.TransType in ('JV', 'PMT', 'DPT')) or (j.Source = 'PE' and "
                                 "j.TransType = 'UGL') or j.TransType = 'PRJ' or exists(select 1 from MFShtRO r where r.ROType = 1 and r.ROReffId = "
                                 "j.JVId))) and not "
                                 "exists(select 1 from ItemAdj a where a.GLHistId = h.GLHistId and (coalesce(a.Production, 0) = 0 or exists("
                                 "select 1 from MFShtRO r where r.ROType = 2 and r.ROReffId = a.ItemAdjId))) and not exists(select 1 from MFSht s "
                                 "where s.GLHistId = h.GLHistId) and not exists(select 1 from ProjectEnding e where e.GLHistId = h.GLHistId) and not exists("
                                 "select 1 from MatInUsed u where u.GLHistId = h.GLHistId) and not "
                                 "exists(select 1 from APCheq c "
                                 "where c.GLHistId = h.GLHistId) and not exists(select 1 from APInv r where r.GLHistId = h.GLHistId) and not exists("
                                 "select 1 from APReturn r where r.GLHistId = h.GLHistId) and not exists(select 1 from ARInv s where s.GLHistId = "
                                 "h.GLHistId) and not exists(select 1 from ARPmt p where p.GLHistId = h.GLHistId) and not exists(select 1 from "
                                 "ARRefund f where f.GLHistId = h.GLHistId)", 1},
    };
    // Documents named per kind; one more is read to know whether there are others.
    constexpr int named = 10;
    const QString prefix = QStringLiteral("select first 1 1 from ");
    QList<TKindNotCarried> found;
    TIBSQL& q = FContext->OldSQL();
    for (const Kind& k : kinds) {
        QVariantList values;
        for (int i = 0; i < k.dates; ++i)
            values << date;
        const QString sql = QString::fromLatin1(k.sql);
        const bool any = SelectExists(q, sql, values);
        q.Close();
        if (!any)
            continue;
        TKindNotCarried kind;
        kind.Kind = k.name->Text();
        // The same rows, listed: what names each and its date.
        const QString rest = sql.mid(prefix.size());
        const bool ledger = rest.startsWith(QLatin1String("GLHist "));
        QString listing;
        if (rest.startsWith(QLatin1String("WO")))
            listing = QStringLiteral("select first %1 WONo, WODate from WO order by 2, 1");
        else if (rest.startsWith(QLatin1String("ItemHist ")))
            listing = QStringLiteral("select first %1 distinct coalesce(nullif(trim(h.Description), ''), h.ItemNo), h.TxDate from ") + rest +
                      QStringLiteral(" order by 2, 1");
        else
            listing = QStringLiteral("select first %1 h.GLHistId, min(h.TransDate) from ") + rest +
                      QStringLiteral(" group by h.GLHistId order by 2, 1");
        QList<QPair<QVariant, QDate>> rows;
        for (ExecSQLValues(q, listing.arg(named + 1), values); !q.Eof(); q.Next())
            rows << qMakePair(q.Fields(0).AsVariant(), q.Fields(1).IsNull() ? QDate() : q.Fields(1).AsDateTime().ToQDate());
        q.Close();
        kind.More = rows.size() > named;
        rows = rows.mid(0, named);
        for (const auto& [key, day] : rows) {
            QString label = key.toString().trimmed();
            if (ledger) {
                // A ledger record by the document that made it: its voucher, its fixed asset, or
                // what it says of itself.
                const int id = key.toInt();
                for (const char* byWhat :
                     {"select first 1 JVNumber from JV where GLHistId = ?",
                      "select first 1 a.AssetCode from GLHist h join FixAsset a on a.AssetID = h.FAssetID where h.GLHistId = ?",
                      "select first 1 trim(TransDescription) from GLHist where GLHistId = ? and trim(coalesce(TransDescription, '')) <> ''",
                      "select first 1 Source || '/' || TransType from GLHist where GLHistId = ? and Source is not null"}) {
                    ExecSQLValues(q, QString::fromLatin1(byWhat), {id});
                    const QString text = q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
                    q.Close();
                    if (!text.isEmpty()) {
                        label = text;
                        break;
                    }
                }
            }
            kind.Documents << qMakePair(label, day);
        }
        found << kind;
    }
    return found;
}

QString TCutOff::OldFolder() const
{
    QString server, path;
    CutOffSplitName(FContext->OldFileName(), server, path);
    const int slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return server + path.left(slash + 1);
}

QString TCutOff::NewDatabaseNameFor(const QString& fileName) const
{
    const QString name = fileName.trimmed();
    static const QRegularExpression forbidden(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    if (name.isEmpty() || name.contains(forbidden) || name == QLatin1String(".") || name.startsWith(QLatin1String("..")))
        throw Exception(Format(CutOffText::STR_BAD_FILE_NAME.Text(), {fileName}));
    QString full = name;
    const QString upper = full.toUpper();
    if (!upper.endsWith(QLatin1String(".GDB")) && !upper.endsWith(QLatin1String(".FDB")))
        full += QStringLiteral(".gdb");
    return OldFolder() + full;
}

QString TCutOff::FreeFileName(const std::function<bool(const QString& fullName)>& exists) const
{
    QString server, path;
    CutOffSplitName(FContext->OldFileName(), server, path);
    const QString file = path.mid(std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1).toUpper();
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? file.left(dot) : file;
    const QString extension = dot > 0 ? file.mid(dot) : QString();
    // Every candidate differs from the others: the search ends at the first free one.
    for (int n = 1;; ++n) {
        const QString candidate = base + QString::number(n) + extension;
        if (!exists(OldFolder() + candidate))
            return candidate;
    }
}

void TCutOff::Stage(const QString& name)
{
    FStage = name;
    if (BeforeStage)
        BeforeStage(name);
}

void TCutOff::CreateNewDatabase(QProgressBar* progress)
{
    QString server, path;
    CutOffSplitName(FContext->NewFileName(), server, path);
    if (server.isEmpty() && QFileInfo::exists(path))
        throw Exception(CutOffText::STR_NEW_FILE_EXISTS.Text());
    TdbCreate creator(progress);
    // Unfinished until the run's last step.
    creator.LeaveIncompleteMark = true;
    creator.CreateDatabase(&FContext->NewDatabase(), FContext->NewFileName(), true, FContext->ConnectionData());
    FNewFileCreated = true;
    TReffCutOff::SetupTransaction(FContext->NewTransaction(), FContext->NewDatabase());
}

void TCutOff::MoveMasterData(QProgressBar* progress)
{
    // The copy makes connections of its own to both files.
    TImportLookup lookup(FContext->GetCutOffDate());
    lookup.KeepIncompleteMark = true;
    lookup.SetErrorFileName(FContext->ErrorLog().GetFileName());
    lookup.SetCostMethodText(FContext->CostMethodText());
    lookup.Run(FContext->OldFileName(), FContext->NewFileName(), FContext->ConnectionData(), progress);
    TReffCutOff::CommitAndRestart(FContext->NewTransaction());
}

void TCutOff::StoreDefaultCurrency()
{
    FContext->HomeCurrencyId = IsDefaultCurrencyExist(FContext->NewSQL());
    FContext->NewSQL().Close();
}

void TCutOff::PrepareImport()
{
    CutOffRunStep<TPrepareImport>(*FContext);
}

void TCutOff::MoveItemBalances()
{
    // Returned-goods cases and their actions open at the date, before the stock they may move
    // is counted.
    Stage(QStringLiteral("TImport_RMA"));
    CutOffRunStep<TImport_RMA>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_RMAAction"));
    CutOffRunStep<TImport_RMAAction>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_ItemBalance"));
    CutOffRunStep<TImport_ItemBalance>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TcuItemByWarehouse"));
    CutOffRunStep<TcuItemByWarehouse>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_SN"));
    CutOffRunStep<TImport_SN>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_ControlQtyBalance"));
    CutOffRunStep<TImport_ControlQtyBalance>(*FContext);
    FContext->StepProgress();
}

void TCutOff::MoveTransactionsAfterCutOff()
{
    MovePurchasesAfter();
    // Quotations before the orders that came from them, orders before the invoices.
    Stage(QStringLiteral("TImport_QuoAfter"));
    CutOffRunStep<TImport_QuoAfter>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_SOAfter"));
    CutOffRunStep<TImport_SOAfter>(*FContext);
    FContext->StepProgress();
    // The down payments receipts by the date received on orders, on the orders' copies once every
    // order is in (a receipt may be dated before its order), before the receipts that use them.
    Stage(QStringLiteral("TImport_SOPmtBefore"));
    CutOffRunStep<TImport_SOPmtBefore>(*FContext);
    FContext->StepProgress();
    // The bills of the open projects after the date, with their terms, before the invoices.
    Stage(QStringLiteral("TImport_BillAfter"));
    CutOffRunStep<TImport_BillAfter>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_SIAfter"));
    CutOffRunStep<TImport_SIAfter>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_SRAfter"));
    CutOffRunStep<TImport_SRAfter>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_CRAfter"));
    CutOffRunStep<TImport_CRAfter>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_JVAfter"));
    CutOffRunStep<TImport_JVAfter>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_OPAfter"));
    CutOffRunStep<TImport_OPAfter>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_ODAfter"));
    CutOffRunStep<TImport_ODAfter>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_ItemTransferAfter"));
    CutOffRunStep<TImport_ItemTransferAfter>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_ItemAdjAfter"));
    CutOffRunStep<TImport_ItemAdjAfter>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_ItemStdCost"));
    CutOffRunStep<TImport_ItemStdCost>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_ConvStdCost"));
    CutOffRunStep<TImport_ConvStdCost>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_PriceAdj"));
    CutOffRunStep<TImport_PriceAdj>(*FContext);
    FContext->StepProgress();
    // Job-costing sheets open at the date and those after it, once the stock they take is there,
    // then the roll-overs of the sheets the new file holds.
    Stage(QStringLiteral("TImport_JobCosting"));
    CutOffRunStep<TImport_JobCosting>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_JCAfter"));
    CutOffRunStep<TImport_JCAfter>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_RollOver"));
    CutOffRunStep<TImport_RollOver>(*FContext);
    FContext->StepProgress();
    // Returned-goods cases after the date, then their actions, then the invoice lines after the
    // date that bill components pointed at the copies.
    Stage(QStringLiteral("TImport_ProjectPaymentAfter"));
    CutOffRunStep<TImport_ProjectPaymentAfter>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_MIUAfter"));
    CutOffRunStep<TImport_MIUAfter>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_ProjectEnding"));
    CutOffRunStep<TImport_ProjectEnding>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_RMAAfter"));
    CutOffRunStep<TImport_RMAAfter>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_RMAActionAfter"));
    CutOffRunStep<TImport_RMAActionAfter>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_RMAInvoiceLinks"));
    CutOffRunStep<TImport_RMAInvoiceLinks>(*FContext);
    FContext->StepProgress();
    // The quotations and orders closed in the old file closed on their copies, once nothing after
    // the date is left to bill them or pay them down.
    Stage(QStringLiteral("TImport_SalesDocClosed"));
    CutOffRunStep<TImport_SalesDocClosed>(*FContext);
    FContext->StepProgress();
    // The returns copied, costed again against the stock as it now stands.
    Stage(QStringLiteral("TImport_SRResave"));
    CutOffRunStep<TImport_SRResave>(*FContext);
    FContext->StepProgress();
    MovePurchasesLast();
    // The items whose units the copies needed for the run (the returns saved again among them)
    // get the old file's units back.
    RestoreFittedItemUnits(*FContext);
}

void TCutOff::MoveSalesBefore()
{
    Stage(QStringLiteral("TImport_QuoBefore"));
    CutOffRunStep<TImport_QuoBefore>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_SOBefore"));
    CutOffRunStep<TImport_SOBefore>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_DOBefore"));
    CutOffRunStep<TImport_DOBefore>(*FContext);
    FContext->StepProgress();
    // The customers the invoice steps carried, for the settlement that follows them.
    QStringList customers;
    Stage(QStringLiteral("TImport_SI"));
    {
        TImport_SI step(FContext.get());
        step.InvoiceList = &customers;
        step.Execute();
    }
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_DPBefore"));
    {
        TImport_DPBefore step(FContext.get());
        step.InvoiceList = &customers;
        step.Execute();
    }
    FContext->StepProgress();
    // The bills of the open projects whole, after the down-payment invoices whose down payments
    // they used.
    Stage(QStringLiteral("TImport_Bill"));
    {
        TImport_Bill step(FContext.get());
        step.InvoiceList = &customers;
        step.Execute();
    }
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_OverpayCR"));
    {
        TImport_OverpayCR step(FContext.get());
        step.InvoiceList = &customers;
        step.Execute();
    }
    FContext->StepProgress();
    if (!customers.isEmpty()) {
        customers.sort();
        Stage(QStringLiteral("TImport_CR"));
        TImport_CR step(FContext.get());
        step.InvoiceList = &customers;
        step.Execute();
        FContext->StepProgress();
    }
}

void TCutOff::MoveProjects()
{
    Stage(QStringLiteral("TImport_MasterProject"));
    CutOffRunStep<TImport_MasterProject>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_Survey"));
    CutOffRunStep<TImport_Survey>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_MIU"));
    CutOffRunStep<TImport_MIU>(*FContext);
    FContext->StepProgress();
    Stage(QStringLiteral("TImport_ProjectPayment"));
    CutOffRunStep<TImport_ProjectPayment>(*FContext);
    FContext->StepProgress();
}

void TCutOff::MoveJournalBalances()
{
    Stage(QStringLiteral("TImport_JV"));
    CutOffRunStep<TImport_JV>(*FContext);
    FContext->StepProgress();
}

void TCutOff::MoveAccountBalances()
{
    TReffCutOff& c = *FContext;
    // What receipts and returns by the date took off invoices after it, off their copies.
    Stage(QStringLiteral("TImport_SIAfterCRBefore"));
    CutOffRunStep<TImport_SIAfterCRBefore>(c);
    c.StepProgress();
    Stage(QStringLiteral("TUpdateJVSIPINo"));
    c.RebuildNewHistories();
    CutOffRunStep<TUpdateJVSIPINo>(c);
    Stage(QStringLiteral("TImport_PeriodEnd"));
    CutOffRunStep<TImport_PeriodEnd>(c);
    c.StepProgress();
    c.RebuildNewHistories();
    Stage(QStringLiteral("TImport_CustomerBalance"));
    CutOffRunStep<TImport_CustomerBalance>(c);
    c.StepProgress();
    Stage(QStringLiteral("TImport_VendorBalance"));
    CutOffRunStep<TImport_VendorBalance>(c);
    c.StepProgress();
    Stage(QStringLiteral("TImport_BSPL"));
    CutOffRunStep<TImport_BSPL>(c);
    c.StepProgress();
    Stage(QStringLiteral("TImport_ProjectOB"));
    CutOffRunStep<TImport_ProjectOB>(c);
    CutOffRunStep<TImport_DeptOB>(c);
    c.StepProgress();
    Stage(QStringLiteral("TImport_AccountARAP"));
    CutOffRunStep<TImport_AccountARAP>(c);
    c.StepProgress();
    Stage(QStringLiteral("TImport_CashBank"));
    CutOffRunStep<TImport_CashBank>(c);
    c.StepProgress();
    Stage(QStringLiteral("TImport_PEAfter"));
    CutOffRunStep<TImport_PEAfter>(c);
    c.StepProgress();
}

void TCutOff::ImportSuspended()
{
    CutOffRunStep<TSuspendedImport>(*FContext);
}

void TCutOff::FinishCutOff()
{
    CutOffRunStep<TAfterCutOff>(*FContext);
}

void TCutOff::DropNewDatabase()
{
    TIBDatabase& db = FContext->NewDatabase();
    if (!db.Connected()) {
        if (!FNewFileCreated)
            return;
        FContext->ConnectDatabase(db, FContext->NewFileName());
    }
    FContext->NewSQL().Close();
    if (FContext->NewTransaction().InTransaction())
        FContext->NewTransaction().Rollback();
    db.DropDatabase();
    FNewFileCreated = false;
}

void TCutOff::MarkIncomplete()
{
    TIBSQL& q = FContext->NewSQL();
    if (!FContext->NewTransaction().InTransaction())
        FContext->NewTransaction().StartTransaction();
    WriteIncompleteMark(q);
    TReffCutOff::CommitAndRestart(FContext->NewTransaction());
    FContext->ErrorLog().AppendLine(CutOffText::STR_KEEP_INCOMPLETE.Text());
}

void TCutOff::MarkFinished()
{
    TIBSQL& q = FContext->NewSQL();
    if (!FContext->NewTransaction().InTransaction())
        FContext->NewTransaction().StartTransaction();
    ClearIncompleteMark(q);
    TReffCutOff::CommitAndRestart(FContext->NewTransaction());
}

bool TCutOff::Run(QProgressBar* progress, const std::function<void(int task, bool finished)>& onTask)
{
    const auto task = [&onTask](int t, bool finished) {
        if (onTask)
            onTask(t, finished);
    };
    FCompleted = false;
    FStage = QStringLiteral("TdbCreate");
    FContext->CommitEachStep = true;
    task(CreatingDatabase, false);
    CreateNewDatabase(progress);
    task(CreatingDatabase, true);
    try {
        task(MovingMasterData, false);
        Stage(QStringLiteral("TImportLookup"));
        MoveMasterData(progress);
        StoreDefaultCurrency();
        FContext->StepProgress();
        Stage(QStringLiteral("TPrepareImport"));
        PrepareImport();
        FContext->StepProgress();
        task(MovingMasterData, true);
        // The structure and progress of the open contractor projects.
        task(MovingContractorProject, false);
        MoveProjects();
        FContext->StepProgress();
        task(MovingContractorProject, true);
        task(MovingCustomerBalance, false);
        MoveSalesBefore();
        task(MovingCustomerBalance, true);
        task(MovingVendorBalance, false);
        MovePurchasesBefore();
        FContext->StepProgress();
        task(MovingVendorBalance, true);
        task(MovingItemBalance, false);
        MoveItemBalances();
        task(MovingItemBalance, true);
        task(MovingTransactionsAfter, false);
        MoveTransactionsAfterCutOff();
        task(MovingTransactionsAfter, true);
        task(MovingAccountBalance, false);
        MoveAccountBalances();
        task(MovingAccountBalance, true);
        Stage(QStringLiteral("TSuspendedImport"));
        FContext->StepProgress();
        ImportSuspended();
        FContext->StepProgress();
        Stage(QStringLiteral("TAfterCutOff"));
        FinishCutOff();
        FContext->StepProgress();
        // The last step: a file with every document carried is whole. One whose log holds
        // errors stays marked unfinished until the clerk has it removed or kept (marked).
        if (FContext->ErrorLog().Errors.isEmpty()) {
            Stage(QStringLiteral("MarkFinished"));
            MarkFinished();
        }
        FCompleted = true;
    } catch (const std::exception& e) {
        FContext->ErrorLog().Errors << Format(CutOffText::STR_STEP_FAILED.Text(), {FStage,
                                                                                   QString::fromUtf8(e.what())});
        FContext->ErrorLog().WriteFile();
        try {
            DropNewDatabase();
        } catch (const std::exception& dropError) {
            qCWarning(lcCutOff) << "The new file of a failed cut-off could not be removed:" << dropError.what();
            // Someone else is in it: what is left of it (its master flags still those of the
            // run) says that it is incomplete to whoever opens it.
            try {
                MarkIncomplete();
                FContext->ErrorLog().WriteFile();
            } catch (const std::exception& markError) {
                qCWarning(lcCutOff) << "The new file of a failed cut-off could not be marked incomplete:" << markError.what();
            }
        }
        // The old file keeps what the preparation did; its company row is free again.
        TReffCutOff::EndSnapshot(FContext->OldTransaction());
        throw;
    }
    if (!FContext->ErrorLog().Errors.isEmpty())
        FContext->ErrorLog().Heading = Format(CutOffText::STR_RUN_ENDED_WITH_ERRORS.Text(), {int(FContext->ErrorLog().Errors.size())});
    FContext->ErrorLog().WriteFile();
    // The run holds the old company row, and reads one snapshot of the old file, until it ends.
    TReffCutOff::EndSnapshot(FContext->OldTransaction());
    return FCompleted;
}
