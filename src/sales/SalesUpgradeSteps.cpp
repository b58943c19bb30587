/*
 * Brings stored sales invoices, delivery orders, returns and receipts to the current form, partly
 * with plain SQL updates and partly by posting documents again through TdmARInvoice and
 * TdmCreditMemo. A step's DoUpgrade fills null columns or posts documents again, and two steps
 * also hand RunGated a function with further conversions whose order matters. Document IDs are
 * read into a list, and the shared FQuery closed, before the first document is touched, because
 * the work on a document may need that query or change the rows it selects. The invoice steps log
 * a failing document, go on and raise at the end, while the return steps stop at the first
 * failure.
 */
#include "sales/SalesUpgradeSteps.h"

#include "core/DatabaseDM.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Currency.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"
#include "sales/ARInvoiceDM.h"
#include "sales/CreditMemoDM.h"
#include "sales/UpdateOwingInvoice.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QSet>

#include <exception>
#include <memory>

namespace SalesUpgradeDetail {

// The IDs the statement selects, in its order, each once.
QList<int> IdsOf(TIBSQL& q, const QString& sql, const QVariantList& values = {})
{
    // The list keeps the statement's order and the set only answers whether an ID was seen, since
    // a QSet has no order of its own. A join that gives one row per line, as in
    // RepostDeliveryReturns, thus still yields each document once.
    QList<int> ids;
    QSet<int> seen;
    ExecSQLValues(q, sql, values);
    for (; !q.Eof(); q.Next()) {
        const int id = q.Fields(0).AsInteger();
        if (!seen.contains(id)) {
            seen.insert(id);
            ids << id;
        }
    }
    // Closed here so that the caller can use the same query for the work on the IDs.
    q.Close();
    return ids;
}

// "Update <table> set <column> = <value> where <column> is null" for each column.

// The message of whatever a document's re-posting raised.
QString ReasonOf(const std::exception_ptr& e)
{
    // An exception_ptr can only be looked into by throwing it again. It must not be null, which
    // holds because the callers pass std::current_exception() from inside a catch block.
    try {
        std::rethrow_exception(e);
    } catch (const Exception& x) {
        return x.Message();
    } catch (const std::exception& x) {
        return QString::fromUtf8(x.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace SalesUpgradeDetail

using namespace SalesUpgradeDetail;

// ------------------------------------------------------------------ TUpgrade_Data_SI

TUpgrade_Data_SI::TUpgrade_Data_SI(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    // The derived steps run this constructor first and then put their own section name over this
    // one.
    FSectionName = QStringLiteral("UpgradeSI");
}

bool TUpgrade_Data_SI::Execute()
{
    // The links come first, so the owing worked out afterwards already sees the invoice lines they
    // add.
    return RunGated([this] {
        ConvertDeliveryLinks();
        RecalculateBeforeTax();
        MarkDeliveryHistory();
        RecalculateDownPaymentOwing();
    });
}

void TUpgrade_Data_SI::DoUpgrade()
{
    FillNulls(QStringLiteral("ARINV"),
              {QStringLiteral("COGSAmount"), QStringLiteral("PPh23Amount"), QStringLiteral("RateType"),
               QStringLiteral("Tax1AmountDP"), QStringLiteral("RoundedTax1DP"), QStringLiteral("Tax2AmountDP"),
               QStringLiteral("RoundedTax2DP"), QStringLiteral("GetFromOther")});
    // The down payment taken with an older invoice is its cash payment.
    FillNulls(QStringLiteral("ARINV"), {QStringLiteral("DPAmount"), QStringLiteral("DPTax")},
              QStringLiteral("coalesce(Payment, 0)"));
    FillNulls(QStringLiteral("ARINVDET"), {QStringLiteral("SISTATQTY"), QStringLiteral("QtyControl")});
    StepIt();
}

// Turns the old link, an invoice ID kept in USEDINSIID on the delivered line, into the present
// one: an invoice line whose DOID and DOSEQ name the delivered line. After the rows are converted
// the documents concerned are posted again, then the delivery orders that were never posted.
// Failures in posting are counted through to the end, so one run logs them all.
void TUpgrade_Data_SI::ConvertDeliveryLinks()
{
    // The delivered lines still linked the old way, naming an invoice that exists and that no
    // invoice line bills yet; grouped by invoice, then by delivery order.
    struct TOldLink {
        int DOID = 0, Seq = 0, SIID = 0;
        Currency UnitRatio;
    };
    // All links are read before the first is converted, because the loop below uses FQuery again
    // and adds the very rows that the "not exists" part of this statement tests for.
    std::vector<TOldLink> links;
    ExecSQLValues(*FQuery,
                  QStringLiteral("Select A.ARINVOICEID, A.SEQ, A.USEDINSIID, A.UNITRATIO from ARINVDET A inner join ARINV S "
                                 "on S.ARINVOICEID = A.USEDINSIID and S.DELIVERYORDER = 0 where A.USEDINSIID is not null "
                                 "and not exists (select 1 from ARINVDET I where I.DOID = A.ARINVOICEID and I.DOSEQ = A.SEQ) "
                                 "order by A.USEDINSIID, A.ARINVOICEID, A.SEQ"));
    for (; !FQuery->Eof(); FQuery->Next())
        links.push_back({FQuery->Fields(0).AsInteger(), FQuery->Fields(1).AsInteger(), FQuery->Fields(2).AsInteger(),
                         FQuery->Fields(3).IsNull() ? Currency() : FQuery->Fields(3).AsCurrency()});
    FQuery->Close();

    // The highest line number used so far in each invoice, read from the file once per invoice and
    // counted up here afterwards.
    QHash<int, int> nextSeq;
    QList<int> deliveries, invoices;
    QSet<int> seenDeliveries, seenInvoices;
    // Copies the delivered line in the database itself, so only the keys and the returned quantity
    // travel as parameters. D.ARINVOICEID and D.SEQ land in DOID and DOSEQ, the pair by which a
    // line is known to be billed. The column list and the select list must be kept in step,
    // position by position.
    const QString insert = QStringLiteral(
        "insert into ARINVDET (ARINVOICEID, SEQ, QUANTITY, ITEMNO, UNITPRICE, TAXCODES, ITEMOVDESC, ITEMUNIT, UNITRATIO, "
        "TAXABLEAMOUNT1, TAXABLEAMOUNT2, BRUTOUNITPRICE, ITEMDISCPC, ITEMRESERVED1, ITEMRESERVED2, ITEMRESERVED3, "
        "ITEMRESERVED4, ITEMRESERVED5, ITEMRESERVED6, ITEMRESERVED7, ITEMRESERVED8, ITEMRESERVED9, ITEMRESERVED10, "
        "ITEMCOST, ITEMCOSTBASE, WAREHOUSEID, DOID, DOSEQ, SISTATQTY, QTYCONTROL, DEPTID, PROJECTID, SOID, SOSEQ) "
        "select ?, ?, D.QUANTITY - ?, D.ITEMNO, D.UNITPRICE, D.TAXCODES, D.ITEMOVDESC, D.ITEMUNIT, D.UNITRATIO, D.TAXABLEAMOUNT1, "
        "D.TAXABLEAMOUNT2, D.BRUTOUNITPRICE, D.ITEMDISCPC, D.ITEMRESERVED1, D.ITEMRESERVED2, D.ITEMRESERVED3, "
        "D.ITEMRESERVED4, D.ITEMRESERVED5, D.ITEMRESERVED6, D.ITEMRESERVED7, D.ITEMRESERVED8, D.ITEMRESERVED9, "
        "D.ITEMRESERVED10, D.ITEMCOST, D.ITEMCOSTBASE, D.WAREHOUSEID, D.ARINVOICEID, D.SEQ, 0, 0, D.DEPTID, D.PROJECTID, "
        "D.SOID, D.SOSEQ from ARINVDET D where D.ARINVOICEID = ? and D.SEQ = ?");
    for (const TOldLink& l : links) {
        // This raises out of the whole method at the first such line, unlike a failed posting,
        // which is logged and counted.
        if (l.UnitRatio.Raw() == 0)
            throw Exception(QStringLiteral("Line %1 of delivery order %2 has a unit ratio of 0: its returned quantity "
                                           "cannot be worked out;DOID=%2")
                                .arg(l.Seq)
                                .arg(l.DOID));
        if (!nextSeq.contains(l.SIID))
            nextSeq.insert(l.SIID, SelectInteger(*FQuery, QStringLiteral("select coalesce(Max(Seq), 0) from ARINVDET "
                                                                         "where ARInvoiceID = ?"),
                                                 {l.SIID}));
        // An invoice whose last line is 3 gets its first converted line as 4 and the next as 5, so
        // the new lines never collide with the stored ones.
        const int seq = ++nextSeq[l.SIID];
        // The line billing the delivery leaves the goods' item history to the delivery order.
        const Currency returned = QuantityInLineUnit(
            QStringLiteral("select sum(R.QUANTITY * R.UNITRATIO) from ARREFDET R inner join ARREFUND F on F.ARREFUNDID = "
                           "R.ARREFUNDID where F.ARINVOICEID = ? and R.INVOICESEQ = ?"),
            {l.DOID, l.Seq}, l.UnitRatio);
        // The third value is subtracted from the delivered quantity: of 10 delivered and 2
        // returned, the invoice line bills 8. The last two values pick the delivered line to copy.
        Exec(insert, {l.SIID, seq, QVariant::fromValue(returned), l.DOID, l.Seq});
        // The old link goes only after the new line stands, so the delivered line is never left
        // without either.
        Exec(QStringLiteral("Update ARINVDET set UsedinSIID = null where ARInvoiceID = ? and Seq = ?"), {l.DOID, l.Seq});
        // The lists remember each document once, in the order first met, for the posting below. An
        // invoice billing three lines of one delivery order is posted once, not three times.
        if (!seenDeliveries.contains(l.DOID)) {
            seenDeliveries.insert(l.DOID);
            deliveries << l.DOID;
        }
        if (!seenInvoices.contains(l.SIID)) {
            seenInvoices.insert(l.SIID);
            invoices << l.SIID;
        }
        StepIt();
    }
    // An old link whose invoice line exists already is the current form's twice over.
    Exec(QStringLiteral("Update ARINVDET A set A.UsedinSIID = null where A.UsedinSIID is not null and exists (select 1 "
                        "from ARINVDET I where I.DOID = A.ARINVOICEID and I.DOSEQ = A.SEQ)"));
    // What of each delivered line is billed, as the sales invoice module keeps it.
    for (int doID : deliveries)
        FillBilledQuantities(QStringLiteral("ARINVDET"), QStringLiteral("SISTATQTY"), QStringLiteral("ARINVOICEID"),
                             QStringLiteral("DOID"), QStringLiteral("DOSEQ"), doID);
    CommitPoint();

    // Delivery orders go before the invoices, because an invoice billing a delivery takes the cost
    // of its goods from it.
    int failures = RepostAll(deliveries, true, true);
    failures += RepostAll(invoices, false, true);

    // Delivery orders never posted and not billed: posted now.
    const QList<int> unposted =
        IdsOf(*FQuery, QStringLiteral("Select Distinct A.ARINVOICEID from ARINVDET A inner join ARINV M on M.ARINVOICEID = "
                                      "A.ARINVOICEID where M.DeliveryOrder = 1 and M.Posted is null and A.UsedINSIID is "
                                      "null and not exists (select 1 from ARINVDET I where I.DOID = A.ARINVOICEID and "
                                      "I.DOSeq = A.Seq) order by A.ARINVOICEID"));
    // The same handling as in RepostAll, written out because these documents also need their
    // Posted mark.
    for (int id : unposted) {
        try {
            InSavepoint([&] {
                RepostInvoice(id, true, true);
                // Inside the same savepoint as the posting, so a document whose journal fails does
                // not keep a Posted mark.
                Exec(QStringLiteral("Update ARINV set Posted = 1 where ARInvoiceID = ?"), {id});
            });
        } catch (...) {
            FLog << ReasonOf(std::current_exception()) + QStringLiteral(";DOID=%1").arg(id);
            ++failures;
        }
        StepIt();
        CommitPoint();
    }
    // Reached only after every document had its turn, so the log names all that failed and not
    // just the first.
    FailWhenLogged(failures);
}

int TUpgrade_Data_SI::RepostAll(const QList<int>& ids, bool deliveryOrder, bool postJournal)
{
    // The count is handed back rather than raised, so a caller can add up several runs before it
    // gives up, as ConvertDeliveryLinks does.
    int failures = 0;
    for (int id : ids) {
        try {
            // The savepoint lies inside the try, so the exception passes through InSavepoint
            // before it is logged here.
            InSavepoint([&] { RepostInvoice(id, deliveryOrder, postJournal); });
        } catch (...) {
            // The ID is put into the suffix alone, before the two texts are joined. A percent sign
            // in the error message is therefore left as it is, and delivery order 12 ends the
            // entry with ";DOID=12".
            FLog << ReasonOf(std::current_exception()) +
                        (deliveryOrder ? QStringLiteral(";DOID=%1") : QStringLiteral(";StatmentID=%1")).arg(id);
            ++failures;
        }
        StepIt();
        CommitPoint();
    }
    return failures;
}

void TUpgrade_Data_SI::FailWhenLogged(int failures)
{
    // A count of 0 returns quietly, so callers can pass their result on without testing it.
    if (failures > 0)
        throw Exception(QStringLiteral("%1 document(s) could not be posted again: the step is undone and runs again at the "
                                       "next opening")
                            .arg(failures));
}

// Defined here and not in the header, where TdmARInvoice is only declared: destroying the
// unique_ptr members needs the complete class.
TUpgrade_Data_SI::~TUpgrade_Data_SI() = default;

TdmARInvoice& TUpgrade_Data_SI::Module(bool deliveryOrder)
{
    // Slot 1 holds the delivery order module and slot 0 the invoice module. The name is a
    // reference to the slot, so the module made below stays in FModules for later calls.
    std::unique_ptr<TdmARInvoice>& m = FModules[deliveryOrder ? 1 : 0];
    if (!m) {
        // The module is in its slot before it is connected. If connecting raises, RepostInvoice
        // empties the slot again, so a module that is not connected is not handed out next time.
        m = std::make_unique<TdmARInvoice>(nullptr, deliveryOrder, GetCurrentUserID(), FTransaction, FDatabase);
        // No clerk follows other users' changes here: no database events.
        m->IsRegisterEvent = false;
        m->ConnectDatabase();
    }
    return *m;
}

// The one path by which RepostAll and ConvertDeliveryLinks post a document. With postJournal false
// the document is only opened and checked.
void TUpgrade_Data_SI::RepostInvoice(int id, bool deliveryOrder, bool postJournal)
{
    try {
        TdmARInvoice& invoice = Module(deliveryOrder);
        invoice.OpenInvoice(id);
        // Without this check an ID that is not stored would go on to the posting as a new
        // document.
        if (invoice.IsNewDocument())
            throw Exception(QStringLiteral("The document is not in the file"));
        // Must be set after opening and before posting, as the module is shared by many documents
        // and this one is to have only its journal written.
        invoice.SetSaveJournalOnly(true);
        if (postJournal)
            invoice.PostInvoiceJournal();
    } catch (...) {
        // A module that raised may still hold parts of the failed document. Emptying the slot
        // makes Module build a new one for the next document, and the exception goes on to the
        // caller, which logs it.
        FModules[deliveryOrder ? 1 : 0].reset();
        throw;
    }
}

void TUpgrade_Data_SI::RecalculateOwingOf(const QString& selection)
{
    const QList<int> ids = IdsOf(*FQuery, selection);
    if (ids.isEmpty())
        return;
    // One object serves all the invoices, so it is cleared before each. Without Clear the invoices
    // added earlier would stay in the list for the next Execute.
    TRecalculateOwing owing(FTransaction, FDatabase);
    for (int id : ids) {
        owing.Clear();
        owing.AddInvoice(id);
        owing.Execute();
        StepIt();
        CommitPoint();
    }
}

void TUpgrade_Data_SI::RecalculateBeforeTax()
{
    // A null INVAMTBEFORETAX marks an invoice whose amount before tax was never stored. Delivery
    // orders share the table and are left out by DeliveryOrder = 0.
    RecalculateOwingOf(QStringLiteral("Select ARInvoiceID from ARINV where DeliveryOrder = 0 and INVAMTBEFORETAX is null "
                                      "order by InvoiceDate, ARInvoiceID"));
}

void TUpgrade_Data_SI::MarkDeliveryHistory()
{
    // Rows that already carry 'SD' are left alone, so running this twice changes nothing more. A
    // null TxType does not match either, since <> with null is not true in SQL.
    Exec(QStringLiteral("Update ItemHist I set I.TxType = 'SD' where I.TxType <> 'SD' and exists (select 1 from ARINVDET a "
                        "inner join ARINV M on M.ARInvoiceID = a.ARInvoiceID and M.DeliveryOrder = 1 where a.ItemHistID = "
                        "I.ItemHistID)"));
    CommitPoint();
}

void TUpgrade_Data_SI::RecalculateDownPaymentOwing()
{
    // One of the two amounts is enough: an invoice with DPAmount 0 and DPTax 50 is chosen, one
    // with both 0 is not.
    RecalculateOwingOf(QStringLiteral("Select ARInvoiceID from ARINV where DeliveryOrder = 0 and MaxChequeDate is null and "
                                      "((DPAmount <> 0) or (DPTax <> 0)) order by InvoiceDate, ARInvoiceID"));
}

// ------------------------------------------------------------------ TUpgrade_Data_DO

TUpgrade_Data_DO::TUpgrade_Data_DO(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database)
    : TUpgrade_Data_SI(progressBar, transaction, database)
{
    // Replaces the section name set by the TUpgrade_Data_SI constructor, which has already run at
    // this point.
    FSectionName = QStringLiteral("UpgradeDOFixing415");
}

bool TUpgrade_Data_DO::Execute()
{
    // No function is passed, so the four conversions that TUpgrade_Data_SI adds in its own Execute
    // do not run for this step.
    return RunGated();
}

void TUpgrade_Data_DO::DoUpgrade()
{
    // Every delivery order is taken, posted or not, in date order with the ID settling equal
    // dates.
    const QList<int> deliveries =
        IdsOf(*FQuery, QStringLiteral("select ARINVOICEID from ARINV where DeliveryOrder = 1 order by InvoiceDate, ARINVOICEID"));
    FailWhenLogged(RepostAll(deliveries, true, true));
}

// ------------------------------------------------------------------ TUpgrade_ItemBaseCostSI

TUpgrade_ItemBaseCostSI::TUpgrade_ItemBaseCostSI(QProgressBar* progressBar, TIBTransaction* transaction,
                                                 TIBDatabase* database)
    : TUpgrade_Data_SI(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeItemBaseCostSI");
}

// The two lists run in parallel: deliveryOrders.at(i) tells the kind of ids.at(i), so both must
// have the same length. The suffix must hold a %1 for the ID. Unlike RepostAll this saves the
// whole document through RepostAsStored, and it sets no commit point between documents; the
// callers set one when all have succeeded.
int TUpgrade_ItemBaseCostSI::ResaveAll(const QList<int>& ids, const QList<bool>& deliveryOrders, const QString& suffix)
{
    int failures = 0;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const int id = ids.at(i);
        try {
            InSavepoint([&] {
                // A module of its own for each document, gone when the savepoint's work ends, so
                // nothing of one document can reach the next and no slot has to be emptied after a
                // failure.
                TdmARInvoice invoice(nullptr, deliveryOrders.at(i), GetCurrentUserID(), FTransaction, FDatabase);
                invoice.IsRegisterEvent = false;
                invoice.ConnectDatabase();
                invoice.OpenInvoice(id);
                invoice.RepostAsStored();
            });
        } catch (...) {
            FLog << ReasonOf(std::current_exception()) + suffix.arg(id);
            ++failures;
        }
        StepProgress(FProgressBar, false);
    }
    return failures;
}

void TUpgrade_ItemBaseCostSI::DoUpgrade()
{
    const QList<int> ids = IdsOf(*FQuery, QStringLiteral("select m.ARInvoiceId from ARInv m where DeliveryOrder = 0 and "
                                                         "CustomerIsTaxable = 1 and InclusiveTax = 1 and coalesce(INVFROMSR, "
                                                         "0) = 0 order by m.InvoiceDate, m.ARInvoiceId"));
    // The statement selects invoices only, hence a list of false as long as the ID list. If one
    // failed, this raises and the commit point below is not reached.
    FailWhenLogged(ResaveAll(ids, QList<bool>(ids.size(), false), QStringLiteral(";ARInvoiceID=%1")));
    CommitPoint();
}

TUpgrade_ItemCostBaseSI::TUpgrade_ItemCostBaseSI(QProgressBar* progressBar, TIBTransaction* transaction,
                                                 TIBDatabase* database)
    : TUpgrade_ItemBaseCostSI(progressBar, transaction, database)
{
    // The third constructor in the chain to set the section name, and the last one wins. It
    // differs from its base's name in more than the underscore, so the two must not be confused.
    FSectionName = QStringLiteral("Upgrade_ItemCostBaseSI");
}

void TUpgrade_ItemCostBaseSI::DoUpgrade()
{
    // Filled together in one loop to stay parallel for ResaveAll. IdsOf cannot be used, as it
    // reads a single column.
    QList<int> ids;
    QList<bool> deliveries;
    // Delivery orders first: the invoices billing them take their goods' cost from them.
    ExecSQLValues(*FQuery, QStringLiteral("select ArInvoiceId, DeliveryOrder from ArInv where INCLUSIVETAX = 1 and "
                                          "CUSTOMERISTAXABLE = 1 and INVFROMSR = 0 order by DeliveryOrder desc, InvoiceDate, "
                                          "ArInvoiceId"));
    for (; !FQuery->Eof(); FQuery->Next()) {
        ids << FQuery->Fields(0).AsInteger();
        deliveries << (FQuery->Fields(1).AsInteger() == 1);
    }
    FQuery->Close();
    FailWhenLogged(ResaveAll(ids, deliveries, QStringLiteral(";ARInvoiceID=%1")));
    CommitPoint();
}

// ------------------------------------------------------------------ TUpgrade_ItemCostBaseSR

TUpgrade_ItemCostBaseSR::TUpgrade_ItemCostBaseSR(QProgressBar* progressBar, TIBTransaction* transaction,
                                                 TIBDatabase* database)
    : TUpgrade_Data_SR(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("Upgrade_ItemCostBaseSR");
}

void TUpgrade_ItemCostBaseSR::DoUpgrade()
{
    const QList<int> returns = IdsOf(*FQuery, QStringLiteral("select ArRefundId from ArRefund where INCLUSIVETAX = 1 and "
                                                             "CUSTOMERISTAXABLE = 1 order by InvoiceDate, ArRefundId"));
    for (int id : returns) {
        try {
            RepostReturn(id, true);
        } catch (const Exception& e) {
            // The first return that fails ends the step, with its ID added to the message, for
            // example ";ReturnID=7".
            throw Exception(e.Message() + QStringLiteral(";ReturnID=%1").arg(id));
        }
        StepIt();
    }
    // One commit point for all the returns, whereas RepostDeliveryReturns sets one after each.
    CommitPoint();
}

// ------------------------------------------------------------------ TUpgrade_Data_SR

TUpgrade_Data_SR::TUpgrade_Data_SR(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeSR");
}

bool TUpgrade_Data_SR::Execute()
{
    // The order is needed: RepostDeliveryReturns finds its returns by history rows that are not
    // yet 'CD', and MarkReturnHistory sets exactly those to 'CD'. Marked first, no return would be
    // left to post. The lines are relinked before that, so the returns are saved with the links
    // they are to keep.
    return RunGated([this] {
        RelinkReturnLines();
        RepostDeliveryReturns();
        MarkReturnHistory();
    });
}

void TUpgrade_Data_SR::DoUpgrade()
{
    // With a ratio of 1 a returned quantity of 5 counts as 5 in a product such as QUANTITY *
    // UNITRATIO. A null ratio would drop the line from the sum and 0 would count it as nothing.
    Exec(QStringLiteral("Update ARRefDet set UnitRatio = 1 where UnitRatio is null or UnitRatio = 0"));
    FillNulls(QStringLiteral("ARREFUND"), {QStringLiteral("RateType")});
    FillNulls(QStringLiteral("ARRefDet"), {QStringLiteral("QtyControl")});
    StepIt();
}

void TUpgrade_Data_SR::RelinkReturnLines()
{
    // Return lines naming the delivered line of a delivery order that an invoice line now
    // bills: they name that invoice line, when the return is against that invoice.
    struct TLine {
        int RefundID = 0, Seq = 0, InvoiceID = 0, InvoiceSeq = 0;
    };
    // Collected before any update, because the updates change INVDO and InvoiceSeq, which the
    // statement itself selects by.
    std::vector<TLine> lines;
    ExecSQLValues(*FQuery,
                  QStringLiteral("Select D.ARRefundID, D.Seq, A.ARInvoiceID, I.Seq From ARRefund A inner join ARRefDet D "
                                 "on D.ARRefundID = A.ARRefundID inner join ARINVDET I on I.DOID = D.INVDO and I.DOSEQ = "
                                 "D.InvoiceSeq and I.ARINVOICEID = A.ARInvoiceID where D.INVDO <> A.ARInvoiceID and D.INVDO "
                                 "is not null order by D.ARRefundID, D.Seq, I.Seq"));
    // A delivered line billed by two lines of the invoice: the return takes the first.
    QSet<QPair<int, int>> seen;
    for (; !FQuery->Eof(); FQuery->Next()) {
        // A return line is known by return and line number together. The rows come sorted by I.Seq
        // within it, so the first one met has the lowest invoice line.
        const QPair<int, int> key{FQuery->Fields(0).AsInteger(), FQuery->Fields(1).AsInteger()};
        if (seen.contains(key))
            continue;
        seen.insert(key);
        lines.push_back({key.first, key.second, FQuery->Fields(2).AsInteger(), FQuery->Fields(3).AsInteger()});
    }
    FQuery->Close();
    for (const TLine& l : lines) {
        Exec(QStringLiteral("Update ARRefDet set INVDO = ?, InvoiceSeq = ? where ARRefundID = ? and Seq = ?"),
             {l.InvoiceID, l.InvoiceSeq, l.RefundID, l.Seq});
        StepIt();
    }
    CommitPoint();
}

void TUpgrade_Data_SR::RepostDeliveryReturns()
{
    // A return qualifies as soon as one of its lines has a history row other than 'CD', and it
    // comes up once for each such line; IdsOf reduces that to one.
    const QList<int> returns = IdsOf(
        *FQuery, QStringLiteral("Select A.ARRefundID from ARREFUND A inner join ARINV M on M.ARINVOICEID = A.ARINVOICEID and "
                                "M.DeliveryOrder = 1 inner join ARRefDet D on D.ARRefundID = A.ARRefundID inner join "
                                "Itemhist I on I.ItemhistID = D.ItemHistID where I.TxType <> 'CD' order by A.ARRefundID"));
    for (int id : returns) {
        try {
            RepostReturn(id, true);
        } catch (const Exception& e) {
            throw Exception(e.Message() + QStringLiteral(";ReturnID=%1").arg(id));
        }
        StepIt();
        CommitPoint();
    }
}

void TUpgrade_Data_SR::RepostReturn(int id, bool postJournal)
{
    // A new module for each return, so a failure leaves nothing behind to clear, unlike
    // RepostInvoice with its kept modules.
    TdmCreditMemo memo(nullptr, GetCurrentUserID(), FTransaction, FDatabase);
    memo.IsRegisterEvent = false;
    memo.NoCommit = true;
    memo.ConnectDatabase();
    memo.OpenReturn(id);
    if (postJournal)
        memo.RepostAsStored();
}

void TUpgrade_Data_SR::MarkReturnHistory()
{
    // Covers the history rows of returns made against a delivery order; returns against an invoice
    // keep their type.
    Exec(QStringLiteral("Update ItemHist I set I.TxType = 'CD' where I.TxType <> 'CD' and exists (select 1 from ARRefDet a "
                        "inner join ARRefund M on M.ARRefundID = a.ARRefundID inner join ARINV S on M.ARInvoiceID = "
                        "S.ARInvoiceID and S.DeliveryOrder = 1 where a.ItemHistID = I.ItemHistID)"));
    CommitPoint();
}

// ------------------------------------------------------------------ TUpgrade_Data_CR

TUpgrade_Data_CR::TUpgrade_Data_CR(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeCR");
}

void TUpgrade_Data_CR::DoUpgrade()
{
    FillNulls(QStringLiteral("ARINVPMT"), {QStringLiteral("PPh23Amount")});
    FillNulls(QStringLiteral("ARPMT"), {QStringLiteral("RETURNCREDIT")});
    StepIt();
}

// ------------------------------------------------------------------ registration

void RegisterSalesUpgradeSteps()
{
    // The text given with each class is the one its ClassName() returns, so a renamed step has to
    // be changed in both places.
    RegisterUpgradeStepClass<TUpgrade_Data_SI>("TUpgrade_Data_SI");
    RegisterUpgradeStepClass<TUpgrade_Data_DO>("TUpgrade_Data_DO");
    RegisterUpgradeStepClass<TUpgrade_ItemBaseCostSI>("TUpgrade_ItemBaseCostSI");
    RegisterUpgradeStepClass<TUpgrade_ItemCostBaseSI>("TUpgrade_ItemCostBaseSI");
    RegisterUpgradeStepClass<TUpgrade_ItemCostBaseSR>("TUpgrade_ItemCostBaseSR");
    RegisterUpgradeStepClass<TUpgrade_Data_SR>("TUpgrade_Data_SR");
    RegisterUpgradeStepClass<TUpgrade_Data_CR>("TUpgrade_Data_CR");
}
