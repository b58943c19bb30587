/*
 * Converts stored purchase records to the form the purchase modules work with, in four steps that
 * are registered at the end. The row-by-row conversions first read their work list through FQuery
 * into memory and close it, then write, because lookups made along the way reuse that query. In
 * the invoice step, the link conversion leaves the changed invoices in FRelinkedInvoices, the
 * owing of those is then recalculated, and header freight becomes expense lines last. A record
 * that cannot be converted raises an exception whose text ends with the record's id.
 */
#include "purchase/PurchaseUpgradeSteps.h"

#include "core/DatabaseDM.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "purchase/APInvoiceDM.h"
#include "rtl/Currency.h"
#include "rtl/SysUtils.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QSet>

#include <memory>
#include <vector>

// ------------------------------------------------------------------ TUpgrade_Data_PI

TUpgrade_Data_PI::TUpgrade_Data_PI(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradePI");
}

// The list is emptied first so that a second run on the same object does not recalculate invoices
// from the first. DoUpgrade has to fill it through ConvertBillLinks before RecalculateBeforeTax
// reads it. Freight comes last, so the invoice module opens each bill with its links and owing
// already brought up to date.
bool TUpgrade_Data_PI::Execute()
{
    FRelinkedInvoices.clear();
    return RunGated([this] {
        RecalculateBeforeTax();
        ConvertFreight();
    });
}

void TUpgrade_Data_PI::DoUpgrade()
{
    // The old links first: any change of a receipt's line has the file work out the line's
    // bill by its own rule, which knows only the current form.
    ConvertBillLinks();
    FillNulls(QStringLiteral("APINV"),
              {QStringLiteral("ISDPPO"), QStringLiteral("RateType"), QStringLiteral("UPDATEBYBILLTYPE"),
               QStringLiteral("PPh23Amount"), QStringLiteral("Tax1AmountDP"), QStringLiteral("RoundedTax1DP"),
               QStringLiteral("Tax2AmountDP"), QStringLiteral("RoundedTax2DP")});
    FillNulls(QStringLiteral("APINV"), {QStringLiteral("DPAmount"), QStringLiteral("DPTax")},
              QStringLiteral("coalesce(Payment, 0)"));
    FillNulls(QStringLiteral("APINVDET"), {QStringLiteral("ALLOCTOITEMCOST"), QStringLiteral("CHARGETOVENDOR")});
    FillNulls(QStringLiteral("APITMDET"), {QStringLiteral("QTYUSED"), QStringLiteral("QtyControl")});
    StepIt();
}

// Turns each received line that names its bill in BILLID into a new line on that bill, which
// points back through RIID and RISEQ. Returned goods are left out of the new line's quantity.
// Afterwards the billed quantities of the touched receipts are counted again.
void TUpgrade_Data_PI::ConvertBillLinks()
{
    struct TOldLink {
        int RIID = 0, Seq = 0, BillID = 0;
        Currency UnitRatio;
    };
    std::vector<TOldLink> links;
    // A received line that some line already points to through RIID and RISEQ is passed over, so
    // it is not billed twice. The inner join also drops a BILLID that names no document with
    // POSTED = 1.
    ExecSQLValues(*FQuery,
                  QStringLiteral("Select A.APINVOICEID, A.SEQ, A.BILLID, A.UNITRATIO from APITMDET A inner join APINV B on "
                                 "B.APINVOICEID = A.BILLID and B.POSTED = 1 where A.BILLID is not null and not exists "
                                 "(select 1 from APITMDET I where I.RIID = A.APINVOICEID and I.RISEQ = A.SEQ) order by "
                                 "A.BILLID, A.APINVOICEID, A.SEQ"));
    // A null unit ratio is stored as zero here, so the check in the loop below stops on null and
    // on zero alike.
    for (; !FQuery->Eof(); FQuery->Next())
        links.push_back({FQuery->Fields(0).AsInteger(), FQuery->Fields(1).AsInteger(), FQuery->Fields(2).AsInteger(),
                         FQuery->Fields(3).IsNull() ? Currency() : FQuery->Fields(3).AsCurrency()});
    FQuery->Close();

    // The line is copied inside the database from the received line D, whose own key becomes RIID
    // and RISEQ. The parameters are, in order, the bill, the new sequence, the returned quantity,
    // the receipt and the received line's sequence.
    const QString insert = QStringLiteral(
        "insert into APITMDET (APINVOICEID, SEQ, QUANTITY, ITEMNO, UNITPRICE, TAXCODES, ITEMOVDESC, ITEMUNIT, UNITRATIO, "
        "TAXABLEAMOUNT1, TAXABLEAMOUNT2, BRUTOUNITPRICE, ITEMDISCPC, ITEMRESERVED1, ITEMRESERVED2, ITEMRESERVED3, "
        "ITEMRESERVED4, ITEMRESERVED5, ITEMRESERVED6, ITEMRESERVED7, ITEMRESERVED8, ITEMRESERVED9, ITEMRESERVED10, "
        "ITEMCOST, ITEMCOSTBASE, WAREHOUSEID, RIID, RISEQ, QTYUSED, QTYCONTROL, DEPTID, PROJECTID, POID, POSEQ) "
        "select ?, ?, D.QUANTITY - ?, D.ITEMNO, D.UNITPRICE, D.TAXCODES, D.ITEMOVDESC, D.ITEMUNIT, D.UNITRATIO, D.TAXABLEAMOUNT1, "
        "D.TAXABLEAMOUNT2, D.BRUTOUNITPRICE, D.ITEMDISCPC, D.ITEMRESERVED1, D.ITEMRESERVED2, D.ITEMRESERVED3, "
        "D.ITEMRESERVED4, D.ITEMRESERVED5, D.ITEMRESERVED6, D.ITEMRESERVED7, D.ITEMRESERVED8, D.ITEMRESERVED9, "
        "D.ITEMRESERVED10, D.ITEMCOST, D.ITEMCOSTBASE, D.WAREHOUSEID, D.APINVOICEID, D.SEQ, 0, 0, D.DEPTID, D.PROJECTID, "
        "D.POID, D.POSEQ from APITMDET D where D.APINVOICEID = ? and D.SEQ = ?");
    QHash<int, int> nextSeq;
    QList<int> receipts;
    QSet<int> seenReceipts, seenInvoices;
    for (const TOldLink& l : links) {
        if (l.UnitRatio.Raw() == 0)
            throw Exception(QStringLiteral("Line %1 of the receipt of goods %2 has a unit ratio of 0: its returned quantity "
                                           "cannot be worked out;RIID=%2")
                                .arg(l.Seq)
                                .arg(l.RIID));
        // The highest sequence is read once per bill and then counted on in memory. A bill whose
        // last line is 3 gets 4 and 5 for two converted lines; a bill with no lines starts at 1.
        if (!nextSeq.contains(l.BillID))
            nextSeq.insert(l.BillID, SelectInteger(*FQuery, QStringLiteral("select coalesce(Max(Seq), 0) from APITMDET "
                                                                           "where APInvoiceID = ?"),
                                                   {l.BillID}));
        const int seq = ++nextSeq[l.BillID];
        // Returns may be in another unit than the receipt, so they are summed in base units and
        // then expressed in the received line's unit. With 10 received at ratio 12 and 24 returned
        // at ratio 1, the sum is 24, the returned quantity is 2 and the new line bills 8.
        const Currency returned = QuantityInLineUnit(
            QStringLiteral("select sum(R.QUANTITY * R.UNITRATIO) from APRETDET R inner join APRETURN F on F.APRETURNID = "
                           "R.APRETURNID where F.APINVOICEID = ? and R.INVOICESEQ = ?"),
            {l.RIID, l.Seq}, l.UnitRatio);
        Exec(insert, {l.BillID, seq, QVariant::fromValue(returned), l.RIID, l.Seq});
        // The received line's bill is the file's own rule from here on (the bill that took
        // the whole line, or none).
        Exec(QStringLiteral("Update APITMDET set BILLID = null where APInvoiceID = ? and Seq = ?"), {l.RIID, l.Seq});
        // Several lines can share a receipt or a bill. The sets keep each id in its list once, so
        // the recounts below and the recalculation later run once per document.
        if (!seenReceipts.contains(l.RIID)) {
            seenReceipts.insert(l.RIID);
            receipts << l.RIID;
        }
        if (!seenInvoices.contains(l.BillID)) {
            seenInvoices.insert(l.BillID);
            FRelinkedInvoices << l.BillID;
        }
        StepIt();
    }
    // What of each received line is billed, as the purchase invoice module keeps it, and whether
    // the receipt still waits for a bill.
    for (int riID : receipts)
        FillBilledQuantities(QStringLiteral("APITMDET"), QStringLiteral("QTYUSED"), QStringLiteral("APINVOICEID"),
                             QStringLiteral("RIID"), QStringLiteral("RISEQ"), riID);
    // Receipts that never said whether they wait for a bill: the file's own rule tells.
    std::vector<int> unknown;
    // The ids are collected before the procedure runs, so the cursor over APINV is closed by the
    // time the rows it selects on are worked on.
    ExecSQLValues(*FQuery, QStringLiteral("select APINVOICEID from APINV where POSTED = 0 and OUTSTANDINGRI is null"));
    for (; !FQuery->Eof(); FQuery->Next())
        unknown.push_back(FQuery->Fields(0).AsInteger());
    FQuery->Close();
    for (int id : unknown)
        Exec(QStringLiteral("execute procedure SET_OUTSTANDINGRI ?"), {id});
    CommitPoint();
}

// Works only on the invoices that gained lines in ConvertBillLinks; with none, it does nothing. It
// must follow that conversion, since the owing rests on the new lines.
void TUpgrade_Data_PI::RecalculateBeforeTax()
{
    for (int id : FRelinkedInvoices) {
        RecalculateAPInvoiceOwing(*FExecQuery, id);
        StepIt();
        CommitPoint();
    }
}

// Moves freight from the invoice header to an expense line of the same amount. Once moved, the
// header holds 0 and the invoice no longer matches the query, so its freight cannot be added a
// second time.
void TUpgrade_Data_PI::ConvertFreight()
{
    struct TFreight {
        int ID = 0;
        QString Account;
        Currency Amount;
    };
    std::vector<TFreight> bills;
    // A null freight fails the comparison and is left out like a zero one, while a negative amount
    // is taken. The struct holds the account before the amount, the reverse of the select, hence
    // Fields(2) before Fields(1) below.
    ExecSQLValues(*FQuery, QStringLiteral("Select APInvoiceID, Freight, FreightAccnt from APINV where Freight <> 0 and "
                                          "POSTED = 1 order by APInvoiceID"));
    for (; !FQuery->Eof(); FQuery->Next())
        bills.push_back({FQuery->Fields(0).AsInteger(), FQuery->Fields(2).AsString().trimmed(),
                         FQuery->Fields(1).AsCurrency()});
    FQuery->Close();
    if (bills.empty())
        return;
    // The equity account stands in for a bill with no freight account. Trimming above makes an
    // account of blanks count as none. An absent equity account is an error only when some bill
    // needs it.
    const QString equity = GetOpeningBalanceEquity(*FQuery);
    FQuery->Close();
    for (const TFreight& b : bills) {
        const QString account = b.Account.isEmpty() ? equity : b.Account;
        if (account.isEmpty())
            throw Exception(QStringLiteral("The freight of purchase invoice %1 has no account and the company has no "
                                           "opening balance equity account;APInvoiceID=%1")
                                .arg(b.ID));
        try {
            // The header's freight leaves the header first: the module's save works the
            // invoice's amount out of its lines, the new expense line among them.
            Exec(QStringLiteral("Update APINV set FREIGHT = 0, FREIGHTACCNT = null where APInvoiceID = ?"), {b.ID});
            // A fresh module for each bill keeps one invoice's state out of the next. It shares
            // the step's transaction, so its save belongs to the same unit of work as the header
            // update above.
            TdmAPInvoice invoice(nullptr, false, GetCurrentUserID(), FTransaction, FDatabase);
            invoice.IsRegisterEvent = false;
            invoice.IsReposting = true;
            invoice.ConnectDatabase();
            invoice.SetIsCutOff(true);
            invoice.OpenInvoice(b.ID);
            invoice.AppendExpense(account, b.Amount, false);
            invoice.SaveInvoice();
        } catch (const Exception& e) {
            // The log names the bill the module refused, not only the module's reason.
            throw Exception(QStringLiteral("%1;APInvoiceID=%2").arg(e.Message()).arg(b.ID));
        }
        StepIt();
    }
    CommitPoint();
}

// ------------------------------------------------------------------ TUpgrade_Data_PR

TUpgrade_Data_PR::TUpgrade_Data_PR(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradePR");
}

void TUpgrade_Data_PR::DoUpgrade()
{
    FillNulls(QStringLiteral("APRETURN"), {QStringLiteral("RateType")});
    FillNulls(QStringLiteral("APRetDet"), {QStringLiteral("QtyControl")});
    StepIt();
}

void TUpgrade_Data_PR::RelinkReturnLines()
{
    struct TLine {
        int ReturnID = 0, Seq = 0, InvoiceID = 0, InvoiceSeq = 0;
    };
    std::vector<TLine> lines;
    ExecSQLValues(*FQuery,
                  QStringLiteral("Select D.APReturnID, D.Seq, A.APInvoiceID, I.Seq From APReturn A inner join APRetDet D "
                                 "on D.APReturnID = A.APReturnID inner join APITMDET I on I.RIID = D.INVRI and I.RISEQ = "
                                 "D.InvoiceSeq and I.APINVOICEID = A.APInvoiceID where D.INVRI <> A.APInvoiceID and D.INVRI "
                                 "is not null order by D.APReturnID, D.Seq, I.Seq"));
    // The join gives a return line several rows when the invoice bills the received line more than
    // once. Rows come ordered by I.Seq, so the first one kept is the lowest invoice line.
    QSet<QPair<int, int>> seen;
    for (; !FQuery->Eof(); FQuery->Next()) {
        const QPair<int, int> key{FQuery->Fields(0).AsInteger(), FQuery->Fields(1).AsInteger()};
        if (seen.contains(key))
            continue;
        seen.insert(key);
        lines.push_back({key.first, key.second, FQuery->Fields(2).AsInteger(), FQuery->Fields(3).AsInteger()});
    }
    FQuery->Close();
    for (const TLine& l : lines) {
        Exec(QStringLiteral("Update APRetDet set INVRI = ?, InvoiceSeq = ? where APReturnID = ? and Seq = ?"),
             {l.InvoiceID, l.InvoiceSeq, l.ReturnID, l.Seq});
        StepIt();
    }
    CommitPoint();
}

// ------------------------------------------------------------------ TUpgrade_Data_VP

TUpgrade_Data_VP::TUpgrade_Data_VP(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeVP");
}

void TUpgrade_Data_VP::DoUpgrade()
{
    FillNulls(QStringLiteral("APINVCHQ"), {QStringLiteral("PPh23Amount")});
    StepIt();
}

// ------------------------------------------------------------------ TUpgrade_ReceiptQtyUsed

TUpgrade_ReceiptQtyUsed::TUpgrade_ReceiptQtyUsed(QProgressBar* progressBar, TIBTransaction* transaction,
                                                 TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("Upgrade_ReceiptQtyUsed");
}

// Recounts every receipt that has at least one line, whether or not its count was already right.
// The ids are read in full first because the loop writes to the table that the query's exists
// clause reads.
void TUpgrade_ReceiptQtyUsed::DoUpgrade()
{
    std::vector<int> receipts;
    ExecSQLValues(*FQuery, QStringLiteral("select APINVOICEID from APINV where POSTED = 0 and exists (select 1 from APITMDET D "
                                          "where D.APINVOICEID = APINV.APINVOICEID) order by APINVOICEID"));
    for (; !FQuery->Eof(); FQuery->Next())
        receipts.push_back(FQuery->Fields(0).AsInteger());
    FQuery->Close();
    for (int id : receipts) {
        FillBilledQuantities(QStringLiteral("APITMDET"), QStringLiteral("QTYUSED"), QStringLiteral("APINVOICEID"),
                             QStringLiteral("RIID"), QStringLiteral("RISEQ"), id);
        StepIt();
        CommitPoint();
    }
    // Moves the progress on once more, so a company file with no receipts still shows a step.
    StepIt();
}

// ------------------------------------------------------------------ registration

void RegisterPurchaseUpgradeSteps()
{
    // Each name given here is the same text that the class returns from ClassName(); a renamed
    // class needs both changed together.
    RegisterUpgradeStepClass<TUpgrade_Data_PI>("TUpgrade_Data_PI");
    RegisterUpgradeStepClass<TUpgrade_Data_PR>("TUpgrade_Data_PR");
    RegisterUpgradeStepClass<TUpgrade_Data_VP>("TUpgrade_Data_VP");
    RegisterUpgradeStepClass<TUpgrade_ReceiptQtyUsed>("TUpgrade_ReceiptQtyUsed");
}
